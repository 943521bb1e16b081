/*
 * Fires each weapon template at a body in front of its holder, and checks the damage done, the end
 * of the tracer line and that the holder stays unhurt. A second test equips a fighter through
 * EquipShooter and drives its controller frame by frame until it has locked on to the hero and hit
 * him.
 */
#include <gtest/gtest.h>

#include "game/weapons/WeaponController1.h"
#include "game/weapons/WeaponSystem.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/render/LineRenderer.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace qv::test {
namespace {

class Templates : public WeaponTest {
protected:
    // Parents the copy to its owner and holds it at chest height, 0.6 ahead along z, which is the
    // side the target stands on.
    WeaponLauncher* Equip(const Prefab& gun, GameObject* owner) {
        GameObject* copy = Instantiate(gun, owner->transform());
        copy->transform()->SetLocalPosition({0.0f, 1.0f, 0.6f});
        return copy->GetComponent<WeaponLauncher>();
    }
};

TEST_F(Templates, EachGunFiresAndHurtsTheBodyInFrontButNeverItsHolder) {
    struct Case {
        Prefab gun;
        int damage;
    };
    for (const Case& c : {Case{WeaponTemplates::Pistol(), 25}, Case{WeaponTemplates::Rifle(), 15},
                          Case{WeaponTemplates::RocketLauncher(), 40 + 60}, Case{WeaponTemplates::Laser(), 4}}) {
        SCOPED_TRACE(c.gun.name);
        // Each gun gets a fresh scene, so damage and stray shots do not carry over. The reset
        // comes first because the gravity, pool and bodies set up below belong to the new scene.
        Engine::Reset();
        Physics::gravity = Vector3::Zero();
        Engine::Get().BeginBatch();
        GameObject::Create("WeaponSystem")->AddComponent<WeaponSystem>();
        Engine::Get().EndBatch();
        Body holder = MakeBody("Holder", {0.0f, 1.0f, 0.0f});
        Body target = MakeBody("Target", {0.0f, 1.0f, 12.0f});
        // The box is 1 deep around z = 12, so its near face is at 12 - 0.5 = 11.5, where the
        // tracer has to end.
        target.collider->SetSize({3.0f, 3.0f, 1.0f});
        WeaponLauncher* gun = Equip(c.gun, holder.object);
        ASSERT_NE(gun, nullptr);
        // Without spread the shot flies straight, so the hit point and damage are the same on
        // every run.
        gun->Spread = 0.0f;
        Frames(1);
        ASSERT_TRUE(gun->Shoot());
        if (gun->RayShoot) {
            GameObject* line = GameObject::Find(gun->Tracer.name);
            ASSERT_NE(line, nullptr);
            const auto points = line->GetComponent<LineRenderer>()->positions();
            ASSERT_EQ(points.size(), 2u);
            EXPECT_NEAR(points[1].z, 11.5f, 1e-3f) << "the line ends where the shot struck";
        }
        // Leaves time for shots that travel to arrive. A rocket then has to have cost 40 + 60,
        // leaving 900 of 1000.
        Seconds(1.5);
        EXPECT_EQ(target.health->HP, 1000 - c.damage);
        EXPECT_EQ(holder.health->HP, 1000);
        EXPECT_EQ(Engine::Get().errorCount(), 0);
    }
}

TEST_F(Templates, AnEquippedShooterLocksOnToTheHeroAndHitsHim) {
    Body fighter = MakeBody("shooter", Vector3::Zero(), "Enemyfighter");
    Body hero = MakeBody("Hero", {4.0f, 0.5f, 8.0f}, "Player");
    GameObject* gun = WeaponTemplates::EquipShooter(fighter.object);
    ASSERT_NE(gun, nullptr);
    auto* controller = fighter.object->GetComponent<WeaponController1>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->WeaponLists.size(), 1u);
    Frames(1);
    // LaunchWeapon is called on each of the 30 frames, but the gun's own fire rate lets one shot
    // of 50 through.
    for (int frame = 0; frame < 30; ++frame) {
        controller->LaunchWeapon();
        Frames(1);
    }
    EXPECT_EQ(controller->GetCurrentWeapon()->Target.Get(), hero.object);
    EXPECT_EQ(hero.health->HP, 1000 - 50) << "one shot in half a second at one a second";
    EXPECT_EQ(fighter.health->HP, 100);
}

}  // namespace
}  // namespace qv::test
