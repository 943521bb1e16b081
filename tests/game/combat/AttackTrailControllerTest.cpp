/*
 * Drives AttackTrailController through SetTrailParent on a small hero rig and checks which limb
 * the trail moves to, which hit effect shows and when both go out again. SetUp builds the rig:
 * four limbs, one trail shared by the strikes, and two hidden hit effects, all children of the
 * hero. The tests then pass a strike type, advance the engine clock and read parents and active
 * flags. Each test gets a newly built rig, so timers from one test don't reach the next.
 */
#include <gtest/gtest.h>

#include "game/combat/AttackTrailController.h"
#include "tests/game/combat/CombatFixture.h"

namespace qv::test {
namespace {

class AttackTrail : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        GameObject* hero = GameObject::Create("Hero");
        trails = hero->AddComponent<AttackTrailController>();
        for (const char* limb : {"RightHand", "LeftHand", "RightFoot", "LeftFoot"}) {
            GameObject* o = GameObject::Create(limb, hero->transform());
            // The size is read before the push, so the limbs sit at x = 1, 2, 3 and 4. Distinct
            // positions let a test tell from the trail's position alone which limb it moved to.
            o->transform()->SetLocalPosition({static_cast<float>(limbs.size()) + 1.0f, 1.0f, 0.0f});
            limbs.push_back(o);
        }
        trails->rightHand = limbs[0];
        trails->leftHand = limbs[1];
        trails->rightFoot = limbs[2];
        trails->leftFoot = limbs[3];
        trail = GameObject::Create("Trail", hero->transform())->AddComponent<TrailRenderer>();
        trail->SetMinVertexDistance(0.01f);
        trails->trail = trail;
        for (const char* part : {"PunchHit", "KickHit"}) {
            GameObject* p = GameObject::Create(part, hero->transform());
            p->SetActive(false);
            trails->parts.emplace_back(p);
        }
    }
    GameObject* Part(int i) const { return trails->parts[static_cast<std::size_t>(i)].Get(); }

    AttackTrailController* trails = nullptr;
    TrailRenderer* trail = nullptr;
    std::vector<GameObject*> limbs;
};

TEST_F(AttackTrail, EachStrikeTypeGoesToItsLimbWithItsHitEffect) {
    struct Case {
        int type;
        int limb;  // index in limbs
        int part;  // -1: none shown
    };
    // Types 0 and 1 share the right hand and part 0; 2 and 3 share the right foot and part 1.
    // Values outside that range, here 7 and -1, fall to the left foot with no effect. No case
    // expects the left hand.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{2, 2, 1}, Case{3, 2, 1}, Case{7, 3, -1}, Case{-1, 3, -1}}) {
        SCOPED_TRACE(c.type);
        // Only one frame passes between cases, so the effect from the previous case would still be
        // on and spoil the check that one part at most is shown.
        Part(0)->SetActive(false);
        Part(1)->SetActive(false);
        trails->SetTrailParent(c.type);
        EXPECT_EQ(trail->gameObject()->parent(), limbs[static_cast<std::size_t>(c.limb)]);
        EXPECT_EQ(trail->transform()->position(), limbs[static_cast<std::size_t>(c.limb)]->transform()->position());
        EXPECT_TRUE(trail->gameObject()->activeSelf());
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Part(i)->activeSelf(), i == c.part) << "part " << i;
        EXPECT_EQ(trail->pointCount(), 0) << "a restarted trail draws no streak from the last limb";
        Frames(1);
    }
}

TEST_F(AttackTrail, TheTrailGoesOutAfterASecondAndTheHitEffectsAMomentLater) {
    trails->SetTrailParent(2);
    Seconds(0.9);
    EXPECT_TRUE(trail->gameObject()->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(trail->gameObject()->activeSelf());
    EXPECT_TRUE(Part(1)->activeSelf());
    // The clock now stands at 1.4 s after the strike and reaches 1.6 s below, so the effect must
    // go out between those two times.
    Seconds(0.3);
    EXPECT_TRUE(Part(1)->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(Part(1)->activeSelf());
}

TEST_F(AttackTrail, ASecondStrikeMovesTheSameTrailAndEachStrikeHidesItOnItsOwnClock) {
    trails->SetTrailParent(0);
    Seconds(0.5);
    trails->SetTrailParent(3);
    EXPECT_EQ(trail->gameObject()->parent(), limbs[2]);
    EXPECT_TRUE(Part(0)->activeSelf());
    EXPECT_TRUE(Part(1)->activeSelf());
    // This is 1.1 s after the first strike but only 0.6 s after the second, so a hide timer
    // restarted by the second strike would leave the trail on and fail here.
    Seconds(0.6);
    EXPECT_FALSE(trail->gameObject()->activeSelf()) << "the first strike's hide";
    Seconds(1.0);
    EXPECT_FALSE(Part(0)->activeSelf());
    EXPECT_FALSE(Part(1)->activeSelf());
}

TEST_F(AttackTrail, MissingLimbsAndPartsAreSkipped) {
    trails->rightFoot = nullptr;
    // Only index 0 is left, so the kick's effect at index 1 is out of range as well as its limb
    // being null.
    trails->parts.resize(1);
    trails->SetTrailParent(2);
    EXPECT_EQ(trail->gameObject()->parent(), trails->gameObject()) << "stays where it was";
    Seconds(2.0);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

}  // namespace
}  // namespace qv::test
