/*
 * Checks what the control's GetInVehicle, GetOutVehicle and CameraSwitch change round the hero:
 * the driving flag, adverts, gun mode, the chosen launcher, the off-screen indicator and the
 * camera view. The driving flag and inputs are static, so they outlive a scene and have to be
 * cleared when a new control wakes. Gun mode is a toggle, so entries and exits must come in pairs.
 * The last fixture adds the intro, during which the same calls take another path and leave the
 * guns alone.
 */
#include "game/missions/Wrestling_Script.h"
#include "tests/game/vehicles/DrivingFixture.h"

namespace qv::test {
namespace {

using GameControlCity = DrivingTest;

TEST_F(GameControlCity, WakingStopsDrivingAndSaysSo) {
    // Written when the fixture's own control woke, before this test touches anything.
    EXPECT_TRUE(Log::Contains("Driving=False"));
    // As a scene opened while the last one was being driven would find them.
    GameControl::driving = true;
    GameControl::accelFwd = 1.0f;
    GameControl::steerAmount = -1.0f;
    GameControl::brake = true;
    // Adding the component wakes it at once, so the values are checked without running a frame.
    GameObject::Create("Next_Scene")->AddComponent<GameControl>();
    EXPECT_FALSE(GameControl::driving);
    EXPECT_EQ(GameControl::accelFwd, 0.0f);
    EXPECT_EQ(GameControl::steerAmount, 0.0f);
    EXPECT_FALSE(GameControl::brake);
}

TEST_F(GameControlCity, AnAdvertOnlyWithAManagerAndANetwork) {
    struct Case {
        bool manager;
        bool online;
        int adverts;
    };
    for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.manager) + " " + std::to_string(c.online));
        // The advert manager is shared by the three rounds, so calls from the last one would be
        // counted again.
        ads->calls.clear();
        control->mediation = c.manager ? ads : nullptr;
        Reachability::Set(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                   : NetworkReachability::NotReachable);
        control->GetInVehicle();
        ASSERT_TRUE(GameControl::driving);
        EXPECT_EQ(static_cast<int>(ads->calls.size()), c.adverts);
        control->GetOutVehicle();
        // The list is not cleared after getting in, so the same total means that leaving added
        // nothing: 1 stays 1 and 0 stays 0.
        EXPECT_TRUE(ads->calls.size() == static_cast<std::size_t>(c.adverts)) << "no advert on leaving";
        Frames(2);
    }
}

TEST_F(GameControlCity, GettingInOfflineTakesUpTheInCarGunAndTheIndicatorFollowsTheDrivingCamera) {
    Reachability::Set(NetworkReachability::NotReachable);
    // Remembered because getting in flips the mode instead of setting it.
    const bool gunModeBefore = controller()->shootmode;
    control->GetInVehicle();
    EXPECT_TRUE(ads->calls.empty());
    EXPECT_TRUE(GameControl::driving);
    EXPECT_NE(controller()->shootmode, gunModeBefore) << "gun mode toggled";
    EXPECT_EQ(controller()->CurrentWeapon, GameControl::kVehicleLauncher);
    EXPECT_EQ(ActiveLaunchers(), 1);
    EXPECT_TRUE(launcher(5)->gameObject()->activeSelf());
    // The launcher must aim through the driving camera, as the walking one is off during the ride.
    EXPECT_EQ(View(5), drivingRig);
    EXPECT_FALSE(buttons()->guns[0]->activeSelf());
    EXPECT_EQ(entry->vehicle(), car.root);

    Frames(3);
    EXPECT_EQ(Camera::main(), drivingRig->GetComponent<Camera>()) << "the driving camera is the main camera now";
    // The main camera changes within three frames, but the indicator waits 4 s. 3.9 s falls just
    // short of that and another 0.2 s goes past it.
    Seconds(3.9);
    EXPECT_EQ(indicator->camera.Get(), walkingEye) << "not before 4 s";
    Seconds(0.2);
    EXPECT_EQ(indicator->camera.Get(), drivingRig->GetComponent<Camera>());
}

TEST_F(GameControlCity, GettingOutChoosesTheOnFootGunWithoutTakingItUp) {
    control->GetInVehicle();
    // He leaves long before the 4 s are up, so the indicator's change to the driving camera is
    // still pending.
    Frames(5);
    control->GetOutVehicle();
    EXPECT_FALSE(GameControl::driving);
    // The number of the chosen launcher changes, yet no launcher is switched on; the count of
    // active ones below shows the difference.
    EXPECT_EQ(controller()->CurrentWeapon, GameControl::kOnFootLauncher);
    EXPECT_EQ(View(1), walkingEye->gameObject());
    Frames(30);
    EXPECT_EQ(ActiveLaunchers(), 0) << "every launcher stays put away";
    EXPECT_EQ(controller()->shootmode, false) << "the toggle on the way out undoes the one on the way in";
    // By now the delay begun on getting in has run out too, and it must not have left the
    // indicator on the driving camera.
    Seconds(4.1);
    EXPECT_EQ(indicator->camera.Get(), walkingEye);
}

TEST_F(GameControlCity, NoVehicleInReachKeepsTheHeroOnFoot) {
    // The nearest handle is at x = 1, 21 m away.
    hero->transform()->SetPosition({-20.0f, 0.0f, 0.0f});
    Frames(3);
    control->GetInVehicle();
    EXPECT_FALSE(GameControl::driving);
    EXPECT_EQ(controller()->CurrentWeapon, 0);
    EXPECT_FALSE(controller()->shootmode);
}

TEST_F(GameControlCity, PressingTwiceIsOneEntryAndOneExit) {
    control->GetInVehicle();
    // A second call that went through would flip gun mode back off, so the mode shows whether it
    // was ignored.
    control->GetInVehicle();
    EXPECT_TRUE(controller()->shootmode);
    control->GetOutVehicle();
    control->GetOutVehicle();
    EXPECT_FALSE(controller()->shootmode);
}

TEST_F(GameControlCity, TheCameraButtonCyclesTheFollowViewAndEveryExtraView) {
    control->GetInVehicle();
    VehicleCamera* views = drivingRig->GetComponent<VehicleCamera>();
    // The test car brings two extra views, which with the follow view at 0 makes three positions.
    ASSERT_EQ(views->cameraSwitchView.size(), 2u);
    std::vector<int> seen{views->Switch};
    for (int i = 0; i < 4; ++i) {
        control->CameraSwitch();
        seen.push_back(views->Switch);
    }
    // Four presses from 0 give 1, 2, 0, 1: after the last extra view it wraps round to the follow
    // view.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
    control->GetOutVehicle();
    EXPECT_EQ(views->Switch, 1) << "the view is kept for the next entry";
}

// The intro: the handlers run only the intro's car steps.
class GameControlIntro : public DrivingTest {
protected:
    // The base set-up must come first, as it builds the control and the launchers used here. The
    // first-play value is stored before the intro wakes.
    void SetUp() override {
        DrivingTest::SetUp();
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 0);
        GameObject* host = GameObject::Create("Wrestling");
        // Kept inactive while its fields are filled in, so that the intro wakes with its
        // checkpoints, colliders, button and doors in place.
        host->SetActive(false);
        intro = host->AddComponent<Wrestling_Script>();
        checkpoints = GameObject::Create("Check_Points");
        // Off from the start, so finding them on later shows that getting in did it.
        checkpoints->SetActive(false);
        intro->Check_Points = checkpoints;
        colliders = GameObject::Create("Colliders");
        intro->Colliders = colliders;
        introButton = GameObject::Create("Intro_Button");
        intro->Buttons.emplace_back(introButton);
        for (const char* door : {"Door_0", "Door_1"}) intro->Door_Colliders.emplace_back(GameObject::Create(door));
        host->SetActive(true);
        Frames(2);
        // The intro leaves only the punches; gun mode and the launchers are as the city left them.
        launcherBefore = controller()->CurrentWeapon;
    }

    Wrestling_Script* intro = nullptr;
    GameObject* checkpoints = nullptr;
    GameObject* colliders = nullptr;
    GameObject* introButton = nullptr;
    int launcherBefore = 0;
};

TEST_F(GameControlIntro, GetInAndOutRunOnlyTheIntrosCarSteps) {
    // Without this intro as the current instance, the checks below would be testing the city's
    // path.
    ASSERT_EQ(Wrestling_Script::instance.Get(), intro);
    Reachability::Set(NetworkReachability::NotReachable);
    control->GetInVehicle();
    EXPECT_TRUE(GameControl::driving);
    EXPECT_TRUE(checkpoints->activeSelf());
    EXPECT_FALSE(colliders->activeSelf());
    EXPECT_FALSE(introButton->activeSelf());
    // In the city this call turns gun mode on and takes up the in-car launcher; here both must
    // stay as they were.
    EXPECT_FALSE(controller()->shootmode);
    EXPECT_EQ(controller()->CurrentWeapon, launcherBefore);
    EXPECT_EQ(ActiveLaunchers(), 0);

    control->GetOutVehicle();
    EXPECT_FALSE(GameControl::driving);
    EXPECT_FALSE(getOut->activeSelf()) << "the intro hides the get-out button";
    EXPECT_FALSE(checkpoints->activeSelf());
    EXPECT_FALSE(intro->Door_Colliders[0]->activeSelf());
    EXPECT_FALSE(intro->Door_Colliders[1]->activeSelf());
    EXPECT_FALSE(controller()->shootmode);
    EXPECT_EQ(controller()->CurrentWeapon, launcherBefore);
    Seconds(4.1);
    // Compared with whichever camera is the main one after the delay, not with a particular one.
    EXPECT_EQ(indicator->camera.Get(), Camera::main());
}

}  // namespace
}  // namespace qv::test
