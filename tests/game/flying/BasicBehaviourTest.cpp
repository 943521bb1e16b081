/*
 * Exercises the manager that decides which movement behaviour of a hero gets the physics and late
 * updates. Three probes on one hero count the calls they receive: walk is the default, fly is
 * subscribed, and boost is left out until a case uses it as an override. Control starts at the
 * default, moves to another behaviour by registration and returns when that one unregisters.
 * Overriding behaviours take precedence over the current one, and a temporary lock takes
 * precedence over them.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "game/flying/BasicBehaviour.h"
#include "game/flying/GenericBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A movement behaviour that counts the work the manager gives it.
class ProbeBehaviour : public Component, public GenericBehaviour {
public:
    // The behaviour code comes from the given name, not from the C++ type, so several probes of
    // this one class act as different behaviours.
    explicit ProbeBehaviour(std::string_view className) : GenericBehaviour(*this, className) {}

    int steps = 0;
    int lates = 0;
    int overrides = 0;

    void Awake() override { WakeBehaviour(); }
    void LocalFixedUpdate() override { ++steps; }
    void LocalLateUpdate() override { ++lates; }
    void OnOverride() override { ++overrides; }
};

class BasicBehaviourTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* hero = GameObject::Create("hero");
        hero->transform()->SetPosition({0.0f, 5.0f, 0.0f});
        hero->AddComponent<CapsuleCollider>();
        body = hero->AddComponent<Rigidbody>();
        manager = hero->AddComponent<BasicBehaviour>();
        walk = hero->AddComponent<ProbeBehaviour>("WalkProbe");
        fly = hero->AddComponent<ProbeBehaviour>("FlyProbe");
        // Not subscribed below, so it gets no updates and no say in sprinting until it overrides.
        boost = hero->AddComponent<ProbeBehaviour>("BoostProbe");
        manager->SubscribeBehaviour(walk);
        manager->SubscribeBehaviour(fly);
        // This also makes walk the current behaviour, so the hero has something to run from the
        // first step.
        manager->RegisterDefaultBehaviour(walk->behaviourCode);
    }

    BasicBehaviour* manager = nullptr;
    Rigidbody* body = nullptr;
    ProbeBehaviour* walk = nullptr;
    ProbeBehaviour* fly = nullptr;
    ProbeBehaviour* boost = nullptr;
};

TEST_F(BasicBehaviourTest, CodesArePositiveAndDifferPerClass) {
    EXPECT_GT(walk->behaviourCode, 0);
    EXPECT_NE(walk->behaviourCode, fly->behaviourCode);
    EXPECT_EQ(GenericBehaviour::CodeOf("FlyProbe"), fly->GetBehaviourCode());
    EXPECT_EQ(walk->behaviourManager.Get(), manager);
}

TEST_F(BasicBehaviourTest, OnlyTheDefaultHandsOverAndOnlyTheCurrentHandsBack) {
    const int w = walk->behaviourCode;
    const int f = fly->behaviourCode;
    const int b = boost->behaviourCode;
    // Accepted because the default is current at this point. Once fly has taken over, the request
    // from boost is ignored until fly hands back.
    manager->RegisterBehaviour(f);
    EXPECT_TRUE(manager->IsCurrentBehaviour(f));
    manager->RegisterBehaviour(b);
    EXPECT_TRUE(manager->IsCurrentBehaviour(f)) << "only the default behaviour may be replaced";
    manager->UnregisterBehaviour(b);
    EXPECT_TRUE(manager->IsCurrentBehaviour(f)) << "a behaviour that is not current cannot hand back";
    manager->UnregisterBehaviour(f);
    EXPECT_TRUE(manager->IsCurrentBehaviour(w));
    // The default handing back falls to itself, so there is still a current behaviour afterwards.
    manager->UnregisterBehaviour(w);
    EXPECT_TRUE(manager->IsCurrentBehaviour(w));
    EXPECT_EQ(manager->GetDefaultBehaviour(), w);
}

TEST_F(BasicBehaviourTest, TemporaryLockBelongsToTheFirstCode) {
    const int w = walk->behaviourCode;
    const int f = fly->behaviourCode;
    // No lock is held yet. The value 0 stands for that, and it cannot clash with a holder because
    // the codes are positive.
    EXPECT_FALSE(manager->GetTempLockStatus(w));
    manager->LockTempBehaviour(f);
    // Ignored, since fly already holds the lock. A later request neither replaces the holder nor
    // waits for its turn.
    manager->LockTempBehaviour(w);
    EXPECT_EQ(manager->behaviourLocked, f);
    EXPECT_FALSE(manager->GetTempLockStatus(f)) << "the holder is not locked out";
    EXPECT_TRUE(manager->GetTempLockStatus(w));
    manager->UnlockTempBehaviour(w);
    EXPECT_EQ(manager->behaviourLocked, f) << "only the holder releases";
    manager->UnlockTempBehaviour(f);
    EXPECT_EQ(manager->behaviourLocked, 0);
}

TEST_F(BasicBehaviourTest, EachStepRunsTheCurrentBehaviourOrTheOverridingOnes) {
    Frames(3);
    EXPECT_GT(walk->steps, 0);
    EXPECT_GT(walk->lates, 0);
    EXPECT_EQ(fly->steps, 0);

    manager->RegisterBehaviour(fly->behaviourCode);
    // Walk collected steps in the first phase, so its counter is zeroed before checking that it
    // now gets none.
    walk->steps = 0;
    Frames(3);
    EXPECT_GT(fly->steps, 0);
    EXPECT_EQ(walk->steps, 0);

    // An override silences the current behaviour, which hears of it once.
    EXPECT_TRUE(manager->OverrideWithBehaviour(boost));
    // Already overriding, so the second request returns false and sends no further notice to fly.
    // Walk gets none either, because it is not the current behaviour.
    EXPECT_FALSE(manager->OverrideWithBehaviour(boost));
    EXPECT_EQ(fly->overrides, 1);
    EXPECT_EQ(walk->overrides, 0);
    EXPECT_TRUE(manager->IsOverriding());
    EXPECT_TRUE(manager->IsOverriding(boost));
    EXPECT_FALSE(manager->IsOverriding(fly));
    fly->steps = 0;
    Frames(3);
    EXPECT_GT(boost->steps, 0);
    EXPECT_GT(boost->lates, 0);
    EXPECT_EQ(fly->steps, 0);

    // A temporary lock puts the current behaviour back in charge despite the override.
    manager->LockTempBehaviour(fly->behaviourCode);
    boost->steps = 0;
    Frames(3);
    EXPECT_GT(fly->steps, 0);
    EXPECT_EQ(boost->steps, 0);
    manager->UnlockTempBehaviour(fly->behaviourCode);

    // True only while boost is still among the overriding behaviours, so the repeated call returns
    // false.
    EXPECT_TRUE(manager->RevokeOverridingBehaviour(boost));
    EXPECT_FALSE(manager->RevokeOverridingBehaviour(boost));
    EXPECT_FALSE(manager->IsOverriding());
}

TEST_F(BasicBehaviourTest, WithNothingToRunGravityComesBackAndTheHeroLevelsOut) {
    manager->RegisterBehaviour(fly->behaviourCode);
    // Fly stays current but is disabled, and nothing overrides it, so the manager has no behaviour
    // to run. That is the state in which it looks after the body itself.
    fly->SetEnabled(false);
    body->SetUseGravity(false);
    body->SetRotation(Quaternion::Euler(-40.0f, 0.0f, 0.0f));
    // Points right and upward. Levelling out removes the upward part, leaving (1, 0, 0), and turns
    // the body toward it.
    manager->SetLastDirection({1.0f, 1.0f, 0.0f});
    Frames(60);
    EXPECT_EQ(fly->steps, 0);
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(manager->GetLastDirection(), Vector3(1.0f, 0.0f, 0.0f)) << "the level-out drops the climb";
    // Above 0.9 means within about 26 degrees of that direction after 60 frames, starting from a
    // body that faced forward and was tilted.
    EXPECT_GT(Vector3::Dot(body->rotation() * Vector3::Forward(), Vector3::Right()), 0.9f);
}

TEST_F(BasicBehaviourTest, SprintNeedsTheKeyTheStickAndEveryBehavioursConsent) {
    manager->sprint = true;
    EXPECT_FALSE(manager->IsSprinting()) << "stick centred";
    manager->v = 0.5f;
    EXPECT_TRUE(manager->IsSprinting());
    // Fly is subscribed but not current, and its refusal still counts.
    fly->canSprint = false;
    EXPECT_FALSE(manager->IsSprinting());
    fly->canSprint = true;
    boost->canSprint = false;
    EXPECT_TRUE(manager->IsSprinting()) << "a behaviour that is not subscribed has no say";
    // Overriding brings boost's canSprint into the decision, although it is still not subscribed.
    manager->OverrideWithBehaviour(boost);
    EXPECT_FALSE(manager->IsSprinting());
    // With boost revoked, the released key is the only thing left that prevents sprinting.
    manager->sprint = false;
    manager->RevokeOverridingBehaviour(boost);
    EXPECT_FALSE(manager->IsSprinting());
}

}  // namespace
}  // namespace qv
