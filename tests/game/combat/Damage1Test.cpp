/*
 * Checks the area damage and push that Damage1 deals when its object is switched on, and its
 * start-up behaviour. The AreaStrike fixture sets bodies around an inactive blast at the origin,
 * so a test chooses the moment of the strike by activating it. Health is read straight after that,
 * while velocities are read after a further physics step. The Damage1Start tests use the plain
 * combat fixture and let frames run so that each effect starts up before its fields are read.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/combat/Damage1.h"
#include "game/combat/DamageManager.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "tests/game/combat/CombatFixture.h"

namespace qv::test {
namespace {

class AreaStrike : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Engine::Get().BeginBatch();
        hero = Body("Hero", "Player", {1.0f, 0.0f, 0.0f}, true);
        // With a radius of 10, the enemies at 3, 4 and about 3.5 units and the crate at 5 are
        // inside, and the one at 30 is well outside. The hero is closest of all at 1 unit, so
        // distance can't be what spares him.
        enemies = {Body("E1", "Enemyfighter", {3.0f, 0.0f, 0.0f}, true),
                   Body("E2", "Enemyfighter", {0.0f, 0.0f, -4.0f}, true),
                   Body("E3", "Enemyfighter", {-2.0f, 2.0f, 2.0f}, true)};
        crate = Body("Crate", "Untagged", {0.0f, 0.0f, 5.0f}, false);
        far = Body("Far", "Enemyfighter", {30.0f, 0.0f, 0.0f}, true);
        blast = GameObject::Create("Blast");
        // Switched off before the strike component is added and configured, so nothing goes off
        // during set-up.
        blast->SetActive(false);
        strike = blast->AddComponent<Damage1>();
        strike->Explosive = true;
        strike->ExplosionRadius = 10.0f;
        strike->ExplosionForce = 1000.0f;
        strike->damage = 30;
        Engine::Get().EndBatch();
        OnePhysicsStep();
    }

    static GameObject* Body(const std::string& name, const std::string& tag, const Vector3& at, bool health) {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform()->SetPosition(at);
        o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>();
        if (health) o->AddComponent<DamageManager>();
        return o;
    }
    static int HP(GameObject* o) { return o->GetComponent<DamageManager>()->HP; }
    static Rigidbody* BodyOf(GameObject* o) { return o->GetComponent<Rigidbody>(); }

    GameObject* hero = nullptr;
    std::vector<GameObject*> enemies;
    GameObject* crate = nullptr;
    GameObject* far = nullptr;
    GameObject* blast = nullptr;
    Damage1* strike = nullptr;
};

TEST_F(AreaStrike, EnablingHurtsAndPushesEverythingInRangeButTheHero) {
    blast->SetActive(true);
    for (GameObject* e : enemies) EXPECT_EQ(HP(e), 70) << e->name();
    EXPECT_EQ(HP(hero), 1000);
    EXPECT_EQ(HP(far), 100);

    // Damage is already applied when SetActive returns, but the push shows up as velocity only
    // once physics has stepped.
    OnePhysicsStep();
    for (GameObject* pushed : {enemies[0], enemies[1], enemies[2], crate}) {
        // A positive dot product means the body moves away from the blast, whatever side it stands
        // on and however strong the push is.
        const Vector3 away = pushed->transform()->position() - blast->transform()->position();
        EXPECT_GT(Vector3::Dot(BodyOf(pushed)->velocity(), away), 0.0f) << pushed->name() << " is pushed away";
    }
    EXPECT_EQ(BodyOf(hero)->velocity(), Vector3::Zero());
    EXPECT_EQ(BodyOf(far)->velocity(), Vector3::Zero());
}

// Follows one enemy's health through 30 points a strike: 100 to 70 on the first enable, 40 after
// switching off and on, 10 after the message. It stays at 10 once Explosive is false.
TEST_F(AreaStrike, StrikesOncePerEnableAndAgainOnEachRestartOrActiveMessage) {
    blast->SetActive(true);
    Frames(30);
    EXPECT_EQ(HP(enemies[0]), 70) << "staying on strikes no more";

    blast->SetActive(false);
    blast->SetActive(true);
    EXPECT_EQ(HP(enemies[0]), 40);

    blast->SendMessage("Active");
    EXPECT_EQ(HP(enemies[0]), 10);

    strike->Explosive = false;
    blast->SetActive(false);
    blast->SetActive(true);
    blast->SendMessage("Active");
    EXPECT_EQ(HP(enemies[0]), 10) << "only an explosive effect strikes";
}

TEST_F(AreaStrike, ABodyIsStruckOncePerColliderInTheSphere) {
    // The second box also lies within the radius, so this enemy is hit twice, 100 - 2 * 30 = 40,
    // while its neighbour with a single box drops to 70. Adding colliders to a body therefore
    // raises the damage it takes.
    enemies[0]->AddComponent<BoxCollider>()->SetCenter({0.0f, 0.5f, 0.0f});
    blast->SetActive(true);
    EXPECT_EQ(HP(enemies[0]), 40);
    EXPECT_EQ(HP(enemies[1]), 70);
}

TEST_F(AreaStrike, KillingBlowsOnTheWayDoNotBreakTheStrike) {
    // One blow now takes an enemy's full 100 health, so deaths happen while the strike is still
    // working through the bodies it found. All three must still be hit, and counted once each.
    strike->damage = 100;
    blast->SetActive(true);
    for (GameObject* e : enemies) EXPECT_EQ(HP(e), 0);
    EXPECT_EQ(KillCounters::fightEnemy, 3);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(AreaStrike, NormalDamageHurtsTheStruckBodyIfItHasHealth) {
    Collision hit;
    hit.gameObject = enemies[1];
    strike->NormalDamage(hit);
    EXPECT_EQ(HP(enemies[1]), 70);
    // The crate has a body and a collider but no DamageManager, so the call must pass over it
    // without logging an error.
    hit.gameObject = crate;
    strike->NormalDamage(hit);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

using Damage1Start = CombatTest;

TEST_F(Damage1Start, RandomActiveTimeFallsBetweenHalfAndAllOfIt) {
    // A fixed seed makes the draws repeatable, so the check for differing values can't fail by
    // chance on some runs.
    Random::InitState(1234);
    std::set<float> drawn;
    for (int i = 0; i < 8; ++i) {
        auto* d = GameObject::Create("Effect")->AddComponent<Damage1>();
        // Set before any frame runs, since the time is drawn when the effect starts. With 4.0 as
        // the full time, the draws must lie from 2.0 to 4.0.
        d->RandomTimeActive = true;
        d->TimeActive = 4.0f;
    }
    auto* fixed = GameObject::Create("Fixed")->AddComponent<Damage1>();
    fixed->TimeActive = 4.0f;
    Frames(2);
    for (Damage1* d : FindObjectsOfType<Damage1>()) {
        if (d == fixed) continue;
        EXPECT_GE(d->TimeActive, 2.0f);
        EXPECT_LE(d->TimeActive, 4.0f);
        drawn.insert(d->TimeActive);
    }
    EXPECT_GT(drawn.size(), 1u) << "each effect draws its own time";
    EXPECT_EQ(fixed->TimeActive, 4.0f);
}

TEST_F(Damage1Start, TheEffectNeverCollidesWithItsOwnerAndNotesTheStartTime) {
    GameObject* owner = GameObject::Create("Hero");
    auto* ownerCollider = owner->AddComponent<BoxCollider>();
    GameObject* effect = GameObject::Create("Effect");
    auto* effectCollider = effect->AddComponent<SphereCollider>();
    auto* d = effect->AddComponent<Damage1>();
    d->Owner = owner;
    Seconds(0.5);
    EXPECT_TRUE(Physics::GetIgnoreCollision(effectCollider, ownerCollider));
    // Half a second has gone by, yet the value is still one frame's worth, 1/60 s, so the time is
    // noted once at the start and not refreshed.
    EXPECT_NEAR(d->timetemp, 1.0 / 60.0, 1e-4) << "the clock of its first frame";
}

}  // namespace
}  // namespace qv::test
