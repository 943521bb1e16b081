/*
 * Flies a hero built by the shared fixture and checks how flight is switched on and off, how it
 * moves him, and what it does to his capsule, his camera and the behaviour manager. Input comes
 * from the stick, the touch button, bound keys or the pointer; frames or physics steps then run,
 * and the result is read from the body, the camera and the manager. Some tests call the toggle
 * directly, which also works on a hidden hero, while others press the button, which a foreign lock
 * can block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/BoundInput.h"
#include "tests/game/flying/FlyingHeroFixture.h"

namespace qv {
namespace {

using flying_test::FlyingHeroFixture;

class FlyBehaviourTest : public FlyingHeroFixture {};

TEST_F(FlyBehaviourTest, ToggleFlipsGravityAndHandsTheHeroToFlightAndBack) {
    BuildFlying();
    EXPECT_TRUE(flight->fly);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(manager->IsCurrentBehaviour(flight->behaviourCode));

    // Disturb the capsule and the camera first, so that the toggle has something to put back.
    // Direction 2 is the z axis (lying) and 1 is the y axis (upright).
    capsule->SetDirection(2);
    cam->SetTargetOffsets({0.0f, 3.0f, 0.0f}, {0.0f, 0.0f, -8.0f});
    Frames(60);
    // Proves the camera really moved to its new offset; otherwise the check for the defaults below
    // could pass without any reset.
    ASSERT_LT(rig->transform()->position().z, -7.5f);
    flight->FlyToggle();
    EXPECT_FALSE(flight->fly);
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(capsule->direction(), 1) << "the capsule stands upright";
    EXPECT_TRUE(manager->IsCurrentBehaviour(move->behaviourCode));
    Frames(60);
    // Measured from where the hero is now, because gravity is back and may have moved him.
    EXPECT_TRUE(Vector3::Approximately(rig->transform()->position(),
                                       hero->transform()->position() + Vector3(0.4f, 2.1f, -3.5f), 0.05f))
        << "the camera offsets went back to their defaults";
}

TEST_F(FlyBehaviourTest, ToggleWorksOnAHiddenHero) {
    // Never shown yet: nothing has woken.
    Build({0.0f, 10.0f, 0.0f}, false);
    flight->FlyToggle();
    EXPECT_TRUE(flight->fly);
    EXPECT_FALSE(body->useGravity());
    flight->FlyToggle();
    EXPECT_FALSE(flight->fly);
    EXPECT_TRUE(body->useGravity());

    // Shown, flown, then hidden (a landing) before the controller's toggle arrives.
    hero->SetActive(true);
    Frames(2);
    flight->FlyToggle();
    Frames(2);
    hero->SetActive(false);
    // The second toggle since he was shown, so it ends the flight; gravity and the current
    // behaviour must change at once, while he is still hidden.
    flight->FlyToggle();
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(manager->IsCurrentBehaviour(move->behaviourCode));
    // Showing him again must not bring back the flight that ended while he was hidden.
    hero->SetActive(true);
    Frames(2);
    EXPECT_FALSE(flight->fly);
    EXPECT_TRUE(manager->IsCurrentBehaviour(move->behaviourCode));
}

// The toggle comes before anything on the hero has woken, so the choice of flight has to survive
// the start-up that follows when he is shown.
TEST_F(FlyBehaviourTest, ToggleBeforeTheHeroWokeStillFliesWhenShown) {
    Build({0.0f, 10.0f, 0.0f}, false);
    flight->FlyToggle();
    hero->SetActive(true);
    Frames(30);
    EXPECT_TRUE(flight->fly);
    EXPECT_TRUE(manager->IsCurrentBehaviour(flight->behaviourCode));
    EXPECT_NEAR(hero->transform()->position().y, 10.0f, 0.01f) << "weightless, not walking on air";
}

// Flight goes off, then on, is kept on by the refused button, and goes off at the last press. The
// direct toggle works under a foreign lock but leaves that lock in place; a lock held by the
// walking behaviour is released, and 0 means that nothing holds one.
TEST_F(FlyBehaviourTest, ToggleReleasesOnlyTheDefaultBehavioursLock) {
    BuildFlying();
    manager->LockTempBehaviour(move->behaviourCode);
    flight->FlyToggle();
    EXPECT_EQ(manager->behaviourLocked, 0);

    const int other = GenericBehaviour::CodeOf("SwingBehaviour");
    manager->LockTempBehaviour(other);
    flight->FlyToggle();
    EXPECT_EQ(manager->behaviourLocked, other);
    EXPECT_TRUE(flight->fly);

    // The button is refused while another behaviour holds the lock.
    TouchControls::PressButton("Fly");
    Frames(1);
    // Let go for a frame, so that the later press counts as a new one.
    TouchControls::ReleaseButton("Fly");
    Frames(1);
    EXPECT_TRUE(flight->fly);
    manager->UnlockTempBehaviour(other);
    TouchControls::PressButton("Fly");
    Frames(1);
    EXPECT_FALSE(flight->fly);
}

TEST_F(FlyBehaviourTest, CentredStickHoversAndLevelsOutToTheLastDirection) {
    BuildFlying();
    Stick(1.0f, 0.0f);
    Frames(30);
    Stick(0.0f, 0.0f);
    // Time for the speed to die away before the resting position is taken.
    Frames(90);
    const float y = hero->transform()->position().y;
    const Vector3 x = hero->transform()->position();
    Frames(60);
    EXPECT_NEAR(hero->transform()->position().y, y, 0.01f) << "no gravity";
    EXPECT_LT(Vector3::Distance(hero->transform()->position(), x), 0.05f) << "no acceleration";
    EXPECT_LT(body->velocity().Magnitude(), 0.05f);
    EXPECT_EQ(capsule->direction(), 1);
    const Vector3 facing = hero->transform()->forward();
    EXPECT_GT(Vector3::Dot(facing, Vector3::Right()), 0.99f) << "faces where it last flew";
    EXPECT_GT(Vector3::Dot(hero->transform()->up(), Vector3::Up()), 0.99f);
}

// Reads the acceleration from the speed gained in one physics step: 500 * 0.02 = 10 m/s without
// the sprint key and 1000 * 0.02 = 20 m/s with it.
TEST_F(FlyBehaviourTest, AccelerationIsFlySpeedTimes125IgnoringMass) {
    struct Case {
        bool sprintKey;
        float expected;  // m/s gained in one 0.02 s step
    };
    for (const Case c : std::vector<Case>{{false, 500.0f * 0.02f}, {true, 1000.0f * 0.02f}}) {
        BoundInput keys;
        SCOPED_TRACE(c.sprintKey);
        Engine::Reset();
        BuildFlying({0.0f, 10.0f, 0.0f});
        // Drag would eat part of the gain, and a force divided by the mass of 250 would give far
        // less than expected, so both are set to show up any difference.
        flight->SetFlightDrag(0.0f);
        body->SetMass(250.0f);
        keys.Key("o", c.sprintKey);
        Stick(0.0f, 1.0f);
        Steps(1);  // the manager reads the stick
        const Vector3 before = body->velocity();
        Steps(1);
        const Vector3 gained = body->velocity() - before;
        EXPECT_NEAR(gained.z, c.expected, 0.01f);
        EXPECT_NEAR(gained.y, 0.0f, 1e-4f);
    }
}

TEST_F(FlyBehaviourTest, FlightFollowsTheCameraPitch) {
    BuildFlying();
    Steps(1);                                 // flight has set the camera's pitch limit
    Input::AddPointerDelta({0.0f, 2000.0f});  // far more than the limit
    Frames(1);
    EXPECT_NEAR(cam->angleV(), 60.0f, 1e-3f) << "pitch held at the flight limit";
    Stick(0.0f, 1.0f);
    const Vector3 start = hero->transform()->position();
    Frames(90);
    const Vector3 moved = hero->transform()->position() - start;
    EXPECT_GT(moved.y, 10.0f);
    // At a pitch of 60 degrees the climb is tan 60 = 1.73 m for each metre forward.
    EXPECT_NEAR(moved.y / moved.z, std::tan(60.0f * 3.14159265f / 180.0f), 0.05f);
    EXPECT_EQ(capsule->direction(), 2) << "lying along the flight";
    // A body fully in line with the climb has a forward y of sin 60 = 0.87.
    EXPECT_GT(hero->transform()->forward().y, 0.8f) << "the body points up the climb";
}

// The limit applies to each axis by its absolute value, not to the length of the stick vector:
// (0.2, 0.2) is 0.28 long and still leaves the capsule upright, while (0, -0.5) lays it down.
// Exactly 0.2 does not count as beyond.
TEST_F(FlyBehaviourTest, CapsuleLiesAlongForwardOnlyBeyondAFifthOfTheStick) {
    BuildFlying();
    struct Case {
        float h, v;
        int direction;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 1}, {0.15f, -0.15f, 1}, {0.2f, 0.2f, 1}, {0.3f, 0.0f, 2}, {0.0f, -0.5f, 2}, {-1.0f, 1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ", " << c.v);
        Stick(c.h, c.v);
        Steps(2);
        EXPECT_EQ(capsule->direction(), c.direction);
    }
}

TEST_F(FlyBehaviourTest, SprintWidensTheViewOnlyWithTheKeyAndTheStick) {
    BuildFlying();
    // Sprint is a control of the bindings file: here rebound from O to P.
    std::vector<std::string> errors;
    BoundInput keys(Bindings::FromText("key p button Sprint\n", errors));
    ASSERT_TRUE(errors.empty());
    keys.Key("p", true);
    Frames(2);
    EXPECT_FLOAT_EQ(cam->targetFOV(), 60.0f) << "stick centred: no sprint";
    Stick(0.0f, 1.0f);
    Frames(1);
    // The target jumps to 100 in a single frame; the camera's own field of view eases after it,
    // hence the 60 frames before that is read.
    EXPECT_FLOAT_EQ(cam->targetFOV(), 100.0f);
    Frames(60);
    EXPECT_GT(rig->GetComponent<Camera>()->fieldOfView(), 95.0f);
    keys.Key("p", false);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->targetFOV(), 60.0f) << "reset on the first frame without";
    EXPECT_FALSE(manager->changedFOV);
}

// Goes the whole way from flight to walking: the button ends the flight, the hero falls to the
// ground at y = 0, and the manager, the animator flags and the stick must then all belong to
// walking.
TEST_F(FlyBehaviourTest, FlyButtonOffDropsTheHeroWhoLandsAndWalks) {
    BuildFlying({0.0f, 8.0f, 0.0f});
    Stick(0.0f, 1.0f);
    Frames(20);
    Stick(0.0f, 0.0f);
    TouchControls::PressButton("Fly");
    Frames(1);
    TouchControls::ReleaseButton("Fly");
    EXPECT_FALSE(flight->fly);
    EXPECT_TRUE(body->useGravity());
    Frames(180);
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.05f);
    EXPECT_TRUE(manager->IsGrounded());
    EXPECT_TRUE(manager->GetAnim()->GetBool("Grounded"));
    EXPECT_FALSE(manager->GetAnim()->GetBool("Fly"));
    EXPECT_TRUE(manager->IsCurrentBehaviour(move->behaviourCode));
    EXPECT_GT(Vector3::Dot(hero->transform()->up(), Vector3::Up()), 0.99f);
    const float z = hero->transform()->position().z;
    Stick(0.0f, 1.0f);
    Frames(60);
    EXPECT_GT(hero->transform()->position().z - z, 3.0f) << "the walking behaviour moves the hero";
}

TEST_F(FlyBehaviourTest, AnOverrideStandsTheFlyingHeroUpright) {
    BuildFlying();
    Stick(0.0f, 1.0f);
    Frames(5);
    // The capsule has to be lying beforehand, or the check after the override would prove nothing.
    // No frame runs in between, so the override itself must stand it upright.
    ASSERT_EQ(capsule->direction(), 2);
    EXPECT_TRUE(manager->OverrideWithBehaviour(move));
    EXPECT_EQ(capsule->direction(), 1);
}

}  // namespace
}  // namespace qv
