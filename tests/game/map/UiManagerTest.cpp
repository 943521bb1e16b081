/*
 * Checks the HUD manager against a small scene: the player's icon and mini map, the control
 * panels, the dashboard and the big map. The manager finds the camera in use through the traffic
 * registry, and that camera decides which panels show and whether the dashboard reads the driven
 * car. A test usually changes one input, runs a frame and reads the result, while opening or
 * closing the big map acts at once. Map positions are world x and z plus the offset of the map
 * plane, and while the big map is open the dashboard is not updated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/flying/ThirdPersonOrbitCamBasic.h"
#include "game/hero/FreeLookCam.h"
#include "game/map/MoveMap.h"
#include "game/map/UiManager.h"
#include "game/traffic/AIContoller.h"
#include "game/traffic/AIVehicle.h"
#include "game/vehicles/VehicleCamera.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// Makes a bare object to serve as a panel or to carry a widget; its active flag is what the panel
// tests read.
GameObject* Panel(const char* name, bool active = true) {
    GameObject* panel = GameObject::Create(name);
    panel->SetActive(active);
    return panel;
}

// A gameplay scene cut down to what the HUD manager touches: the three cameras in a
// traffic registry, a hero, a car with its traffic component, the panels, the two
// map cameras and the map layer (shifted, as the city's is).
class UiManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        hero = GameObject::Create("Hero");
        // On the map layer this is x 1025 - 500 = 525 and z 1200 + 600 = 1800. That z is exactly
        // the upper limit for the big map camera, so opening the map on the hero is not pulled
        // back.
        hero->transform()->SetPosition({-500.0f, 0.15f, 600.0f});
        hero->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});

        GameObject* walkRig = GameObject::Create("WalkCam");
        walking = walkRig->AddComponent<FreeLookCam>();
        walking->SetTarget(hero->transform());
        GameObject* flyRig = GameObject::Create("FlyCam");
        flying = flyRig->AddComponent<ThirdPersonOrbitCamBasic>();
        // The flying and driving rigs start switched off, which makes walking the camera in use
        // until a test changes it.
        flyRig->SetActive(false);
        GameObject* driveRig = GameObject::Create("DriveCam");
        driving = driveRig->AddComponent<VehicleCamera>();
        driveRig->SetActive(false);

        car = GameObject::Create("Car");
        vehicle = car->AddComponent<AIVehicle>();
        // The dashboard's car is found through this target, so replacing the target replaces the
        // vehicle the manager reads.
        driving->target = car;

        GameObject* registryObject = GameObject::Create("AIContoller");
        registry = registryObject->AddComponent<AIContoller>();
        registry->vehicleCamera = driving;
        registry->playerCamera = walking;
        registry->FlyingCam = flying;

        plane = GameObject::Create("MapPlane");
        plane->transform()->SetPosition({1025.0f, -205.0f, 1200.0f});
        GameObject* miniRig = GameObject::Create("MiniMapCamera");
        miniView = miniRig->AddComponent<Camera>();
        miniView->SetOrthographic(true);
        GameObject* bigRig = GameObject::Create("BigMapCamera");
        // 50 above the map plane. The manager keeps this position as the one to return to when the
        // big map closes.
        bigRig->transform()->SetPosition({1025.0f, -155.0f, 1025.0f});
        bigView = bigRig->AddComponent<Camera>();
        bigView->SetOrthographic(true);
        // Sizes are negative on this map: -300 is the closest view and -500 the widest. Starting
        // at -400 leaves room both ways, and adding a positive step zooms in.
        bigView->SetOrthographicSize(-400.0f);
        drag = plane->AddComponent<MoveMap>();
        drag->bigMapView = bigView;
        drag->SetEnabled(false);

        GameObject* hub = GameObject::Create("UiManager");
        manager = hub->AddComponent<UiManager>();
        // The icon is given as a function that makes it; the manager calls it and hangs the result
        // under the map plane.
        manager->mapUI.playerIcon = {"Icon", [] { return GameObject::Create("PlayerIcon"); }};
        manager->mapUI.miniMapView = miniView;
        manager->mapUI.bigMapView = bigView;
        manager->mapUI.mapPlane = plane;
        manager->panels.tachometer = Panel("Tachometer", false);
        manager->panels.miniMap = Panel("MiniMap");
        manager->panels.bigMap = Panel("BigMap", false);
        manager->panels.vehicleControl = Panel("VehicleControls");
        manager->panels.playerControl = Panel("Game_Controller");
        manager->panels.extraControl = Panel("VehicleExtraControls");
        needle = Panel("Needle")->AddComponent<Image>();
        bar = Panel("Bar")->AddComponent<Image>();
        speed = Panel("Speed")->AddComponent<Text>();
        gear = Panel("Gear")->AddComponent<Text>();
        // The order is needle, bar, speed, gear. Swapping the two images or the two texts would
        // still compile and would drive the wrong widget.
        manager->vehicleUI = {needle, bar, speed, gear};
        Frames(2);
    }

    // Puts the driving camera in use. The manager notices on its next update, so a frame must run
    // before the panels or the dashboard are checked.
    void Drive() {
        walking->gameObject()->SetActive(false);
        driving->gameObject()->SetActive(true);
    }

    // An unset reference counts as inactive, so a missing panel fails an expectation instead of
    // crashing the test.
    static bool Active(const Ref<GameObject>& o) { return o && o->activeSelf(); }

    GameObject* hero = nullptr;
    GameObject* car = nullptr;
    GameObject* plane = nullptr;
    FreeLookCam* walking = nullptr;
    ThirdPersonOrbitCamBasic* flying = nullptr;
    VehicleCamera* driving = nullptr;
    AIVehicle* vehicle = nullptr;
    AIContoller* registry = nullptr;
    Camera* miniView = nullptr;
    Camera* bigView = nullptr;
    MoveMap* drag = nullptr;
    UiManager* manager = nullptr;
    Image* needle = nullptr;
    Image* bar = nullptr;
    Text* speed = nullptr;
    Text* gear = nullptr;
};

TEST_F(UiManagerTest, StartTakesThePlayerFromTheWalkingCameraAndPublishesItself) {
    EXPECT_EQ(UiManager::ins.Get(), manager);
    EXPECT_EQ(IMapPlayer::ins.Get(), manager);
    EXPECT_EQ(manager->player.Get(), hero);
    EXPECT_EQ(manager->camera.Get(), walking->gameObject());
    EXPECT_EQ(manager->mapcampos.Get(), bigView->gameObject());
    EXPECT_EQ(manager->curPosBigMap, Vector3(1025.0f, -155.0f, 1025.0f));
    ASSERT_NE(UiManager::instPlayerIcon.Get(), nullptr);
    EXPECT_EQ(UiManager::instPlayerIcon->parent(), plane);
}

TEST_F(UiManagerTest, TheMiniMapFollowsThePlayerOnTheShiftedMapLayer) {
    // Expected on the map: x 1025 - 100 = 925 and z 1200 + 40 = 1240. The hero's height of 12
    // plays no part; the icon lies 5 above the plane at -200 and the mini map camera 10 above it
    // at -195.
    hero->transform()->SetPosition({-100.0f, 12.0f, 40.0f});
    hero->transform()->SetEulerAngles({0.0f, 75.0f, 0.0f});
    Frames(1);
    const GameObject* icon = UiManager::instPlayerIcon.Get();
    // The map layer sits at (1025, -205, 1200): x and z shift with it, heights hang off it.
    EXPECT_NEAR((icon->transform()->position() - Vector3(925.0f, -200.0f, 1240.0f)).Magnitude(), 0.0f, 1e-3f);
    // A pitch of 90 degrees lays the icon flat for a camera looking down, which leaves the yaw
    // free to show the hero's heading.
    EXPECT_NEAR(icon->transform()->eulerAngles().x, 90.0f, 0.05f);
    EXPECT_NEAR(icon->transform()->eulerAngles().y, 75.0f, 0.05f);
    EXPECT_NEAR((miniView->transform()->position() - Vector3(925.0f, -195.0f, 1240.0f)).Magnitude(), 0.0f, 1e-3f);
    const float yaw = walking->transform()->eulerAngles().y;
    // The mini map camera is turned half a circle from the walking camera. The remainder folds the
    // difference into -180 to 180, so that 359.99 and 0 count as equal.
    EXPECT_NEAR(std::remainder(miniView->transform()->eulerAngles().y - (yaw + 180.0f), 360.0f), 0.0f, 0.05f);

    // The gameplay controller hands the map the flying hero.
    GameObject* flyer = GameObject::Create("Fly_Hero");
    flyer->transform()->SetPosition({10.0f, 80.0f, 20.0f});
    manager->SetPlayer(flyer);
    Frames(1);
    // The pointer taken before the change is still the icon in use: SetPlayer moves the same icon
    // to 1025 + 10 and 1200 + 20.
    EXPECT_NEAR(icon->transform()->position().x, 1035.0f, 1e-3f);
    EXPECT_NEAR(icon->transform()->position().z, 1220.0f, 1e-3f);
}

TEST_F(UiManagerTest, AHeroSwappedInAfterTheStartIsFollowedOnceTheOldOneIsHidden) {
    GameObject* chosen = GameObject::Create("Hero_2");
    chosen->transform()->SetPosition({200.0f, 0.0f, -100.0f});
    // Changing the camera's target is not enough by itself. The manager looks for a new player
    // only when the one it has is hidden.
    walking->SetTarget(chosen->transform());
    Frames(1);
    EXPECT_EQ(manager->player.Get(), hero) << "the hero it had is still shown";
    hero->SetActive(false);
    Frames(1);
    EXPECT_EQ(manager->player.Get(), chosen);
    EXPECT_NEAR(UiManager::instPlayerIcon->transform()->position().x, 1225.0f, 1e-3f);
}

TEST_F(UiManagerTest, ControlSetsFollowTheCameraInUse) {
    struct Case {
        const char* camera;
        bool tachometer, vehicleControl, playerControl, extraControl;
    };
    // Switches on the one camera whose name matches; a name that fits none, such as "none", leaves
    // them all off.
    auto use = [&](const std::string& which) {
        walking->gameObject()->SetActive(which == "walking");
        flying->gameObject()->SetActive(which == "flying");
        driving->gameObject()->SetActive(which == "driving");
    };
    // Driving comes twice so that its panels are also seen to return after flying, which hides all
    // four sets.
    for (const Case& c : {Case{"driving", true, true, false, true}, Case{"walking", false, false, true, false},
                          Case{"flying", false, false, false, false}, Case{"driving", true, true, false, true}}) {
        use(c.camera);
        Frames(1);
        EXPECT_EQ(Active(manager->panels.tachometer), c.tachometer) << c.camera;
        EXPECT_EQ(Active(manager->panels.vehicleControl), c.vehicleControl) << c.camera;
        EXPECT_EQ(Active(manager->panels.playerControl), c.playerControl) << c.camera;
        EXPECT_EQ(Active(manager->panels.extraControl), c.extraControl) << c.camera;
    }
    // No camera in use (the helicopter's): nothing changes.
    use("none");
    // The last case was driving, so its panels are the ones that must remain.
    Frames(1);
    EXPECT_TRUE(Active(manager->panels.tachometer));
    EXPECT_FALSE(Active(manager->panels.playerControl));
}

TEST_F(UiManagerTest, WithoutARegistryNoCameraIsInUseAndNothingChanges) {
    registry->gameObject()->SetActive(false);
    // Hiding the registry's object does not clear this static pointer, so it is cleared by hand.
    // The cameras are then out of the manager's reach, and the switch made by Drive() goes
    // unnoticed.
    AIContoller::manager = nullptr;
    Drive();
    Frames(1);
    EXPECT_FALSE(Active(manager->panels.tachometer));
    EXPECT_TRUE(Active(manager->panels.playerControl));
}

TEST_F(UiManagerTest, GearLabelsForEveryGearbox) {
    struct Case {
        bool automatic, neutral;
        int gear;
        float speed;
        const char* text;
        UiManager::GearColour colour;
    };
    using G = UiManager::GearColour;
    // For an automatic the speed is judged first and the gear second, so third gear at 0.5 still
    // reads N. For a manual, neutralGear goes before the gear number, so fourth in neutral reads N
    // as well.
    const Case cases[] = {
        {true, false, 0, 0.0f, "N", G::White},   // automatic standing still
        {true, false, 3, 0.5f, "N", G::White},   // in gear but not yet rolling
        {true, false, 0, 8.0f, "R", G::Red},     // moving with gear 0: backing up
        {true, false, 2, 30.0f, "2", G::Green},  // driving in second
        {false, true, 4, 30.0f, "N", G::White},  // manual in neutral
        {false, false, 0, 0.0f, "R", G::Red},    // manual reverse, whatever the speed
        {false, false, 3, 0.0f, "3", G::Green},
    };
    Drive();
    for (const Case& c : cases) {
        vehicle->automaticGear = c.automatic;
        vehicle->neutralGear = c.neutral;
        vehicle->currentGear = c.gear;
        vehicle->vehicleSpeed = c.speed;
        Frames(1);
        EXPECT_EQ(gear->text(), c.text) << c.gear << " at " << c.speed;
        // The colours are written out here instead of being taken from the manager, so a changed
        // shade makes the test fail.
        const Color want = c.colour == G::Green ? Color(0.2f, 0.9f, 0.3f)
                           : c.colour == G::Red ? Color(0.95f, 0.2f, 0.15f)
                                                : Color::White();
        EXPECT_EQ(gear->color, want) << c.gear << " at " << c.speed;
        // Gearst holds the raw gear number even where the label differs: 3 at speed 0.5 gives the
        // text N and the value 3.
        EXPECT_EQ(manager->gearst, c.gear);
    }
}

TEST_F(UiManagerTest, DashboardSpeedNeedleAndShiftBar) {
    struct Case {
        float speed;
        const char* shown;
    };
    Drive();
    // The fraction is cut off toward zero, not rounded: 23.9 shows 23 and -3.7 shows -3. NaN has
    // no defined conversion to an integer in C++, so it must be caught beforehand and shown as 0.
    for (const Case& c :
         {Case{23.9f, "23"}, Case{0.99f, "0"}, Case{-3.7f, "-3"}, Case{120.0f, "120"}, Case{std::nanf(""), "0"}}) {
        vehicle->vehicleSpeed = c.speed;
        Frames(1);
        EXPECT_EQ(speed->text(), c.shown) << c.speed;
    }
    struct Needle {
        float rpm, angle;
    };
    // The points inside the range fit rpm / 20 - 175: 1500 gives 75 - 175 = -100, and 3500 gives
    // 0. The result is held between -180 and 90, so -5000, which would come to -425, stops at
    // -180, and a million stops at 90.
    for (const Needle& n : {Needle{0.0f, -175.0f}, Needle{3500.0f, 0.0f}, Needle{1000000.0f, 90.0f},
                            Needle{-5000.0f, -180.0f}, Needle{1500.0f, -100.0f}}) {
        vehicle->motorRPM = n.rpm;
        Frames(1);
        EXPECT_FLOAT_EQ(manager->thisAngle, n.angle) << n.rpm;
        // The needle turns by the negative of thisAngle, so the two add up to zero or to a full
        // turn. For 90 the rotation may read back as 270, and 270 + 90 = 360 folds to 0.
        EXPECT_NEAR(std::remainder(needle->transform()->localEulerAngles().z + n.angle, 360.0f), 0.0f, 0.01f) << n.rpm;
    }
    // A percentage: 40 scales the bar to 0.4 along x and leaves its height alone.
    vehicle->powerShift = 40.0f;
    Frames(1);
    EXPECT_EQ(bar->transform()->localScale(), Vector3(0.4f, 1.0f, 1.0f));
    EXPECT_EQ(manager->AIVehicleComponent.Get(), vehicle);
}

TEST_F(UiManagerTest, ADrivenObjectWithoutTrafficStateLeavesTheDashboardAlone) {
    driving->target = GameObject::Create("Bike");
    Drive();
    // A marker text: had the manager written a speed, the 7 would be gone.
    speed->SetText("7");
    Frames(1);
    EXPECT_EQ(speed->text(), "7");
    // The driving camera is in use, yet the tachometer stays off, because the target has no
    // AIVehicle to read.
    EXPECT_FALSE(Active(manager->panels.tachometer));
    EXPECT_EQ(manager->AIVehicleComponent.Get(), nullptr);
}

TEST_F(UiManagerTest, TheBigMapOpensOnThePlayerAndHidesTheRestOfTheHud) {
    // No frame runs between this call and the checks, so the panels, the drag control and the
    // camera must all be switched inside ShowBigMap itself.
    manager->ShowBigMap(true);
    EXPECT_TRUE(Active(manager->panels.bigMap));
    for (const Ref<GameObject>* p :
         {&manager->panels.miniMap, &manager->panels.tachometer, &manager->panels.playerControl,
          &manager->panels.vehicleControl, &manager->panels.extraControl}) {
        EXPECT_FALSE(Active(*p)) << (*p)->name();
    }
    EXPECT_TRUE(drag->enabled());
    EXPECT_TRUE(bigView->enabled());
    // On the player's icon (the hero sits at map x 525, z 1800), at the camera's height.
    const Vector3 icon = UiManager::instPlayerIcon->transform()->position();
    EXPECT_NEAR(bigView->transform()->position().x, icon.x, 1e-3f);
    EXPECT_NEAR(bigView->transform()->position().z, icon.z, 1e-3f);
    // Only x and z come from the icon. Taking its height too would put the camera at -200, level
    // with the icon, instead of above it.
    EXPECT_NEAR(bigView->transform()->position().y, -155.0f, 1e-3f);

    manager->ShowBigMap(false);
    EXPECT_FALSE(Active(manager->panels.bigMap));
    EXPECT_TRUE(Active(manager->panels.miniMap));
    EXPECT_TRUE(Active(manager->panels.playerControl));
    EXPECT_FALSE(drag->enabled());
    EXPECT_FALSE(bigView->enabled());
    // Closing returns the camera to its stored position, so the place the player was looking at is
    // not kept for the next opening.
    EXPECT_EQ(bigView->transform()->position(), manager->curPosBigMap);
}

// Opening hides the sets, so closing has to pick the right one again from the cameras. With no
// camera in use the per-frame update changes nothing, and without a choice made on closing the
// helicopter's player would be left with no controls.
TEST_F(UiManagerTest, ClosingTheBigMapBringsBackOnlyTheSetOfTheCameraInUse) {
    struct Case {
        const char* camera;
        bool tachometer, vehicleControl, playerControl, extraControl;
    };
    // "none" is the helicopter's camera: its controls are on the player's canvas.
    for (const Case& c : {Case{"walking", false, false, true, false}, Case{"driving", true, true, false, true},
                          Case{"flying", false, false, false, false}, Case{"none", false, false, true, false}}) {
        walking->gameObject()->SetActive(std::string(c.camera) == "walking");
        flying->gameObject()->SetActive(std::string(c.camera) == "flying");
        driving->gameObject()->SetActive(std::string(c.camera) == "driving");
        manager->ShowBigMap(true);
        // Closed without a frame in between, so the panels checked next come from ShowBigMap and
        // not from the regular update.
        manager->ShowBigMap(false);
        EXPECT_EQ(Active(manager->panels.tachometer), c.tachometer) << c.camera;
        EXPECT_EQ(Active(manager->panels.vehicleControl), c.vehicleControl) << c.camera;
        EXPECT_EQ(Active(manager->panels.playerControl), c.playerControl) << c.camera;
        EXPECT_EQ(Active(manager->panels.extraControl), c.extraControl) << c.camera;
        Frames(1);
    }
}

TEST_F(UiManagerTest, ZoomPastTheLimitsIsPulledBackOnTheNextFrame) {
    manager->ShowBigMap(true);
    struct Case {
        float steps;
        float size;
    };
    // From -400: zooming in stops at -300, out at -500; inside the range it stays.
    for (const Case& c : {Case{3.0f, -300.0f}, Case{-2.0f, -400.0f}, Case{-10.0f, -500.0f}, Case{1.0f, -450.0f}}) {
        // The sign of steps picks the direction and its whole part the number of calls. They are
        // made without a frame between them, so the limit is tested on the sum.
        for (int i = 0; i < std::abs(static_cast<int>(c.steps)); ++i) manager->MapSize(c.steps > 0 ? 50.0f : -50.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(bigView->orthographicSize(), c.size) << c.steps;
    }
    // NaN compares false with both limits, so a range check could let it through and spoil the
    // size for good; the step must leave -450 as it was.
    manager->MapSize(std::nanf(""));
    Frames(1);
    EXPECT_FLOAT_EQ(bigView->orthographicSize(), -450.0f);
}

TEST_F(UiManagerTest, DraggingMovesAgainstThePointerAndStaysInsideTheBounds) {
    manager->ShowBigMap(true);
    Frames(2);
    const Vector3 before = bigView->transform()->position();
    drag->OnTouchDown();
    // The camera moves 25 map units against each unit of drag, within the call itself: 2 gives -50
    // in x and 1 gives -25 in z.
    drag->OnTouchDrag({2.0f, 1.0f});
    EXPECT_NEAR(bigView->transform()->position().x, before.x - 50.0f, 1e-3f);
    EXPECT_NEAR(bigView->transform()->position().z, before.z - 25.0f, 1e-3f);
    struct Case {
        Vector2 delta;
        float x, z;
    };
    // In these cases -1 marks an axis that is not compared, which works because the real limits
    // are positive. The camera is at x 475 by now, so a drag of 100 would take it to 475 - 2500 =
    // -2025 and it is held at 400; the next, of -200, would reach 5400 and is held at 1650.
    for (const Case& c : {Case{{100.0f, 0.0f}, 400.0f, -1.0f}, Case{{-200.0f, 0.0f}, 1650.0f, -1.0f},
                          Case{{0.0f, 100.0f}, -1.0f, 250.0f}, Case{{0.0f, -200.0f}, -1.0f, 1800.0f}}) {
        drag->OnTouchDown();
        drag->OnTouchDrag(c.delta);
        // The drag itself may overshoot; the manager brings the camera back inside the bounds
        // during this frame.
        Frames(1);
        const Vector3 at = bigView->transform()->position();
        if (c.x >= 0.0f) {
            EXPECT_FLOAT_EQ(at.x, c.x) << c.delta.x;
        }
        if (c.z >= 0.0f) {
            EXPECT_FLOAT_EQ(at.z, c.z) << c.delta.y;
        }
        // Both axes are compared with the bounds here, including the one marked -1 above.
        EXPECT_GE(at.x, UiManager::kMapMinX);
        EXPECT_LE(at.x, UiManager::kMapMaxX);
        EXPECT_GE(at.z, UiManager::kMapMinZ);
        EXPECT_LE(at.z, UiManager::kMapMaxZ);
    }
    // While the map is open nothing else runs: the dashboard is left alone.
    Drive();
    vehicle->vehicleSpeed = 50.0f;
    Frames(1);
    // With the map closed, a speed of 50 under the driving camera would appear as "50" after one
    // frame.
    EXPECT_NE(speed->text(), "50");
}

TEST_F(UiManagerTest, TheCloseControlShutsTheOpenMap) {
    // The control is registered by hand, because no touch layout has been set up in this scene
    // that would contain it.
    TouchControls::RegisterButton(UiManager::kMapCloseControl);
    manager->ShowBigMap(true);
    Frames(1);
    TouchControls::PressButton(UiManager::kMapCloseControl);
    // The press is held for a whole frame so that the manager's update can see it; released at
    // once, it could go unnoticed.
    Frames(1);
    TouchControls::ReleaseButton(UiManager::kMapCloseControl);
    Frames(1);
    EXPECT_FALSE(Active(manager->panels.bigMap));
    EXPECT_TRUE(Active(manager->panels.miniMap));
}

}  // namespace
}  // namespace qv::test
