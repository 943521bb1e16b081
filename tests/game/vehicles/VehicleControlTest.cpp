/*
 * Drives one parked car through a whole run on flat ground: settle, full throttle through the
 * gears, then the back pedal until it stops. The phases share the same car and depend on their
 * order, since braking is measured from the speed that the throttle phase built up.
 */
#include <gtest/gtest.h>

#include "game/vehicles/VehicleControl.h"
#include "tests/game/vehicles/VehicleTestSupport.h"

namespace qv::test {
namespace {

class VehicleControlTest : public VehicleTest {};

TEST_F(VehicleControlTest, ACarOnFlatGroundAcceleratesUpTheGearsAndStopsOnTheBrake) {
    GameObject* car = Spawn(VehicleTemplates::ParkedCarTemplate(0, Color(0.8f, 0.1f, 0.1f)));
    AIVehicle* state = State(car);
    Seconds(1.5);
    // Settled on its wheels, parked: all four touch, nothing moves, the engine is off.
    EXPECT_EQ(car->GetComponent<RaycastVehicle>()->GroundedWheels(), 4);
    EXPECT_LT(state->vehicleSpeed, 0.05f);
    EXPECT_NEAR(car->transform()->position().y, 0.0f, 0.1f);
    EXPECT_TRUE(state->neutralGear);
    EXPECT_EQ(state->motorRPM, 0.0f);

    state->vehicleStatus = VehicleStatus::Player;
    GameControl::accelFwd = 1.0f;
    int highestGear = 0;
    // Stepping single frames catches the highest gear reached, even if the gearbox shifts down
    // again before the end.
    for (int i = 0; i < 8 * 60; ++i) {
        Frames(1);
        highestGear = std::max(highestGear, state->currentGear);
    }
    // 20 m/s is 72 km/h.
    EXPECT_GT(ForwardSpeed(car), 20.0f) << "a car at full throttle for 8 s is well over 70 km/h";
    EXPECT_GE(highestGear, 3);
    EXPECT_NEAR(car->transform()->position().x, 0.0f, 1.0f) << "straight ahead";
    EXPECT_GT(car->transform()->position().z, 60.0f);

    GameControl::accelFwd = 0.0f;
    GameControl::accelBack = 1.0f;
    float lastSpeed = ForwardSpeed(car);
    int stoppedAfter = -1;
    // The loop stops at the first frame under 0.5 m/s, because holding the back pedal longer would
    // drive the car backwards. A result of -1 means it never got that slow within 600 frames.
    for (int i = 0; i < 10 * 60 && stoppedAfter < 0; ++i) {
        Frames(1);
        const float now = ForwardSpeed(car);
        if (now < 0.5f) stoppedAfter = i;
        lastSpeed = now;
    }
    ASSERT_GE(stoppedAfter, 0) << "still at " << lastSpeed << " m/s";
    EXPECT_LT(stoppedAfter, 6 * 60);
}

}  // namespace
}  // namespace qv::test
