/*
 * Exercises the driving models of the car and the bike through the same inputs the game uses: the
 * shared player controls and the traffic outputs stored on each vehicle. A test spawns a vehicle,
 * lets it settle, sets its status to choose who drives it, then holds inputs for a while and reads
 * speed, gear, steering or lean. The controls are global, so an input stays held until the test
 * changes it or the fixture resets it.
 */
#include <gtest/gtest.h>

#include "game/combat/DamageManager.h"
#include "game/traffic/CarComponents.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/VehicleControl.h"
#include "game/vehicles/VehicleLights.h"
#include "tests/game/vehicles/VehicleTestSupport.h"

namespace qv::test {
namespace {

/// Reads the body's ground speed in the same fixed step as the driving model beside it
/// (added after it, so it runs after it and before the physics step).
class SpeedProbe : public Component {
public:
    float groundSpeed = 0.0f;
    float written = 0.0f;
    void FixedUpdate() override {
        Vector3 v = GetComponent<Rigidbody>()->velocity();
        // Vertical motion is dropped so that suspension bounce does not count as ground speed.
        v.y = 0.0f;
        groundSpeed = v.Magnitude();
        // Both values are sampled in the same step, because a comparison made later from the test
        // could pair a new velocity with an older written speed.
        written = GetComponent<AIVehicle>()->vehicleSpeed;
    }
};

class VehicleDrivingTest : public VehicleTest {
protected:
    /// A parked car of the first look, settled on its wheels, handed to `status`.
    GameObject* Car(VehicleStatus status, Vector3 at = {0.0f, 0.3f, 0.0f}) {
        GameObject* car = Spawn(VehicleTemplates::ParkedCarTemplate(0, Color(0.8f, 0.1f, 0.1f)), at);
        // The car settles while still parked, so the drop from 0.3 m is over before anyone drives
        // it.
        Seconds(1.0);
        State(car)->vehicleStatus = status;
        return car;
    }
};

TEST_F(VehicleDrivingTest, SpeedReachesTheTrafficStateTimesTwoPointSeven) {
    GameObject* car = Car(VehicleStatus::Player);
    auto* probe = car->AddComponent<SpeedProbe>();
    GameControl::accelFwd = 1.0f;
    Seconds(3.0);
    ASSERT_GT(probe->groundSpeed, 5.0f);
    // The stored speed is metres per second times 2.7, so a body moving at 10 m/s should show 27.
    EXPECT_NEAR(probe->written, probe->groundSpeed * 2.7f, 0.01f);
    EXPECT_GT(State(car)->motorRPM, 900.0f);
    EXPECT_GE(State(car)->currentGear, 1);
    EXPECT_FALSE(State(car)->neutralGear);
}

TEST_F(VehicleDrivingTest, ATrafficCarDrivesOnTheTrafficOutputsAndIgnoresThePlayersPedals) {
    GameObject* traffic = Car(VehicleStatus::AI);
    // Standing 10 m to the side, the second car stays clear of the first while both are driven at
    // once.
    GameObject* player = Car(VehicleStatus::Player, {10.0f, 0.3f, 0.0f});
    GameControl::accelFwd = 0.0f;
    State(player)->AIAccel = 1.0f / 50.0f;  // a traffic output on a car the player drives: not used
    State(traffic)->AIAccel = 0.0f;
    GameControl::accelFwd = 1.0f;  // the player's pedal: not the traffic car's
    Seconds(2.0);
    // Each car is given an input on the channel it must ignore, so a mix-up would show as the
    // traffic car moving here.
    EXPECT_LT(ForwardSpeed(traffic), 0.3f);
    EXPECT_GT(ForwardSpeed(player), 3.0f);

    GameControl::accelFwd = 0.0f;
    State(traffic)->AIAccel = 1.0f / 50.0f;
    Seconds(3.0);
    EXPECT_GT(ForwardSpeed(traffic), 5.0f);
    // A default-constructed control supplies the speed limit, and the margin of 2 leaves room for
    // a slight overshoot. The limit is compared with vehicleSpeed, not with metres per second.
    EXPECT_LE(State(traffic)->vehicleSpeed, VehicleControl().carSetting.trafficSpeedLimit + 2.0f);
    // The traffic accelerator is still set at this point, so the brake has to win over it.
    State(traffic)->AIBrake = true;
    Seconds(4.0);
    EXPECT_LT(ForwardSpeed(traffic), 0.5f) << "the traffic brake stops it";
}

TEST_F(VehicleDrivingTest, ReversesFromAStandOnTheBackPedal) {
    GameObject* car = Car(VehicleStatus::Player);
    GameControl::accelBack = 1.0f;
    Seconds(2.0);
    EXPECT_LT(ForwardSpeed(car), -2.0f);
    // Reverse is gear -1, and forward speed is signed, so going backwards reads as negative.
    EXPECT_EQ(State(car)->currentGear, -1);
    EXPECT_LT(car->transform()->position().z, -1.0f);
}

TEST_F(VehicleDrivingTest, SteeringNarrowsWithSpeedAndTurnsTheWayAsked) {
    GameObject* car = Car(VehicleStatus::Player);
    auto* control = car->GetComponent<VehicleControl>();
    auto* vehicle = car->GetComponent<RaycastVehicle>();
    EXPECT_GT(control->SteerLimit(0.0f), control->SteerLimit(60.0f));
    EXPECT_GT(control->SteerLimit(60.0f), control->SteerLimit(120.0f));
    // Well past the speeds above, the limit no longer shrinks and rests at the high-speed angle.
    EXPECT_FLOAT_EQ(control->SteerLimit(300.0f), control->carSetting.highSpeedSteerAngle);

    GameControl::steerAmount = 1.0f;
    Seconds(0.5);
    // The standing angle is kept as the yardstick for the same full steering input at speed.
    const float atRest = vehicle->steering(0);
    EXPECT_NEAR(atRest, control->carSetting.maxSteerAngle, 0.5f);
    GameControl::steerAmount = 0.0f;
    GameControl::accelFwd = 1.0f;
    Seconds(6.0);
    GameControl::steerAmount = 1.0f;
    // A short hold is enough for the wheels to turn towards their narrower limit. If the standing
    // angle were 30 degrees, the reading here would have to stay under 18.
    Seconds(0.3);
    EXPECT_LT(vehicle->steering(0), atRest * 0.6f) << "at " << State(car)->vehicleSpeed;
    Seconds(1.0);
    EXPECT_GT(car->transform()->position().x, 1.0f) << "steering right turns to +x";
}

TEST_F(VehicleDrivingTest, TheHandBrakeStopsACarAtSpeed) {
    GameObject* car = Car(VehicleStatus::Player);
    GameControl::accelFwd = 1.0f;
    Seconds(4.0);
    ASSERT_GT(ForwardSpeed(car), 12.0f);
    GameControl::accelFwd = 0.0f;
    GameControl::brake = true;
    Seconds(6.0);
    // Total speed is used instead of forward speed, so a car still sliding sideways would fail.
    EXPECT_LT(Speed(car), 0.5f);
    EXPECT_GT(car->transform()->up().y, 0.95f) << "on its wheels";
}

TEST_F(VehicleDrivingTest, TheBikeLeansIntoATurnAndStandsUpAgain) {
    // Unlike the cars, the bike is spawned directly and settled here, since the helper above
    // builds only cars.
    GameObject* bike = Spawn(VehicleTemplates::ParkedBikeTemplate());
    auto* control = bike->GetComponent<BikeControl>();
    Seconds(1.5);
    EXPECT_NEAR(control->Lean(), 0.0f, 3.0f) << "parked, it stands";
    State(bike)->vehicleStatus = VehicleStatus::Player;
    GameControl::accelFwd = 1.0f;
    Seconds(3.0);
    ASSERT_GT(ForwardSpeed(bike), 8.0f);
    GameControl::steerAmount = 1.0f;
    float deepest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // The peak over 120 frames is kept, because the lean at any single frame may be on its way
        // in or out. Lean is positive to the right, matching positive steering.
        deepest = std::max(deepest, control->Lean());
    }
    EXPECT_GT(deepest, 5.0f) << "leans right into a right turn";
    EXPECT_GT(bike->transform()->position().x, 1.0f);
    GameControl::steerAmount = 0.0f;
    Seconds(3.0);
    // The throttle is still held here, so the bike has to straighten up while moving.
    EXPECT_NEAR(control->Lean(), 0.0f, 6.0f);
    EXPECT_GT(bike->transform()->up().y, 0.9f);
    EXPECT_EQ(bike->GetComponent<RaycastVehicle>()->GroundedWheels(), 2);
    GameControl::accelFwd = 0.0f;
    GameControl::brake = true;
    Seconds(5.0);
    EXPECT_LT(Speed(bike), 0.5f);
    // Balance must also hold at rest, where a two-wheeled body would otherwise tip over. The bound
    // of 0.9 allows about 26 degrees of tilt.
    EXPECT_GT(bike->transform()->up().y, 0.9f) << "still upright once stopped";
}

}  // namespace
}  // namespace qv::test
