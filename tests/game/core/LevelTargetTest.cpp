/*
 * Deals blows to a level target and checks whether it breaks, what that does to its light beam,
 * and how the level's count of remaining targets moves. The fixture builds a world object, a level
 * manager and one target, and its helpers deal the blows: a moving body, damage messages, or a
 * hero who strikes. A blow reaches the target by contact, by message or by explosion, and the
 * outcome is read from the target, its beam and the manager's counter. The first test goes through
 * a table of blows with a fresh set-up for each; the second follows the counter down to zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/combat/Damage1.h"
#include "game/core/LevelTarget.h"
#include "game/core/LevelTargetSetup.h"
#include "game/core/LevelTargetStrike.h"
#include "game/core/levelmanager.h"
#include "game/hero/kickhit.h"
#include "game/powers/PowerEffects.h"
#include "game/world/MarkerBeam.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LightBeam.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

// One target in front of a level set-up waiting for two targets.
class LevelTargetBlows : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetEcho(false);
        world = GameObject::Create("World");
        level = GameObject::Create("GameManager")->AddComponent<levelmanager>();
        // Only one target is built here, so breaking it leaves the count at 1 and the level
        // unfinished.
        level->remaintargets = 2;
        GameObject* root = GameObject::Create("Level_Targets");
        target =
            LevelTargetSetup::BuildTarget(root->transform(), {0.0f, 0.0f, 0.0f}, world)->GetComponent<LevelTarget>();
        Frames(2);
    }

    // A moving body of the given kind that comes up to the crate from 5 m away.
    GameObject* Mover(const std::string& name, bool kick) {
        GameObject* body = GameObject::Create(name);
        // Both kinds of mover carry the tag, so the tag alone cannot tell a kick from a walking
        // hero.
        body->SetTag("Player");
        body->transform()->SetPosition({0.0f, 0.6f, -5.0f});
        auto* rb = body->AddComponent<Rigidbody>();
        // Kinematic, so gravity and collisions do not push it about: it stays where SetPosition
        // puts it.
        rb->SetIsKinematic(true);
        GameObject* part = GameObject::Create(kick ? "superkick" : "Body", body->transform());
        part->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        auto* sphere = part->AddComponent<SphereCollider>();
        sphere->SetRadius(0.6f);
        sphere->SetIsTrigger(kick);
        if (kick) part->AddComponent<kickhit>();
        return body;
    }

    // Hits as the weapon system deals them.
    void Shots(int count, int damage) {
        for (int i = 0; i < count; ++i) target->gameObject()->SendMessage("ApplyDamage", DamagePack{damage, {}});
    }

    // A hero 1.2 m south of the crate, turned `yaw` degrees from facing it.
    GameObject* Striker(float yaw) {
        // At yaw 0 the hero looks along +z, straight at the crate from z = -1.2; at 180 the
        // distance is the same and only the facing differs.
        GameObject* hero = GameObject::Create("Hero");
        hero->transform()->SetPosition({0.0f, 0.0f, -1.2f});
        hero->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        hero->AddComponent<LevelTargetStrike>();
        return hero;
    }

    GameObject* world = nullptr;
    levelmanager* level = nullptr;
    LevelTarget* target = nullptr;
};

TEST_F(LevelTargetBlows, StrikesAndPowersBreakItWalkingIntoItDoesNot) {
    struct Case {
        const char* blow;
        std::function<void(LevelTargetBlows&)> deal;
        bool breaks;
    };
    const Case cases[] = {
        {"the hero's body walking in",
         [](LevelTargetBlows& t) {
             // With a radius of 0.6 the body reaches z = -0.3, deeper than the kick below, which
             // reaches -0.4. So the kind of contact decides the outcome, not the depth.
             t.Mover("Hero", false)->transform()->SetPosition({0.0f, 0.6f, -0.9f});
         },
         false},
        {"the super kick's volume",
         [](LevelTargetBlows& t) {
             t.Mover("Hero", true)->transform()->SetPosition({0.0f, 0.6f, -1.0f});
         },
         true},
        {"a strike facing it", [](LevelTargetBlows& t) { t.Striker(0.0f)->SendMessage("HitEvent"); }, true},
        {"a strike facing away", [](LevelTargetBlows& t) { t.Striker(180.0f)->SendMessage("HitEvent"); }, false},
        {"a pistol shot", [](LevelTargetBlows& t) { t.Shots(1, 15); }, false},
        {"three pistol shots", [](LevelTargetBlows& t) { t.Shots(3, 15); }, true},
        {"ten laser hits", [](LevelTargetBlows& t) { t.Shots(10, 4); }, true},
        {"a rock smash beside it",
         [](LevelTargetBlows&) {
             GameObject* rocks = GameObject::Create("PortalRocks");
             // The object stays inactive until its fields are set, so the strike does not go off
             // with default values.
             rocks->SetActive(false);
             rocks->transform()->SetPosition({3.0f, 0.0f, 0.0f});
             auto* strike = rocks->AddComponent<Damage1>();
             strike->Explosive = true;
             strike->ExplosionRadius = PowerEffects::kRockRadius;
             strike->damage = PowerEffects::kRockDamage;
             rocks->SetActive(true);
         },
         true},
    };
    for (const Case& c : cases) {
        // gtest has already run SetUp once for this test, so the first case builds on top of that;
        // later cases follow the TearDown at the end of the loop.
        SetUp();
        c.deal(*this);
        Frames(3);
        EXPECT_EQ(target->hit(), c.breaks) << c.blow;
        EXPECT_EQ(target->gameObject()->activeSelf(), !c.breaks) << c.blow;
        EXPECT_EQ(level->remaintargets, c.breaks ? 1 : 2) << c.blow;
        // A broken target is inactive, so the search has to include inactive objects to find its
        // beam.
        const auto* beam = target->GetComponentInChildren<LightBeam>(true);
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->IsDrawn(), !c.breaks) << c.blow << ": the beam goes with the target";
        TearDown();
    }
}

// Full damage twice and a direct hit must lower the count by one only, from 2 to 1, and leave HP
// at 0 rather than below it. Breaking the second target then brings the count to 0, which must
// schedule the success step.
TEST_F(LevelTargetBlows, ABrokenTargetCountsOnceAndTheLastOneWins) {
    target->ApplyDamage(LevelTarget::kHealth);
    target->ApplyDamage(LevelTarget::kHealth);
    target->Hit();
    EXPECT_EQ(level->remaintargets, 1);
    EXPECT_EQ(target->HP, 0);
    // The beam shows only while the city is in play.
    LevelTarget* second =
        LevelTargetSetup::BuildTarget(nullptr, {50.0f, 0.0f, 0.0f}, world)->GetComponent<LevelTarget>();
    const auto* beam = second->GetComponentInChildren<LightBeam>();
    Frames(1);
    EXPECT_TRUE(beam->IsDrawn());
    // Only the world is switched off; the second target has no parent and stays active, so its
    // beam must follow the world by itself.
    world->SetActive(false);
    Frames(1);
    EXPECT_FALSE(beam->IsDrawn());
    world->SetActive(true);
    second->ApplyDamage(LevelTarget::kHealth);
    EXPECT_EQ(level->remaintargets, 0);
    EXPECT_TRUE(level->IsInvoking(&levelmanager::waitsuccess));
}

}  // namespace
}  // namespace qv::test
