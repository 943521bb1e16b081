/*
 * Checks how a WeaponController1 gathers the launchers below it, picks one and fires it.
 * MakeShooter builds the fighter in one batch, and by the end of that batch the controller has
 * been enabled and has filled WeaponLists from the active launchers. The fixture's own launchers
 * vector holds the hidden ones too, so its indices can differ from those in WeaponLists. Shots are
 * rays with endless ammunition, counted by shotCount.
 */
#include <gtest/gtest.h>

#include "game/weapons/WeaponController1.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/weapons/WeaponFixture.h"

namespace qv::test {
namespace {

class Shooter : public WeaponTest {
protected:
    /// A shooter with one launcher per entry of `shown` (false: on a hidden child),
    /// each with a mesh.
    WeaponController1* MakeShooter(const std::vector<bool>& shown) {
        Engine::Get().BeginBatch();
        fighter = GameObject::Create("shooter");
        for (std::size_t i = 0; i < shown.size(); ++i) {
            GameObject* holder = GameObject::Create("Hand" + std::to_string(i), fighter->transform());
            GameObject* gun = GameObject::Create("Gun" + std::to_string(i), holder->transform());
            gun->AddComponent<MeshRenderer>();
            auto* launcher = gun->AddComponent<WeaponLauncher>();
            launcher->RayShoot = true;
            launcher->InfinityAmmo = true;
            launcher->ShakeForce = 0.0f;
            launcher->FireRate = 0.5f;
            launchers.push_back(launcher);
            // The holder is hidden, not the launcher, whose own active flag stays true; the
            // controller has to heed the parents as well.
            holder->SetActive(shown[i]);
        }
        auto* controller = fighter->AddComponent<WeaponController1>();
        controller->TargetTag = {"Player"};
        controller->ShowCrosshair = true;
        Engine::Get().EndBatch();
        return controller;
    }

    int TotalShots() const {
        int n = 0;
        for (WeaponLauncher* l : launchers) n += l->shotCount();
        return n;
    }

    GameObject* fighter = nullptr;
    std::vector<WeaponLauncher*> launchers;
};

TEST_F(Shooter, WithNoActiveLauncherChildFiresNothing) {
    for (const auto& layout : {std::vector<bool>{}, std::vector<bool>{false}}) {
        SCOPED_TRACE(layout.size());
        Engine::Reset();
        // Reset destroys an earlier round's launchers, so the kept pointers must go before
        // TotalShots walks them.
        launchers.clear();
        WeaponController1* controller = MakeShooter(layout);
        Frames(1);
        EXPECT_TRUE(controller->WeaponLists.empty()) << "a hidden launcher is not collected";
        EXPECT_EQ(controller->GetCurrentWeapon(), nullptr);
        // In an empty list even index 0 is past the end, so all three calls must return without
        // reaching for an entry.
        controller->LaunchWeapon();
        controller->LaunchWeapon(0);
        controller->SwitchWeapon();
        EXPECT_EQ(TotalShots(), 0);
        EXPECT_EQ(Engine::Get().errorCount(), 0);
    }
}

TEST_F(Shooter, CollectsActiveLaunchersInOrderAndCopiesTagsAndCrosshairAtStart) {
    WeaponController1* controller = MakeShooter({true, false, true});
    ASSERT_EQ(controller->WeaponLists.size(), 2u);
    EXPECT_EQ(controller->WeaponLists[0].Get(), launchers[0]);
    EXPECT_EQ(controller->WeaponLists[1].Get(), launchers[2]);
    EXPECT_EQ(launchers[0]->TargetTag, std::vector<std::string>{"Player"});
    // No frame has run yet: the list and the tags are there from the enable, but the crosshair
    // flag waits for the first frame.
    EXPECT_FALSE(launchers[0]->ShowCrosshair) << "the crosshair flag is copied at start";
    Frames(1);
    EXPECT_TRUE(launchers[2]->ShowCrosshair);
    // Enemy is the tag a launcher starts with, so finding it here means nothing was copied.
    EXPECT_EQ(launchers[1]->TargetTag, std::vector<std::string>{"Enemy"}) << "the hidden launcher is left alone";
}

TEST_F(Shooter, LaunchWeaponMarksTheCurrentLauncherInUseAndFiresItAtItsOwnRate) {
    WeaponController1* controller = MakeShooter({true, true});
    Frames(1);
    // The controller asks on each pass and the launcher refuses until its time is up. Shots leave
    // on passes 0 and 30; the next would fall on pass 60, just past the loop.
    for (int frame = 0; frame < 60; ++frame) {
        controller->LaunchWeapon();
        Frames(1);
    }
    EXPECT_TRUE(launchers[0]->OnActive);
    EXPECT_FALSE(launchers[1]->OnActive);
    EXPECT_EQ(launchers[0]->shotCount(), 2) << "a 0.5 s fire rate over one second of frames";
    EXPECT_EQ(launchers[1]->shotCount(), 0);
}

TEST_F(Shooter, LaunchWeaponPastTheEndChangesTheIndexButFiresNothing) {
    WeaponController1* controller = MakeShooter({true, true});
    Frames(1);
    // Two launchers allow the indices 0 and 1. The 5 is stored all the same, so later uses must
    // test the range again: GetCurrentWeapon gives null and a plain LaunchWeapon does nothing
    // until a valid index is set.
    controller->LaunchWeapon(5);
    EXPECT_EQ(controller->CurrentWeapon, 5);
    EXPECT_EQ(controller->GetCurrentWeapon(), nullptr);
    controller->LaunchWeapon();
    EXPECT_EQ(TotalShots(), 0);

    controller->LaunchWeapon(1);
    EXPECT_EQ(controller->CurrentWeapon, 1);
    EXPECT_EQ(launchers[1]->shotCount(), 1);
    EXPECT_FALSE(launchers[1]->OnActive) << "choosing by index fires without marking it in use";
}

TEST_F(Shooter, SwitchWeaponWrapsRoundMarksOnlyTheCurrentOneAndHidesTheOthers) {
    WeaponController1* controller = MakeShooter({true, true, true});
    controller->HideNoUse = true;
    Frames(1);
    // Hiding acts on the launchers' renderers, so those are read, in the order the launchers were
    // made.
    auto shownMeshes = [&] {
        std::vector<bool> shown;
        for (WeaponLauncher* l : launchers) shown.push_back(l->GetComponent<MeshRenderer>()->enabled());
        return shown;
    };
    controller->SwitchWeapon();
    EXPECT_EQ(controller->CurrentWeapon, 1);
    EXPECT_EQ(shownMeshes(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(launchers[1]->OnActive);
    controller->SwitchWeapon();
    controller->SwitchWeapon();
    EXPECT_EQ(controller->CurrentWeapon, 0) << "past the last it wraps to the first";
    EXPECT_EQ(shownMeshes(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(launchers[0]->OnActive);
    EXPECT_FALSE(launchers[1]->OnActive);
    EXPECT_FALSE(launchers[2]->OnActive);
}

TEST_F(Shooter, TheListIsRebuiltAtEveryEnable) {
    WeaponController1* controller = MakeShooter({true, false});
    ASSERT_EQ(controller->WeaponLists.size(), 1u);
    launchers[1]->transform()->parent()->gameObject()->SetActive(true);
    // The controller gathers launchers when it is enabled, hence the switch off and on after the
    // second hand is shown. A size of 2 and not 3 also shows that the old entries are cleared
    // first.
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    EXPECT_EQ(controller->WeaponLists.size(), 2u);
}

}  // namespace
}  // namespace qv::test
