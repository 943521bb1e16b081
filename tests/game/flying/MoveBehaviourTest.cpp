/*
 * Measures walking, jumping and ground detection by running the hero through frames and reading
 * where it ends up. The tests driven by a table reset the engine and build a new hero for each
 * row, so one row's position and speed do not leak into the next and the fixture's pointers are
 * fresh each time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/flying/FlyingHeroFixture.h"

namespace qv {
namespace {

using flying_test::FlyingHeroFixture;

class MoveBehaviourTest : public FlyingHeroFixture {};

TEST_F(MoveBehaviourTest, IsTheDefaultOnceStarted) {
    Build();
    Frames(2);
    EXPECT_EQ(manager->GetDefaultBehaviour(), move->behaviourCode);
    EXPECT_TRUE(manager->IsCurrentBehaviour(move->behaviourCode));
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(manager->IsGrounded());
}

TEST_F(MoveBehaviourTest, WalksAndRunsWhereTheCameraLooks) {
    struct Case {
        float stick;
        float minSpeed, maxSpeed;
    };
    // The limits are distances along x over the 60 measured frames: a stick at 0.3 has to cover
    // 1.0 to 1.4 m, a full push 5.7 to 6.2 m.
    const std::vector<Case> cases = {{0.3f, 1.0f, 1.4f}, {1.0f, 5.7f, 6.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stick);
        Engine::Reset();
        Build();
        Frames(2);
        Input::AddPointerDelta({600.0f, 0.0f});  // the camera turns to look along +x
        Frames(1);
        // Only the vertical axis is pushed, yet the hero must travel along +x, because the stick
        // is read relative to the camera.
        Stick(0.0f, c.stick);
        // Speeding up and turning happen before the start point is taken, so they do not shorten
        // the measured distance.
        Frames(30);
        const Vector3 start = hero->transform()->position();
        Frames(60);
        const Vector3 moved = hero->transform()->position() - start;
        EXPECT_GE(moved.x, c.minSpeed);
        EXPECT_LE(moved.x, c.maxSpeed);
        EXPECT_NEAR(moved.z, 0.0f, 0.05f);
        EXPECT_NEAR(moved.y, 0.0f, 0.02f);
        EXPECT_GT(Vector3::Dot(hero->transform()->forward(), Vector3::Right()), 0.98f) << "faces where it goes";
    }
}

TEST_F(MoveBehaviourTest, JumpsFromTheGroundOnly) {
    Build();
    Frames(2);
    TouchControls::PressButton("Jump");
    Frames(1);
    TouchControls::ReleaseButton("Jump");
    float top = 0.0f;
    bool leftGround = false;
    // The peak and the airborne moment are brief, so both are gathered frame by frame; the loop is
    // long enough to include the landing.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        top = std::max(top, hero->transform()->position().y);
        leftGround = leftGround || !manager->GetAnim()->GetBool("Grounded");
    }
    EXPECT_NEAR(top, move->jumpHeight, 0.1f);
    EXPECT_TRUE(leftGround);
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.05f) << "landed again";

    // A press in mid-air does nothing.
    hero->transform()->SetPosition({0.0f, 6.0f, 0.0f});
    // The hero is already falling when the button goes down, so a velocity that is still negative
    // afterwards shows the press gave no lift.
    Frames(3);
    TouchControls::PressButton("Jump");
    Frames(1);
    EXPECT_LT(body->velocity().y, 0.0f);
}

TEST_F(MoveBehaviourTest, GroundIsSolidAndJustBelowTheFeet) {
    struct Case {
        const char* what;
        float boxTop;  // metres below the feet
        bool trigger;
        bool grounded;
    };
    const std::vector<Case> cases = {
        {"standing on a ledge", 0.0f, false, true},
        {"a hand's width above it", 0.15f, false, true},
        {"half a metre above it", 0.5f, false, false},
        {"inside a mission marker", 0.0f, true, false},
    };
    // The first and last rows have the same geometry and differ only in the trigger flag, so that
    // flag alone decides between ground and no ground.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Build({0.0f, 20.0f, 0.0f});
        // The box is 1 m tall, so its centre lies 0.5 m under its top. For 0.15 the centre is at
        // 19.35 and the top at 19.85, 15 cm below feet at 20.
        GameObject* ledge = Box("Ledge", {0.0f, 20.0f - c.boxTop - 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
        ledge->GetComponent<BoxCollider>()->SetIsTrigger(c.trigger);
        // Keeps the hero hanging at 20 m; otherwise it would fall and close the gap being tested.
        body->SetIsKinematic(true);
        Frames(2);
        EXPECT_EQ(manager->IsGrounded(), c.grounded);
    }
}

}  // namespace
}  // namespace qv
