/*
 * Samples Easing::Evaluate at chosen progress values and compares the results with known figures.
 * Both ends are checked for the whole enum, a table then checks points in between, and the last
 * test feeds in progress below 0, above 1 and not a number. Easing::Name only labels failures, and
 * no state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/tween/Ease.h"

namespace qv {
namespace {

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The cast reaches every curve only while the enumerators run from 0 to kEaseCount - 1 without
    // gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-6f) << Easing::Name(e);
        EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-6f) << Easing::Name(e);
    }
}

TEST(TweenEase, ExponentialEndsAreExact) {
    // The bare power never reaches its end: 2^(10(0-1)) is 1/1024, not 0. A tween has to land on
    // its target, so both ends must be exact.
    EXPECT_EQ(Easing::Evaluate(Ease::InExpo, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::InExpo, 1.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::OutExpo, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::OutExpo, 1.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::InOutExpo, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(Ease::InOutExpo, 1.0f), 1.0f);
}

TEST(TweenEase, CurvesPassThroughTheirKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // An out curve mirrors its in curve, Out(t) = 1 - In(1 - t): InBounce at 0.5 is 1 - 0.765625 =
    // 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        // 2^(10(t-1)): slow at first, fast at the end.
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InExpo, 0.9f, 0.5f},
        {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        // Back dips below 0 going in and overshoots 1 coming out.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        // Every in-out curve is half way at half time.
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutQuart, 0.5f, 0.5f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Easing::Name(c.ease) << " at " << c.t;
    }
}

TEST(TweenEase, ProgressOutsideTheTweenIsClamped) {
    EXPECT_EQ(Easing::Evaluate(Ease::OutBack, -0.5f), 0.0f);
    // Compared with the curve's own end, which is only held to within 1e-6 of 1.
    EXPECT_EQ(Easing::Evaluate(Ease::InBack, 2.0f), Easing::Evaluate(Ease::InBack, 1.0f));
    // NaN fails every ordered comparison, so a plain range check would let it through; it has to
    // count as progress 0.
    EXPECT_EQ(Easing::Evaluate(Ease::OutQuad, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
}  // namespace qv
