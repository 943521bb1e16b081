/*
 * Flies the fixture's helicopter through the same named buttons and axes that the controls use,
 * and checks its climb, descent, turning, forward flight, ceiling and landing. Most tests board
 * first, which turns the flight on and fills the seat, then hold a control for some seconds and
 * read the position, heading or velocity. Flight depends on both the script being enabled and the
 * seat being taken, and the later tests remove one or both to see the helicopter come down or stay
 * parked.
 */
#include <cmath>

#include "game/heli/DroneMovementScript.h"
#include "game/heli/HeliControls.h"
#include "tests/game/heli/HeliFixture.h"

namespace qv::test {
namespace {

class DroneMovement : public HeliFixture {};

// Three seconds of lift must gain more than 15 m; after release the height may drift by 2 m at
// most, and the altitude the script holds must agree with the real one.
TEST_F(DroneMovement, RisesWithLiftThenHoldsItsAltitude) {
    Board();
    const float start = heli->transform()->position().y;
    Hold(HeliControls::kUp, 3.0);
    const float raised = heli->transform()->position().y;
    EXPECT_GT(raised - start, 15.0f);
    // Let go: it holds where it is instead of dropping or drifting up.
    Seconds(4.0);
    EXPECT_NEAR(heli->transform()->position().y, raised, 2.0f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.5f);
    EXPECT_NEAR(flight->holdAltitude(), heli->transform()->position().y, 2.0f);
}

TEST_F(DroneMovement, DescendsWhileDescendIsHeldAndSettlesOnTheGround) {
    Board();
    Hold(HeliControls::kUp, 3.0);
    // Lets the climb settle, so that the drop is measured from a steady height.
    Seconds(3.0);
    const float high = heli->transform()->position().y;
    // Pressed by hand because Hold lets go before it returns, and the sinking speed has to be read
    // while the button is down.
    TouchControls::PressButton(std::string(HeliControls::kDown));
    Seconds(2.0);
    EXPECT_LT(heli->transform()->position().y, high - 8.0f);
    EXPECT_NEAR(body->velocity().y, -flight->descendSpeed, 0.5f);
    TouchControls::ReleaseButton(std::string(HeliControls::kDown));
    Hold(HeliControls::kDown, 6.0);
    EXPECT_NEAR(heli->transform()->position().y, 0.0f, 0.3f);
}

TEST_F(DroneMovement, TurnsLeftAndRightAboutTheVerticalAxis) {
    Board();
    Hold(HeliControls::kUp, 1.0);
    Hold(HeliControls::kRight, 1.0);
    const float right = Yaw();
    EXPECT_GT(right, 40.0f);
    Hold(HeliControls::kLeft, 2.0);
    // Twice as long to the left takes back the right turn and goes past it: from 45 degrees the
    // yaw must end below -35. Yaw wraps at 180 degrees, so the turns are kept short.
    EXPECT_LT(Yaw(), right - 80.0f);
    // Level again once the turn is over: the bank is only held while turning.
    Seconds(2.0);
    EXPECT_LT(Vector3::Angle(heli->transform()->up(), Vector3::Up()), 3.0f);
}

TEST_F(DroneMovement, FliesAlongItsHeadingTiltedIntoTheFlightAndStopsWhenLetGo) {
    Board();
    Hold(HeliControls::kUp, 1.0);
    TouchControls::PressButton(std::string(HeliControls::kForward));
    Seconds(1.0);
    // Nose down while it speeds up.
    EXPECT_LT(Vector3::Dot(heli->transform()->forward(), Vector3::Up()), -0.1f);
    Seconds(5.0);
    const Vector3 velocity = body->velocity();
    EXPECT_GT(velocity.z, 15.0f);
    // Only the horizontal speed is held to the limit, with 0.5 m/s to spare.
    EXPECT_LE(std::hypot(velocity.x, velocity.z), flight->maxForwardSpeed + 0.5f);
    EXPECT_NEAR(velocity.x, 0.0f, 0.5f);
    TouchControls::ReleaseButton(std::string(HeliControls::kForward));
    Seconds(6.0);
    EXPECT_LT(std::hypot(body->velocity().x, body->velocity().z), 1.0f);
    // The flight began at z = 0, so this is the whole distance covered, including the run-out
    // after release.
    EXPECT_GT(heli->transform()->position().z, 60.0f);

    const float z = heli->transform()->position().z;
    Hold(HeliControls::kBack, 2.0);
    EXPECT_LT(heli->transform()->position().z, z - 5.0f);
}

TEST_F(DroneMovement, TheGamepadStickFliesItToo) {
    Board();
    Hold(HeliControls::kUp, 1.0);
    TouchControls::SetAxis(std::string(HeliControls::kPitchAxis), 1.0f);
    TouchControls::SetAxis(std::string(HeliControls::kTurnAxis), -1.0f);
    Seconds(2.0);
    EXPECT_LT(Yaw(), -60.0f);
    // The heading keeps turning, so the speed is checked without regard to direction.
    EXPECT_GT(body->velocity().Magnitude(), 5.0f);
}

// Without Board the seat is empty as well, and the held buttons must not move the helicopter.
TEST_F(DroneMovement, DisabledItIgnoresTheControlsAndTheParkedHelicopterStaysPut) {
    const Vector3 parked = heli->transform()->position();
    TouchControls::PressButton(std::string(HeliControls::kUp));
    TouchControls::PressButton(std::string(HeliControls::kForward));
    Seconds(3.0);
    EXPECT_LT(Vector3::Distance(heli->transform()->position(), parked), 0.05f);
}

TEST_F(DroneMovement, LeftInTheAirItFallsLandsAndRestsWhereItLanded) {
    Board();
    Hold(HeliControls::kUp, 1.5);
    // Still held after Leave, so the fall also shows that the controls no longer count.
    TouchControls::PressButton(std::string(HeliControls::kForward));
    Leave();
    Seconds(6.0);
    const Vector3 landed = heli->transform()->position();
    EXPECT_NEAR(landed.y, 0.0f, 0.3f);
    EXPECT_LT(Vector3::Angle(heli->transform()->up(), Vector3::Up()), 5.0f);
    Seconds(5.0);
    EXPECT_LT(Vector3::Distance(heli->transform()->position(), landed), 0.05f);
    EXPECT_FLOAT_EQ(body->mass(), Helicopter::kParkedMass);
}

// Unlike Leave, emptying the seat alone keeps the script enabled and the mass at 10, so it must be
// the missing pilot that brings the helicopter down, even against held lift.
TEST_F(DroneMovement, WithNobodyAboardItComesDownAndStandsOnItsSkidsEvenWithItsFlightOn) {
    Board();
    Hold(HeliControls::kUp, 1.5);
    const float hover = heli->transform()->position().y;
    // Makes sure there is real height to lose before the seat empties.
    ASSERT_GT(hover, 8.0f);
    Seconds(3.0);
    EXPECT_NEAR(heli->transform()->position().y, hover, 2.0f) << "piloted, it holds its height";

    // The seat empties while the flight stays on and lift is held.
    seat->DestroyPlayerPrefab();
    TouchControls::PressButton(std::string(HeliControls::kUp));
    Seconds(6.0);
    TouchControls::ReleaseButton(std::string(HeliControls::kUp));
    EXPECT_TRUE(flight->enabled());
    EXPECT_NEAR(heli->transform()->position().y, 0.0f, 0.3f);
    EXPECT_LT(Vector3::Angle(heli->transform()->up(), Vector3::Up()), 5.0f);

    // Back aboard, it flies again.
    seat->PlayerPrefab();
    Hold(HeliControls::kUp, 1.0);
    EXPECT_GT(heli->transform()->position().y, 3.0f);
}

TEST_F(DroneMovement, StopsAtItsCeiling) {
    // More than 15 m in 3 s, as in the first test, would make over 40 m in 8 s, so the climb is
    // long enough to meet the ceiling. The band allows 1.5 m of overshoot, and its lower end shows
    // that the helicopter got close.
    flight->maxAltitude = 20.0f;
    Board();
    Hold(HeliControls::kUp, 8.0);
    EXPECT_LT(heli->transform()->position().y, 21.5f);
    EXPECT_GT(heli->transform()->position().y, 17.0f);
}

}  // namespace
}  // namespace qv::test
