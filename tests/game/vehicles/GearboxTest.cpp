/*
 * Tests the gearbox and the reading of the driving inputs by themselves, with no scene. The
 * gearbox is stepped by hand at a given pedal and speed; its force is never fed back into the
 * speed, so a test decides exactly how fast the car goes. The inputs come from one of two places,
 * the traffic car's own fields or the player's static controls, and the vehicle's status decides
 * which. Those statics are shared between tests and are cleared after each input test.
 */
#include <gtest/gtest.h>

#include "game/traffic/AIVehicle.h"
#include "game/vehicles/DriveInput.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/Gearbox.h"

namespace qv::test {
namespace {

// A step of 0.02 s makes about 50 steps in a second of holding.
constexpr float kStep = 0.02f;
constexpr float kRadius = 0.38f;

/// Runs the gearbox for `seconds` at a pedal and speed, returning the gear it ends in.
int Hold(Gearbox& box, float pedal, float speed, float seconds = 1.0f, bool engineOn = true) {
    // Speed stays fixed for the whole hold, so the gear returned is the one the box settles in for
    // that speed, provided the hold outlasts a gear change.
    for (float t = 0.0f; t < seconds; t += kStep) box.Step(kStep, pedal, speed, kRadius, engineOn);
    return box.currentGear();
}

TEST(GearboxTest, PicksItsGearFromThePedalAndTheMotion) {
    struct Case {
        const char* what;
        float pedal;
        float speed;
        int expected;
    };
    const Case cases[] = {
        {"standing, no pedal: neutral", 0.0f, 0.0f, 0},
        {"standing, forward pedal: first", 1.0f, 0.0f, 1},
        {"standing, reverse pedal: reverse", -1.0f, 0.0f, -1},
        {"rolling back, forward pedal: stays in reverse (a brake)", 1.0f, -5.0f, -1},
    };
    for (const Case& c : cases) {
        // A fresh box for each case, as the gear depends on what went before.
        Gearbox box;
        // The rolling case expects the box to stay in reverse, so it must be put there first, by
        // holding the reverse pedal while standing.
        if (c.speed < 0.0f) Hold(box, -1.0f, 0.0f);
        EXPECT_EQ(Hold(box, c.pedal, c.speed), c.expected) << c.what;
    }
    Gearbox rolling;
    Hold(rolling, 1.0f, 0.0f);
    EXPECT_EQ(Hold(rolling, -1.0f, 12.0f), rolling.currentGear()) << "reverse pedal at speed brakes, no reverse";
    // Above 0 rules out both reverse (-1) and neutral (0).
    EXPECT_GT(rolling.currentGear(), 0);
}

TEST(GearboxTest, ChangesUpAsTheCarGathersSpeedAndDownAsItSlows) {
    Gearbox box;
    int gear = Hold(box, 1.0f, 0.0f);
    ASSERT_EQ(gear, 1);
    std::vector<int> up;
    // Speed climbs from 0 to 74.5 in steps of 0.5, held for 0.3 s each, which leaves time for a
    // change to finish before the next step.
    for (float speed = 0.0f; speed < 75.0f; speed += 0.5f) {
        gear = Hold(box, 1.0f, speed, 0.3f);
        EXPECT_LE(box.rpm(), box.setting().maxRPM);
        EXPECT_GE(box.rpm(), box.setting().idleRPM);
        // A gear is noted when it differs from the last one noted, so 1, 1, 2, 2, 3 becomes 1, 2,
        // 3. Hunting between two gears would add entries and fail the size check below.
        if (up.empty() || up.back() != gear) up.push_back(gear);
    }
    EXPECT_EQ(up.size(), box.setting().gears.size()) << "every gear in turn";
    for (std::size_t i = 1; i < up.size(); ++i) EXPECT_EQ(up[i], up[i - 1] + 1) << "one gear at a time";
    EXPECT_EQ(gear, box.gearCount());

    for (float speed = 75.0f; speed > 2.0f; speed -= 0.5f) gear = Hold(box, 0.3f, speed, 0.3f);
    EXPECT_EQ(gear, 1) << "back down to first when nearly stopped";
    EXPECT_EQ(Hold(box, 0.0f, 0.0f), 0) << "neutral once it stands with no pedal";
    // Neutral with the engine on idles; the rpm drops to 0 only when the engine is off, as the
    // next test shows.
    EXPECT_FLOAT_EQ(box.rpm(), box.setting().idleRPM);
}

TEST(GearboxTest, DrivesWithTheTorqueCurveAndNotWhileChangingOrOff) {
    Gearbox box;
    const EngineSetting& s = box.setting();
    EXPECT_FLOAT_EQ(box.TorqueAt(s.peakTorqueRPM), s.peakTorque);
    // The curve peaks between the two ends of the range, so idle and top rpm both give less.
    EXPECT_LT(box.TorqueAt(s.idleRPM), s.peakTorque);
    EXPECT_LT(box.TorqueAt(s.maxRPM), s.peakTorque);

    EXPECT_EQ(box.DriveForce(1.0f, kRadius), 0.0f) << "neutral drives nothing";
    Hold(box, 1.0f, 0.0f);
    const float first = box.DriveForce(1.0f, kRadius);
    EXPECT_GT(first, 0.0f);
    // Force follows the pedal in proportion: half the pedal, half the force.
    EXPECT_NEAR(box.DriveForce(0.5f, kRadius), first * 0.5f, 1e-3f);
    // Just past the change-up point: the clutch is out for the shift.
    box.Step(kStep, 1.0f, 17.0f, kRadius, true);
    ASSERT_TRUE(box.shifting());
    EXPECT_EQ(box.DriveForce(1.0f, kRadius), 0.0f);

    Gearbox reverse;
    Hold(reverse, -1.0f, 0.0f);
    EXPECT_LT(reverse.DriveForce(-1.0f, kRadius), 0.0f);

    // The forward pedal and a speed of 10 would otherwise keep a gear in, so neutral here comes
    // from the engine being off.
    Hold(box, 1.0f, 10.0f, 1.0f, false);
    EXPECT_TRUE(box.neutral()) << "engine off";
    EXPECT_EQ(box.rpm(), 0.0f);
}

class DriveInputTest : public ::testing::Test {
protected:
    // Without this, a steering value of -9 or a held brake would be carried over into the next
    // test that reads the controls.
    void TearDown() override {
        GameControl::accelFwd = GameControl::accelBack = GameControl::steerAmount = 0.0f;
        GameControl::brake = GameControl::shift = false;
    }
};

TEST_F(DriveInputTest, TrafficOutputsCountOnlyWhileAIAndTheControlsOnlyWhilePlayer) {
    AIVehicle traffic;
    // Both sources are filled in at once with different values, so a reading that mixed them would
    // show. Traffic throttle is scaled by 50: 1/50 becomes 1, and -1/100 below becomes -0.5.
    traffic.AIAccel = 1.0f / 50.0f;
    traffic.AISteer = -0.5f;
    traffic.AIBrake = true;
    GameControl::accelFwd = 0.8f;
    GameControl::accelBack = 0.2f;
    GameControl::steerAmount = 0.7f;
    GameControl::brake = true;
    GameControl::shift = true;

    traffic.vehicleStatus = VehicleStatus::AI;
    DriveInput ai = DriveInput::For(&traffic);
    EXPECT_FLOAT_EQ(ai.throttle, 1.0f) << "the traffic cruise value is a full pedal";
    EXPECT_FLOAT_EQ(ai.steer, -0.5f);
    EXPECT_TRUE(ai.footBrake);
    EXPECT_FALSE(ai.handBrake) << "the player's hand brake is not the traffic car's";
    EXPECT_FALSE(ai.boost);
    EXPECT_TRUE(ai.traffic);
    traffic.AIAccel = -1.0f / 100.0f;
    EXPECT_FLOAT_EQ(DriveInput::For(&traffic).throttle, -0.5f) << "the traffic reverse value";

    traffic.vehicleStatus = VehicleStatus::Player;
    DriveInput player = DriveInput::For(&traffic);
    // Forward and reverse pedals are subtracted: 0.8 - 0.2 = 0.6.
    EXPECT_FLOAT_EQ(player.throttle, 0.6f);
    EXPECT_FLOAT_EQ(player.steer, 0.7f);
    EXPECT_FALSE(player.footBrake) << "the traffic car's brake is not the player's";
    EXPECT_TRUE(player.handBrake);
    EXPECT_TRUE(player.boost);
    EXPECT_FALSE(player.traffic);

    // Both empty states ignore the inputs still set above and differ in whether the engine runs.
    for (VehicleStatus empty : {VehicleStatus::EmptyOff, VehicleStatus::EmptyOn}) {
        traffic.vehicleStatus = empty;
        DriveInput parked = DriveInput::For(&traffic);
        EXPECT_TRUE(parked.parked);
        EXPECT_EQ(parked.throttle, 0.0f);
        EXPECT_EQ(parked.steer, 0.0f);
        EXPECT_EQ(parked.engineOn, empty == VehicleStatus::EmptyOn);
    }
    EXPECT_TRUE(DriveInput::For(nullptr).parked);
}

TEST_F(DriveInputTest, ValuesOutOfRangeAreClampedAndNonNumbersReadAsRest) {
    AIVehicle traffic;
    traffic.vehicleStatus = VehicleStatus::AI;
    traffic.AIAccel = 7.0f;
    // NaN compares false with everything, so a clamp made of comparisons alone could let it
    // through.
    traffic.AISteer = std::numeric_limits<float>::quiet_NaN();
    DriveInput in = DriveInput::For(&traffic);
    EXPECT_FLOAT_EQ(in.throttle, 1.0f);
    EXPECT_EQ(in.steer, 0.0f);
    traffic.vehicleStatus = VehicleStatus::Player;
    GameControl::steerAmount = -9.0f;
    GameControl::accelFwd = std::numeric_limits<float>::infinity();
    in = DriveInput::For(&traffic);
    EXPECT_FLOAT_EQ(in.steer, -1.0f);
    // Infinity is not clamped to a full pedal, as 7 was above; like NaN it counts as no input at
    // all.
    EXPECT_EQ(in.throttle, 0.0f);
}

}  // namespace
}  // namespace qv::test
