/*
 * Takes the hero through reaching a car, getting in, riding and getting out. The tests place the
 * hero or the car by hand, let a few frames pass so that the change is noticed, then call
 * GetInVehicle and GetOutVehicle on the control and look at the result. What the ride switches off
 * (colliders, controls, the walking camera) has to come back as it was, so several tests compare
 * the state after the ride with the state before it.
 */
#include "game/combat/CombatScript.h"
#include "game/vehicles/DrivingControls.h"
#include "tests/game/vehicles/DrivingFixture.h"

namespace qv::test {
namespace {

using DriveVehicleTest = DrivingTest;

TEST_F(DriveVehicleTest, TheGetInButtonShowsOnlyWithinReachOfAUsableDoor) {
    struct Case {
        const char* what;
        Vector3 heroAt;
        bool wrecked;
        bool shown;
    };
    // The car stands at x = 2, so its handles are at x = 1 and x = 3, both at z = 0.4. The first
    // two spots are 1 m to the side of a handle. The boot spot is 3.8 m behind the handles, though
    // just 1.3 m from the bodywork, which ends at z = -2.1: being near the car is not enough.
    const Case cases[] = {
        {"beside the driver's door", {0.0f, 0.0f, 0.0f}, false, true},
        {"beside the other door", {4.0f, 0.0f, 0.0f}, false, true},
        {"at the boot", {2.0f, 0.0f, -3.4f}, false, false},
        {"across the street", {-6.0f, 0.0f, 0.0f}, false, false},
        {"beside a wreck", {0.0f, 0.0f, 0.0f}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The wreck case stands on the same spot as the first one and differs in the tags alone,
        // so the tag is what makes a door usable. It is set again in each round, whichever case
        // came before.
        for (GameObject* h : {car.handle, car.handle1}) h->SetTag(c.wrecked ? "Untagged" : "Vehicle");
        hero->transform()->SetPosition(c.heroAt);
        // Speed left over from the last case could carry him off the spot during the three frames.
        hero->GetComponent<Rigidbody>()->SetVelocity(Vector3::Zero());
        Frames(3);
        EXPECT_EQ(getIn->activeSelf(), c.shown);
        EXPECT_EQ(entry->VehicleInReach(), c.shown ? car.root : nullptr);
    }
}

TEST_F(DriveVehicleTest, TakingATrafficCarThrowsItsDriverOutAndMakesItThePlayers) {
    GameObject* taxi = TestCar::Build({0.0f, 0.0f, 8.0f}, VehicleStatus::AI).root;
    // With the parked car switched off, the taxi is the one car he can take. He stands at its
    // other door, whose handle is at (1, 1, 8.4).
    car.root->SetActive(false);
    hero->transform()->SetPosition({1.0f, 0.0f, 8.0f});
    Frames(3);
    auto* traffic = taxi->GetComponent<AIVehicle>();
    auto* parts = taxi->GetComponent<CarComponents>();
    // The flag must be set to begin with, or finding it cleared afterwards would prove nothing.
    ASSERT_TRUE(parts->driving);
    control->GetInVehicle();
    EXPECT_FALSE(parts->driving) << "clearing the flag ejects the driver";
    EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::Player);
    EXPECT_FALSE(traffic->AIActive);
    EXPECT_FALSE(getIn->activeSelf());

    control->GetOutVehicle();
    // The status goes from AI to Player to EmptyOff and does not return to AI.
    EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::EmptyOff) << "a driven car stops being traffic";
    EXPECT_FALSE(traffic->AIActive);
    Frames(3);
    EXPECT_TRUE(getIn->activeSelf()) << "the empty car can be taken again";
}

TEST_F(DriveVehicleTest, TheSeatedHeroIsHiddenAndRidesAlongOnTheSeat) {
    control->GetInVehicle();
    Frames(2);
    EXPECT_FALSE(HeroShown());
    for (const Collider* c : hero->GetComponentsInChildren<Collider>(true)) EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(parts.character->enabled());
    // Kinematic, and with his colliders off, he is neither pulled down by gravity nor pushed about
    // by the car round him.
    EXPECT_TRUE(hero->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(rig->activeSelf()) << "the walking camera is off";
    EXPECT_TRUE(drivingRig->activeSelf());
    EXPECT_EQ(drivingRig->GetComponent<VehicleCamera>()->target.Get(), car.root);

    // The seat is at (-0.4, 0.5, 0) in the car, so he should turn up at (29.6, 0.5, 12).
    car.root->transform()->SetPosition({30.0f, 0.0f, 12.0f});
    Frames(2);
    EXPECT_LT(Vector3::Distance(hero->transform()->position(), car.seat->transform()->position()), 1e-3f);
}

TEST_F(DriveVehicleTest, GettingOutStandsTheHeroOnTheGroundBesideTheDriversDoor) {
    // Some colliders may be off before the ride, so their states are listed one by one and
    // compared in the same order afterwards, instead of expecting them all to be on.
    std::vector<bool> collidersBefore;
    for (const Collider* c : hero->GetComponentsInChildren<Collider>(true)) collidersBefore.push_back(c->enabled());
    control->GetInVehicle();
    // Moved and turned a quarter, the car has its driver's handle at (20.4, 1, 11) and the other
    // at (20.4, 1, 9). A way out worked out along the world's axes would miss the door.
    car.root->transform()->SetPositionAndRotation({20.0f, 0.0f, 10.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Frames(10);
    control->GetOutVehicle();
    Frames(2);
    const Vector3 at = hero->transform()->position();
    const Vector3 door = car.handle->transform()->position();
    // Heights are left out: the handle is 1 m above the ground, which would use up the whole
    // limit.
    EXPECT_LT(Vector3::Distance({at.x, 0.0f, at.z}, {door.x, 0.0f, door.z}), 1.0f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f) << "on the ground";
    EXPECT_LT(Vector3::Distance(at, car.handle->transform()->position()),
              Vector3::Distance(at, car.handle1->transform()->position()))
        << "the driver's side";
    EXPECT_TRUE(HeroShown());
    std::vector<bool> collidersAfter;
    for (const Collider* c : hero->GetComponentsInChildren<Collider>(true)) collidersAfter.push_back(c->enabled());
    EXPECT_EQ(collidersAfter, collidersBefore);
    EXPECT_TRUE(parts.control->enabled());
    EXPECT_TRUE(parts.character->enabled());
    EXPECT_FALSE(hero->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(drivingRig->activeSelf());
    Frames(1);
    EXPECT_LT(Vector3::Distance(rig->transform()->position(), hero->transform()->position()), 0.2f)
        << "the walking view starts behind him, not back where he got in";
    // Half a minute is not needed; thirty frames give gravity time to show whether his body and
    // colliders hold him up again.
    Frames(30);
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.1f) << "still standing, not fallen through";
}

TEST_F(DriveVehicleTest, AWallAtTheDriversDoorSendsTheHeroOutOfTheOtherDoor) {
    control->GetInVehicle();
    // The wall goes up once he is seated, so that it bears on the way out and not on the way in.
    Block("Wall", {0.4f, 1.5f, 0.0f}, {0.4f, 3.0f, 8.0f}, kLayerCrawlerGround);
    Frames(3);
    control->GetOutVehicle();
    const Vector3 at = hero->transform()->position();
    // The bodywork reaches from x = 1.1 to x = 2.9, so anything beyond 2.9 is past the far side.
    // No frame runs after the call, so the call itself must have placed him.
    EXPECT_GT(at.x, 2.9f) << "out on the far side, at " << at.x;
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
}

TEST_F(DriveVehicleTest, SeatedTheOnFootControlsDontActAndTheButtonsWaitWithoutGuns) {
    control->GetInVehicle();
    ASSERT_TRUE(controller()->shootmode) << "getting in toggles gun mode on";
    Frames(2);
    for (int slot : {10, 15, 16}) EXPECT_FALSE(Shown(slot)) << slot;
    EXPECT_TRUE(Shown(3)) << "the ground set";
    for (const auto& gun : buttons()->guns) EXPECT_FALSE(gun->activeSelf());
    // Read before the jump is pressed, so the later check finds any change the press makes.
    const float scale = Time::timeScale();
    TouchControls::PressButton("Jump");
    TouchControls::SetAxis("Vertical", 1.0f);
    Frames(10);
    TouchControls::ReleaseButton("Jump");
    TouchControls::SetAxis("Vertical", 0.0f);
    EXPECT_EQ(Time::timeScale(), scale) << "no jump slow motion from the seat";
    EXPECT_FALSE(parts.control->m_Jump);
    // Had the stick moved him, ten frames would have taken him off the seat.
    EXPECT_LT(Vector3::Distance(hero->transform()->position(), car.seat->transform()->position()), 1e-3f);
}

TEST_F(DriveVehicleTest, HiddenPartsStayAsTheyWereAfterARide) {
    // Gear the hero does not wear stays off after the ride.
    Renderer* unworn = hero->GetComponentsInChildren<Renderer>(true).front();
    // Switching all the renderers back on when he gets out would wrongly show this one.
    unworn->SetEnabled(false);
    control->GetInVehicle();
    control->GetOutVehicle();
    EXPECT_FALSE(unworn->enabled());
}

TEST_F(DriveVehicleTest, TheControlsReachTheDrivingInputsOnlyWhileDriving) {
    hero->AddComponent<DrivingControls>();
    // Both buttons go down while he is on foot and stay down, so getting in must pick up a hold
    // that began earlier, without a new press.
    TouchControls::PressButton(std::string(DrivingControls::kAccelerate));
    TouchControls::PressButton(std::string(DrivingControls::kLeft));
    Frames(2);
    EXPECT_EQ(GameControl::accelFwd, 0.0f) << "on foot";
    control->GetInVehicle();
    Frames(2);
    EXPECT_EQ(GameControl::accelFwd, 1.0f);
    EXPECT_EQ(GameControl::steerAmount, -1.0f);
    TouchControls::ReleaseButton(std::string(DrivingControls::kAccelerate));
    TouchControls::PressButton(std::string(DrivingControls::kBrake));
    TouchControls::PressButton(std::string(DrivingControls::kHandBrake));
    TouchControls::SetAxis(std::string(DrivingControls::kSteer), 0.5f);
    Frames(2);
    EXPECT_EQ(GameControl::accelFwd, 0.0f);
    EXPECT_EQ(GameControl::accelBack, 1.0f);
    // The left button is still held: its -1 and the stick's 0.5 together give -0.5.
    EXPECT_EQ(GameControl::steerAmount, -0.5f);
    EXPECT_TRUE(GameControl::brake);
    control->GetOutVehicle();
    // Brake and hand brake are still pressed here; it is leaving the car that clears the inputs,
    // not letting go of the buttons.
    Frames(2);
    EXPECT_EQ(GameControl::accelBack, 0.0f) << "a held pedal lets go on getting out";
    EXPECT_FALSE(GameControl::brake);
}

}  // namespace
}  // namespace qv::test
