#pragma once
#include <string>

#include "platform/math/Vector3.h"

namespace qv {

/// How a shake's strength runs over its length, before the fades.
enum class ShakeShape {
    Bump,       ///< rises from nothing to full at the middle and falls back (a landing, a heavy step)
    Explosion,  ///< full at once, then dies away (a blast, a blow landing)
    Constant,   ///< full for as long as it lasts (use the fades to soften it)
    Rumble,     ///< full for as long as it lasts, swelling and ebbing slowly (an engine, a quake)
};

/// A camera shake as designed in the scene: how far and how fast the camera
/// jitters, for how long, and how its strength rises and falls.
struct ShakePreset {
    /// metres of jitter along the camera's own right, up and forward axes
    Vector3 positionStrength{0.1f, 0.1f, 0.0f};
    /// degrees of jitter in pitch, yaw and roll
    Vector3 rotationStrength{1.0f, 1.0f, 1.0f};
    /// seconds the shake lasts, fades included
    float duration = 0.5f;
    /// jitters per second (Hz)
    float frequency = 20.0f;
    ShakeShape shape = ShakeShape::Explosion;
    /// seconds at the start over which the strength ramps up from 0
    float fadeIn = 0.0f;
    /// seconds at the end over which the strength ramps down to 0
    float fadeOut = 0.0f;

    /// What is wrong with the preset for playing it, or empty when it can play.
    std::string Problem() const;
};

}  // namespace qv
