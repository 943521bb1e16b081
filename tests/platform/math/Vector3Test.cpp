/*
 * Checks the vector types against small worked examples: axis handedness at compile time, then
 * angles, length, projection, stepping and component access, and last a damped move run over many
 * frames. Inputs that have no direction, such as zero or nearly zero vectors, are included to pin
 * the value returned for them. Results that may carry rounding go through Approximately or
 * EXPECT_NEAR, the rest through EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

using qv::Vector2;
using qv::Vector3;
using qv::Vector4;

// These three products follow the cycle Right, Up, Forward and so fix the handedness that signed
// angles depend on. Being static assertions, they also require Cross and the comparison to stay
// constexpr.
static_assert(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());
static_assert(Vector3::Cross(Vector3::Up(), Vector3::Forward()) == Vector3::Right());
static_assert(Vector3::Cross(Vector3::Forward(), Vector3::Right()) == Vector3::Up());
static_assert(Vector3() == Vector3::Zero() && Vector2() == Vector2::Zero() && Vector4() == Vector4::Zero());

TEST(MathVector, AnglesAreDegreesAndSignedByAxis) {
    struct Case {
        Vector3 from;
        Vector3 to;
        Vector3 axis;
        float angle;
        float signedAngle;
    };
    // The sign is positive when the cross product of from and to points along axis: Forward to
    // Right about Up gives +90. Opposite vectors have a zero cross product and must give +180. The
    // last row is 1e-4 radians, or 0.0057296 degrees; its cosine rounds to 1 in float, so a plain
    // arccosine would give 0.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90, 90},
        {Vector3::Forward(), Vector3::Left(), Vector3::Up(), 90, -90},
        {Vector3::Forward(), {1, 0, 1}, Vector3::Up(), 45, 45},
        {Vector3::Forward(), Vector3::Back(), Vector3::Up(), 180, 180},
        {{3, 0, 0}, {6, 0, 0}, Vector3::Up(), 0, 0},
        {Vector3::Zero(), Vector3::Up(), Vector3::Up(), 0, 0},
        {Vector3::Up(), {0, 1, 1e-4f}, Vector3::Right(), 0.0057296f, 0.0057296f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-4f);
    }
    // In 2D a counter-clockwise turn is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-5f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Down()), -90.0f, 1e-5f);
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), {-1, -1}), 135.0f, 1e-4f);
}

TEST(MathVector, LengthProjectionAndStepping) {
    EXPECT_EQ(Vector3(3, 4, 0).Magnitude(), 5.0f);
    // A vector this short must come back as zero, not be scaled up to unit length.
    EXPECT_EQ(Vector3(0, 0, 5e-6f).Normalized(), Vector3::Zero());
    EXPECT_TRUE(Vector3::Approximately(Vector3(0, 3, 4).Normalized(), {0, 0.6f, 0.8f}));
    Vector4 v4{2, 0, 0, 0};
    v4.Normalize();
    EXPECT_EQ(v4, (Vector4{1, 0, 0, 0}));
    EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::Zero());

    // The normal need not be unit length: 2 * 5 / 25 = 0.4, and 0.4 * 5 removes the whole y of 2.
    // A zero normal leaves the vector as it was.
    EXPECT_TRUE(Vector3::Approximately(Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), {1, 0, 3}));
    EXPECT_EQ(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::Zero()), Vector3(1, 2, 3));
    EXPECT_TRUE(Vector3::Approximately(Vector3::Project({1, 2, 3}, {0, 0, 2}), {0, 0, 3}));
    EXPECT_TRUE(Vector3::Approximately(Vector3::Reflect({1, -1, 0}, Vector3::Up()), {1, 1, 0}));
    EXPECT_TRUE(Vector3::Approximately(Vector3::ClampMagnitude({0, 0, 10}, 2), {0, 0, 2}));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));

    EXPECT_TRUE(Vector3::Approximately(Vector3::MoveTowards(Vector3::Zero(), {10, 0, 0}, 3), {3, 0, 0}));
    // Only 1 unit is left and the step is 3, so the result is the target itself.
    EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, {10, 0, 0}, 3), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), {10, 0, 0}, 1.5f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero(), {10, 0, 0}, 1.5f), Vector3(15, 0, 0));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
    EXPECT_EQ(Vector3::Min({1, 5, -3}, {2, -1, 0}), Vector3(1, -1, -3));
    EXPECT_EQ(Vector3::Abs({-1, 2, -3}), Vector3(1, 2, 3));
    EXPECT_EQ(2.0f * Vector3(1, 2, 3) / 2.0f - -Vector3(1, 1, 1), Vector3(2, 3, 4));

    Vector3 v{1, 2, 3};
    v[2] = 7;
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_EQ(v.XZ(), Vector2(1, 7));
    EXPECT_EQ(Vector3::FromXZ({1, 7}, 2), Vector3(1, 2, 7));
    EXPECT_EQ(Vector4(v, 1).ToVector3(), v);
}

TEST(MathVector, SmoothDampReachesTargetWithinSpeedCap) {
    Vector3 current;
    Vector3 velocity;
    const Vector3 target{10, 0, -10};
    for (int frame = 0; frame < 60; ++frame) {
        // SmoothDamp takes velocity by reference and needs the same variable on each call to carry
        // the motion from frame to frame.
        current = Vector3::SmoothDamp(current, target, velocity, 0.1f, 3.0f, 1.0f / 60.0f);
    }
    // 60 frames make one second, so a cap of 3 units a second allows at most 3 of the 14.1 units
    // to the target. The 600 frames that follow leave ample time for the rest.
    EXPECT_LE(current.Magnitude(), 3.0f + 1e-3f);
    for (int frame = 0; frame < 600; ++frame) {
        current = Vector3::SmoothDamp(current, target, velocity, 0.1f, 3.0f, 1.0f / 60.0f);
    }
    EXPECT_TRUE(Vector3::Approximately(current, target, 1e-3f));
}
