/*
 * Loads the real gameplay scene in the city and checks that its driving parts are joined up before
 * anyone drives. The vehicle control and the traffic must share one driving camera, which stays
 * off while the walking camera is in use, and the driving panels exist but are hidden. Nothing is
 * pressed: the single test lets time pass and reads the scene.
 */
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/levelmanager.h"
#include "game/powers/WeaponController.h"
#include "game/scenes/GameScenes.h"
#include "game/traffic/AIContoller.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/VehicleCamera.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/OffScreenIndicator.h"
#include "tests/support/CitySceneTest.h"

namespace qv::test {
namespace {

// The real gameplay scene in the city: how its driving is put together.
class GamePlayDriving : public CitySceneTest {
protected:
    // A few frames run after loading, so the scene's objects have started before the test reads
    // them.
    void SetUp() override {
        CitySceneTest::SetUp();
        Frames(3);
    }
};

TEST_F(GamePlayDriving, TheDrivingPiecesAreWiredAndTheDrivingPanelsWaitHidden) {
    GameControl* control = GameControl::manager.Get();
    ASSERT_NE(control, nullptr);
    Seconds(4.0);  // the traffic wakes a few seconds in
    const AIContoller* traffic = AIContoller::manager.Get();
    ASSERT_NE(traffic, nullptr);
    EXPECT_EQ(control->vehicleCamera.Get(), traffic->vehicleCamera.Get()) << "one driving camera for both";
    ASSERT_NE(control->vehicleCamera.Get(), nullptr);
    // The two camera fields of the control must lie on the same object; otherwise switching one on
    // would leave the other off.
    EXPECT_EQ(control->Vehicle_Camera->gameObject(), control->vehicleCamera->gameObject());
    EXPECT_FALSE(control->vehicleCamera->gameObject()->activeSelf());
    EXPECT_EQ(Camera::main(), control->Third_Person_Camera.Get()) << "the walking camera is in use";
    ASSERT_NE(control->offscreenobj.Get(), nullptr);
    EXPECT_FALSE(control->offscreenobj->targets.empty());

    GameObject* hud = GameObject::Find("HUD");
    ASSERT_NE(hud, nullptr);
    for (const char* panel : {"VehicleControls", "VehicleExtraControls"}) {
        // Each panel is looked up as a child of the HUD, which also fixes where it must sit in the
        // tree.
        Transform* found = hud->transform()->Find(panel);
        ASSERT_NE(found, nullptr) << panel;
        EXPECT_FALSE(found->gameObject()->activeSelf()) << panel << " is for the HUD to show while driving";
    }
    EXPECT_EQ(control->Get_Out_Vehicle->parent()->name(), "VehicleControls");
    EXPECT_FALSE(control->getInVehicle->activeSelf()) << "no vehicle in reach at the start";

    const levelmanager* level = levelmanager::instance.Get();
    ASSERT_NE(level, nullptr);
    for (const Ref<GameObject>& hero : level->players) {
        EXPECT_NE(hero->GetComponent<DriveVehicle>(), nullptr) << hero->name();
        // Each hero needs the driving and weapon components, but the launcher count is checked
        // just for the one active in the scene.
        const auto* powers = hero->GetComponent<WeaponController>();
        ASSERT_NE(powers, nullptr);
        if (!hero->activeInHierarchy()) continue;  // the others collect theirs when picked
        // kVehicleLauncher is used as an index into WeaponLists, so the size must be greater than
        // it, not merely equal.
        EXPECT_GT(powers->WeaponLists.size(), static_cast<std::size_t>(GameControl::kVehicleLauncher))
            << hero->name() << " can take up the in-car launcher";
    }
}

}  // namespace
}  // namespace qv::test
