/*
 * Checks how the hero boards and leaves a helicopter, and which fire slots the button sets show.
 * Walking into the tagged zone comes first: it makes the zone remember the helicopter and shows
 * the board button. Boarding then swaps the hero's controls for the flight ones and sets the
 * flying mass, and leaving undoes this and puts the hero at the exit point. The stubs stand for
 * the helicopter's own parts and record what boarding does to them.
 */
#include <gtest/gtest.h>

#include "game/core/Qorvan_GameManager.h"
#include "game/heli/HeliPeers.h"
#include "game/hero/Enter_Heli.h"
#include "platform/ui/Button.h"
#include "tests/game/hero/HeroFixture.h"

namespace qv::test {
namespace {

// Flight and rotors need no behaviour here, because the tests read only whether boarding enables
// them and leaving disables them.
class StubFlight : public IDroneFlight {};
class StubRotors : public IDronePropellers {};
// Counts calls instead of holding a flag, so a pilot placed or removed twice would show up as 2.
class StubSeat : public IPilotSeat {
public:
    int placed = 0;
    int removed = 0;
    void PlayerPrefab() override { ++placed; }
    void DestroyPlayerPrefab() override { ++removed; }
    bool Occupied() const override { return placed > removed; }
};
class StubDroneCamera : public IDroneCamera {
public:
    GameObject* drone = nullptr;
    void SetDrone(GameObject* d) override { drone = d; }
};

// A parked helicopter 20 m to the hero's right with its boarding zone round it, and the
// gameplay hub's helicopter camera.
class HeroBoarding : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        heli = GameObject::Create("Heli");
        heli->transform()->SetPosition({20.0f, 0.0f, 0.0f});
        heliBody = heli->AddComponent<Rigidbody>();
        heliBody->SetMass(weapons::kParkedMass);
        // A kinematic body is not pulled down by gravity, so the helicopter stays where it is put
        // without any ground under it.
        heliBody->SetIsKinematic(true);
        GameObject::Create("Body", heli->transform());
        GameObject::Create("Rotor", heli->transform());
        exitPoint = GameObject::Create("ExitPoint", heli->transform());
        // In the helicopter's own space, so the exit point travels with it: (16, 0, 2) in the
        // world while parked at x 20, and (56, 0, 42) after the flight to (60, 0, 40).
        exitPoint->transform()->SetLocalPosition({-4.0f, 0.0f, 2.0f});
        exitPoint->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        GameObject* zone = GameObject::Create("Zone", heli->transform());
        zone->SetTag("Enter_Heli");
        auto* box = zone->AddComponent<BoxCollider>();
        // With the centre 2 m up, the zone covers x 17 to 23, y 0 to 4 and z -3 to 3. WalkTo({20,
        // 0, 0}) therefore lands inside it, and the origin is well outside.
        box->SetSize({6.0f, 4.0f, 6.0f});
        box->SetCenter({0.0f, 2.0f, 0.0f});
        box->SetIsTrigger(true);

        hub = GameObject::Create("GameManager");
        // Inactive before the manager is added, so the component does not wake by itself; that is
        // why ins is filled in by hand below.
        hub->SetActive(false);
        game = hub->AddComponent<Qorvan_GameManager>();
        Qorvan_GameManager::ins = game;
        game->Heli_Cam = GameObject::Create("Heli_Cam");
        droneCamera = game->Heli_Cam->AddComponent<StubDroneCamera>();
        heliButton = GameObject::Create("Heli_Throttle");
        buttons()->Heli_Buttons.emplace_back(heliButton);
        Frames(2);
    }
    // Moves the hero in one jump; the frames after it give the engine time to report entering or
    // leaving the zone.
    void WalkTo(Vector3 at) {
        hero->transform()->SetPosition(at);
        Frames(3);
    }
    bool BoardShown() const { return buttons()->Enter_Heli_Button->activeSelf(); }
    Enter_Heli* zone() const { return parts.boarding; }

    GameObject* heli = nullptr;
    Rigidbody* heliBody = nullptr;
    GameObject* exitPoint = nullptr;
    GameObject* hub = nullptr;
    GameObject* heliButton = nullptr;
    Qorvan_GameManager* game = nullptr;
    StubDroneCamera* droneCamera = nullptr;
};

TEST_F(HeroBoarding, TheZoneShowsTheBoardButtonOnlyAfterTheIntro) {
    // The order matters: the zone keeps its helicopter once it has one, so the pass that expects
    // nullptr must run before the intro counts as done.
    for (int introDone : {0, 1}) {
        SCOPED_TRACE(introDone);
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, introDone);
        WalkTo({20.0f, 0.0f, 0.0f});
        EXPECT_EQ(BoardShown(), introDone == 1);
        EXPECT_EQ(zone()->Heli.Get(), introDone == 1 ? heli : nullptr);
        WalkTo({0.0f, 0.0f, 0.0f});
        EXPECT_FALSE(BoardShown());
    }
    // The helicopter last approached stays remembered after walking away.
    EXPECT_EQ(zone()->Heli.Get(), heli);
    EXPECT_EQ(zone()->Heli_Exit_Point.Get(), exitPoint);
}

TEST_F(HeroBoarding, BoardingFliesTheHelicopterAndLeavingParksItAtTheExitPoint) {
    auto* flight = heli->AddComponent<StubFlight>();
    auto* rotors = heli->AddComponent<StubRotors>();
    auto* seat = heli->AddComponent<StubSeat>();
    // Both parts start disabled, so finding them enabled later proves that boarding did it.
    flight->SetEnabled(false);
    rotors->SetEnabled(false);
    WalkTo({20.0f, 0.0f, 0.0f});
    ASSERT_TRUE(BoardShown());

    buttons()->Enter_Heli_Function();
    EXPECT_FALSE(BoardShown());
    EXPECT_TRUE(buttons()->Exit_heli_Button->activeSelf());
    EXPECT_EQ(droneCamera->drone, heli);
    EXPECT_TRUE(flight->enabled());
    EXPECT_TRUE(rotors->enabled());
    EXPECT_FLOAT_EQ(heliBody->mass(), weapons::kFlyingMass);
    EXPECT_EQ(seat->placed, 1);
    for (int i = 0; i < HeroBuilder::kSlotCount; ++i) EXPECT_FALSE(Shown(i)) << "slot " << i;
    EXPECT_TRUE(heliButton->activeSelf());
    EXPECT_FALSE(TouchControls::IsJoystickVisible("WalkJoystick")) << "the walking stick would cover the flight pad";

    // The helicopter flies off and lands elsewhere; the player leaves it there.
    heli->transform()->SetPosition({60.0f, 0.0f, 40.0f});
    // Leaving takes both calls when made by hand; the test of the gameplay controller reaches the
    // same end through one press of the leave button.
    buttons()->Buttons_On();
    buttons()->Exit_Heli();
    EXPECT_FALSE(flight->enabled());
    EXPECT_FALSE(rotors->enabled());
    EXPECT_FLOAT_EQ(heliBody->mass(), weapons::kParkedMass);
    EXPECT_EQ(seat->removed, 1);
    // The exit point is read after the flight, so the hero must come out beside the landing place,
    // not where he boarded.
    EXPECT_LT(Vector3::Distance(hero->transform()->position(), exitPoint->transform()->position()), 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(hero->transform()->eulerAngles().y, 90.0f), 0.0f, 0.01f);
    EXPECT_FALSE(buttons()->Exit_heli_Button->activeSelf());
    EXPECT_FALSE(heliButton->activeSelf());
    EXPECT_TRUE(TouchControls::IsJoystickVisible("WalkJoystick"));
    for (int i = 0; i < HeroBuilder::kSlotCount; ++i) {
        // These three slots stay hidden after leaving, while the rest come back.
        const bool gunSlot = i == 10 || i == 15 || i == 16;
        EXPECT_EQ(Shown(i), !gunSlot) << "slot " << i;
    }
    // A few more frames show that no per-frame code raises the mass again or moves the parked
    // helicopter.
    Frames(5);
    EXPECT_FLOAT_EQ(heliBody->mass(), weapons::kParkedMass);
    EXPECT_EQ(heli->transform()->position(), Vector3(60.0f, 0.0f, 40.0f));
}

TEST_F(HeroBoarding, AHelicopterWithoutFlightPartsStillBoardsAndParks) {
    game->Heli_Cam->SetActive(false);
    Destroy(droneCamera);
    // Destroy takes effect later than the call, so a frame has to pass before boarding can find
    // the camera component gone.
    Frames(1);
    WalkTo({20.0f, 0.0f, 0.0f});
    buttons()->Enter_Heli_Function();
    EXPECT_FLOAT_EQ(heliBody->mass(), weapons::kFlyingMass);
    EXPECT_TRUE(heliButton->activeSelf());
    buttons()->Buttons_On();
    buttons()->Exit_Heli();
    EXPECT_FLOAT_EQ(heliBody->mass(), weapons::kParkedMass);
    EXPECT_LT(Vector3::Distance(hero->transform()->position(), exitPoint->transform()->position()), 1e-4f);
}

TEST_F(HeroBoarding, BoardAndLeaveButtonsGoThroughTheGameplayController) {
    // The other tests leave these two fields unset; here they are needed so that the hero and his
    // camera rig can be switched off and on again.
    game->Ground_Hero = hero;
    game->Ground_Cam = rig;
    game->Heli_Cam->SetActive(false);
    WalkTo({20.0f, 0.0f, 0.0f});
    // Goes through the button's own listeners, so the wiring is tested along with the function
    // behind it.
    buttons()->Enter_Heli_Button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_TRUE(game->Heli_Cam->activeSelf());
    EXPECT_FLOAT_EQ(heliBody->mass(), weapons::kFlyingMass);
    buttons()->Exit_heli_Button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(game->Heli_Cam->activeSelf());
    EXPECT_FLOAT_EQ(heliBody->mass(), weapons::kParkedMass);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(10));
}

TEST_F(HeroBoarding, ButtonSetsBySlot) {
    buttons()->Punch_Button_True();
    for (int i = 0; i < HeroBuilder::kSlotCount; ++i) EXPECT_EQ(Shown(i), i == 5 || i == 11) << "slot " << i;
    buttons()->Buttons_off();
    for (int i = 0; i < HeroBuilder::kSlotCount; ++i) EXPECT_FALSE(Shown(i)) << "slot " << i;
    // Valid slots run from 0 to kSlotCount - 1; one past the end and a negative index both give
    // nullptr instead of reading outside the list.
    EXPECT_EQ(buttons()->FireButton(HeroBuilder::kSlotCount), nullptr);
    EXPECT_EQ(buttons()->FireButton(-1), nullptr);
    // Charge counts show at start.
    EXPECT_EQ(buttons()->Counter_Txt->text(), "2");
    EXPECT_EQ(buttons()->Kick_Counter_Text->text(), "2");
    EXPECT_EQ(buttons()->Rock_Counter_Text->text(), "2");
}

}  // namespace
}  // namespace qv::test
