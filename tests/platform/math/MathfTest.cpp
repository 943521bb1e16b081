/*
 * Checks the scalar math helpers with tables of inputs and expected results: angles,
 * interpolation, wrapping, rounding, comparison and damped motion. Most cases sit at the edges,
 * such as half turns, negative input, a zero range, NaN and values too large for an int. Damped
 * motion is run over many frames, because each step depends on the velocity left by the one
 * before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

namespace Mathf = qv::Mathf;

TEST(MathMathf, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // The result lies above -180 and goes up to 180 inclusive, so a half turn is +180 in either
    // direction. From 350 to 10 the raw difference of -340 becomes 20, and from 0 to -181 it
    // becomes 179.
    const Case cases[] = {
        {0, 90, 90},   {0, 270, -90},  {10, 350, -20}, {350, 10, 20},  {0, 180, 180},
        {180, 0, 180}, {0, -180, 180}, {0, 540, 180},  {0, -181, 179}, {-720, 30, 30},
        {45, 45, 0},   {1e-6f, 0, 0},  {359, 1, 2},    {90, -90, 180}, {0, 179.5f, 179.5f},
    };
    for (const Case& c : cases) {
        const float d = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.expected, 1e-4f) << c.current << " -> " << c.target;
        EXPECT_GT(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
    // The result continues from the start angle and is not wrapped: 350 + 20 * 0.5 = 360. With t =
    // 3, t is clamped to 1, which gives 370.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 3.0f), 370.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The step of 50 covers the remaining 20 degrees, so the target comes back as it was given,
    // 10, and not as 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 50), 10.0f, 1e-4f);
}

TEST(MathMathf, InterpolationClampsT) {
    struct Case {
        float t;
        float lerp;
        float smooth;
        float inverse;
    };
    // from 0 to 10; inverse is InverseLerp(0, 10, t * 10).
    const Case cases[] = {
        {-1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f},   {0.25f, 2.5f, 1.5625f, 0.25f},
        {0.5f, 5.0f, 5.0f, 0.5f},  {1.0f, 10.0f, 10.0f, 1.0f}, {2.0f, 10.0f, 10.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, c.t), c.lerp) << "t " << c.t;
        // The curve is t * t * (3 - 2t). For t = 0.25 that is 0.0625 * 2.5 = 0.15625, or 1.5625 on
        // a range of 10.
        EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, c.t), c.smooth) << "t " << c.t;
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(0, 10, c.t * 10), c.inverse) << "t " << c.t;
    }
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10, 20, 0.75f), 18.4375f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    // The range is empty, so a plain formula would divide by zero; the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 5), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    // The step size is given as a positive number, and the direction comes from the target.
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
}

TEST(MathMathf, RepeatAndPingPongWrapNegatives) {
    struct Case {
        float t;
        float length;
        float repeat;
        float pingPong;
    };
    // Repeat stays non-negative for negative input, unlike fmod: -1 with length 3 gives 2.
    // PingPong has a period of twice the length: -1 wraps to 5 within 6, and 3 - |5 - 3| = 1.
    const Case cases[] = {
        {-1, 3, 2, 1}, {-3, 3, 0, 3},         {7, 3, 1, 1},  {-0.5f, 2, 1.5f, 0.5f},
        {0, 5, 0, 0},  {4.5f, 2, 0.5f, 0.5f}, {-7, 3, 2, 1}, {3, 2, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t << " mod " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t << " bounce " << c.length;
    }
    // 360 - 1e-9 cannot be held in a float and rounds to 360, so the result may equal the length.
    // Code that uses it as an index must allow for that.
    const float r = Mathf::Repeat(-1e-9f, 360.0f);
    EXPECT_GE(r, 0.0f);
    EXPECT_LE(r, 360.0f);
}

TEST(MathMathf, RoundingToInt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value;
        int round;
        int floor;
        int ceil;
        int truncate;
    };
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. Values beyond the int range
    // stop at its limits and NaN gives 0, where a plain cast would be undefined behaviour.
    const Case cases[] = {
        {2.5f, 3, 2, 3, 2},
        {-2.5f, -3, -3, -2, -2},
        {1.49f, 1, 1, 2, 1},
        {-0.5f, -1, -1, 0, 0},
        {-2.7f, -3, -3, -2, -2},
        {0.0f, 0, 0, 0, 0},
        {1e20f, std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max()},
        {-1e20f, std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
         std::numeric_limits<int>::min()},
        {nan, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
        EXPECT_EQ(Mathf::Truncate(c.value), c.truncate) << c.value;
    }
}

TEST(MathMathf, ApproximatelyAndSign) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // The tolerance grows with the values: a gap of 0.5 is close at a million, while 0.0001 is too
    // much at 1. Near zero it shrinks so far that 1e-30 does not count as equal to 0.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    // Zero counts as positive, so the result can be used as a factor without wiping out a value.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(MathMathf, SmoothDampSettlesWithoutOvershoot) {
    constexpr float kDt = 1.0f / 60.0f;
    for (const float target : {10.0f, -4.0f}) {
        float current = 0.0f;
        float velocity = 0.0f;
        float previous = current;
        for (int frame = 0; frame < 300; ++frame) {
            // The velocity is passed by reference and updated on each call. The caller must keep
            // one per value and pass it back unchanged, or the motion loses its smoothness.
            current = Mathf::SmoothDamp(current, target, velocity, 0.3f, Mathf::kInfinity, kDt);
            // Moves monotonically toward the target and never passes it.
            EXPECT_GE((current - previous) * Mathf::Sign(target), 0.0f) << "frame " << frame;
            EXPECT_LE(std::fabs(current), std::fabs(target)) << "frame " << frame;
            previous = current;
        }
        EXPECT_NEAR(current, target, 1e-3f);
    }

    float current = 0.0f;
    float velocity = 0.0f;
    // Sixty frames make one second, so a top speed of 2 allows at most 2 units although the target
    // is 100 away. The lower bound shows that the value still gets close to that speed.
    for (int frame = 0; frame < 60; ++frame) {
        current = Mathf::SmoothDamp(current, 100.0f, velocity, 0.1f, 2.0f, kDt);
    }
    EXPECT_LE(current, 2.0f + 1e-3f);
    EXPECT_GT(current, 1.5f);

    velocity = 1.0f;
    // A time step of zero must not divide by zero: the value stays put and the velocity is left
    // alone.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 10.0f, velocity, 0.3f, 10.0f, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 1.0f);

    float angle = 350.0f;
    float angleVelocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 10.0f, angleVelocity, 0.2f, Mathf::kInfinity, kDt);
    }
    // The angle climbs through 360 towards 370 instead of falling back to 10, so it has to be
    // compared as an angle and not as a plain number.
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-3f);
    EXPECT_GT(angle, 350.0f);
}
