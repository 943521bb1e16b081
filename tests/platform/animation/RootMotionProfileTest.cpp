/*
 * Checks how a root motion profile is sampled and integrated, without an engine or an animator.
 * Profile times are shares of a clip, and Integrate multiplies by the clip length in seconds to
 * get distance and turn.
 */
#include <gtest/gtest.h>

#include "platform/animation/RootMotionProfile.h"

namespace qv {
namespace {

TEST(AnimRootMotionProfile, KeyframesAreLinearAndHeldBeyondTheEnds) {
    RootMotionProfile p;
    p.AddKey(1.0f, {0.0f, 0.0f, 2.0f}, 30.0f);
    p.AddKey(0.0f, {0.0f, 0.0f, 0.0f}, 0.0f);  // out of order on purpose
    EXPECT_FLOAT_EQ(p.Sample(0.25f).velocity.z, 0.5f);
    EXPECT_FLOAT_EQ(p.Sample(0.25f).turnRate, 7.5f);
    EXPECT_FLOAT_EQ(p.Sample(-1.0f).velocity.z, 0.0f);
    EXPECT_FLOAT_EQ(p.Sample(2.0f).velocity.z, 2.0f);

    // The rate averages 15 degrees per second, and 2 s of that make 30.
    EXPECT_NEAR(p.Integrate(0.0f, 1.0f, 2.0f, false).yaw, 30.0f, 1e-3f) << "a turn ramping to 30 deg/s over 2 s";

    // A ramp from 0 to 2 m/s over a 1 s clip covers 1 m, however it is cut up.
    RootMotionProfile ramp;
    ramp.AddKey(0.0f, Vector3::Zero());
    ramp.AddKey(1.0f, {0.0f, 0.0f, 2.0f});
    EXPECT_NEAR(ramp.Integrate(0.0f, 1.0f, 1.0f, false).position.z, 1.0f, 1e-4f);
    float pieces = 0.0f;
    for (int i = 0; i < 60; ++i) pieces += ramp.Integrate(i / 60.0f, (i + 1) / 60.0f, 1.0f, false).position.z;
    EXPECT_NEAR(pieces, 1.0f, 1e-4f);
}

TEST(AnimRootMotionProfile, LoopsWrapTheProfileAndOneShotsStopAtTheirEnd) {
    RootMotionProfile p;
    p.SetFunction([](float t) { return RootMotionSample{{0.0f, 0.0f, t < 0.5f ? 1.0f : 3.0f}, 0.0f}; });
    const float length = 2.0f;
    // Each half of the clip lasts 1 s, so a loop covers 1 + 3 = 4 m.
    EXPECT_NEAR(p.Integrate(0.0f, 1.0f, length, true).position.z, 4.0f, 1e-3f);
    EXPECT_NEAR(p.Integrate(0.5f, 2.5f, length, true).position.z, 8.0f, 1e-3f) << "two loops, either way round";
    // Only 0.5 to 1.0 counts, which is 1 s at 3 m/s.
    EXPECT_NEAR(p.Integrate(0.5f, 2.5f, length, false).position.z, 3.0f, 1e-3f) << "nothing after the end";
    // A span wholly past the end of a one-shot yields no motion.
    EXPECT_EQ(p.Integrate(1.2f, 1.9f, length, false).position, Vector3::Zero());
    EXPECT_EQ(RootMotionProfile{}.Integrate(0.0f, 1.0f, length, true).position, Vector3::Zero());
}

}  // namespace
}  // namespace qv
