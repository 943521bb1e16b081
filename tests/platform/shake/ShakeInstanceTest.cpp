/*
 * Checks the arithmetic of a single shake without an engine or camera. Strength gives the envelope
 * of a preset at a moment in time, and a ShakeInstance multiplies that envelope, its scale and
 * noise into position and turn offsets as Advance moves it along.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/shake/ShakeInstance.h"

namespace qv {
namespace {

TEST(ShakeEnvelope, ShapesRiseAndFallAsNamed) {
    struct Case {
        ShakeShape shape;
        float fadeIn;
        float fadeOut;
        double at;
        float expected;
    };
    // Presets of 2 s.
    const Case cases[] = {
        {ShakeShape::Bump, 0, 0, 0.0, 0.0f},
        {ShakeShape::Bump, 0, 0, 1.0, 1.0f},
        {ShakeShape::Bump, 0, 0, 1.5, 0.70710678f},
        {ShakeShape::Explosion, 0, 0, 0.0, 1.0f},
        {ShakeShape::Explosion, 0, 0, 1.0, 0.25f},
        {ShakeShape::Explosion, 0, 0, 1.9, 0.0025f},
        {ShakeShape::Constant, 0, 0, 0.0, 1.0f},
        {ShakeShape::Constant, 0, 0, 1.99, 1.0f},
        {ShakeShape::Constant, 0.4f, 0, 0.1, 0.25f},
        {ShakeShape::Constant, 0, 0.5f, 1.75, 0.5f},
        {ShakeShape::Explosion, 0, 0.5f, 1.75, 0.015625f * 0.5f},
        {ShakeShape::Rumble, 0, 0, 1.0, 1.0f},
        // Before it starts and once it is over there is nothing.
        {ShakeShape::Constant, 0, 0, -0.1, 0.0f},
        {ShakeShape::Constant, 0, 0, 2.0, 0.0f},
        {ShakeShape::Explosion, 0, 0, 2.5, 0.0f},
    };
    for (const Case& c : cases) {
        ShakePreset p;
        p.duration = 2.0f;
        p.shape = c.shape;
        p.fadeIn = c.fadeIn;
        p.fadeOut = c.fadeOut;
        EXPECT_NEAR(ShakeInstance::Strength(p, c.at), c.expected, 1e-5f)
            << "shape " << static_cast<int>(c.shape) << " at " << c.at;
    }
}

TEST(ShakeEnvelope, OffsetsStayWithinTheStrengthsAndFollowTheEnvelope) {
    ShakePreset p;
    p.positionStrength = {0.2f, 0.1f, 0.0f};
    p.rotationStrength = {3.0f, 0.0f, 1.0f};
    p.shape = ShakeShape::Rumble;
    p.duration = 4.0f;
    RandomStream noise(7);
    // The 0.5 scale halves the limits: 0.2 becomes 0.1 for x, and a turn of 3 becomes 1.5.
    ShakeInstance s(p, 0.5f, noise);
    float maxX = 0.0f;
    for (int i = 0; i < 240; ++i) {
        const Vector3 pos = s.PositionOffset();
        const Vector3 rot = s.RotationOffset();
        EXPECT_LE(std::abs(pos.x), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(pos.y), 0.05f + 1e-6f);
        // An axis with no strength has to stay at exactly zero.
        EXPECT_EQ(pos.z, 0.0f);
        EXPECT_LE(std::abs(rot.x), 1.5f + 1e-6f);
        EXPECT_EQ(rot.y, 0.0f);
        // A rumble never drops below its low swell while it lasts.
        EXPECT_GE(s.Envelope(), 0.6f - 1e-6f);
        maxX = std::max(maxX, std::abs(pos.x));
        // Advancing after the checks puts the last sample at 239 / 60 s, just inside the 4 s
        // duration.
        s.Advance(1.0 / 60.0);
    }
    // Offsets stuck at zero would satisfy all the limits above, so this asks for real movement.
    EXPECT_GT(maxX, 0.03f);
    // 240 steps of 1 / 60 may add up to slightly less than 4 s, so a full extra second makes the
    // end certain.
    s.Advance(1.0);
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(s.PositionOffset(), Vector3::Zero());
}

}  // namespace
}  // namespace qv
