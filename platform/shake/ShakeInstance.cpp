/*
 * Turns elapsed time into camera offsets: an envelope of shape, fades and swell, multiplied by a
 * sum of three sines for each axis. The constructor draws the sine phases once and nothing random
 * happens after that, so asking twice at the same time gives the same offset. Time moves on only
 * through Advance.
 */
#include "platform/shake/ShakeInstance.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace qv {
namespace {

constexpr float kTwoPi = 2.0f * Mathf::kPi;
// Frequency ratios that never line up, so the sum does not repeat visibly.
constexpr float kWaveRatio[] = {1.0f, 2.137f, 3.771f};
constexpr float kWaveWeight[] = {1.0f, 0.5f, 0.25f};
// Must stay the sum of kWaveWeight (1 + 0.5 + 0.25), because dividing by it keeps Noise within
// -1..1.
constexpr float kWeightSum = 1.75f;
// A rumble's strength swells between these, a full swell every eight jitters.
constexpr float kSwellLow = 0.6f;
constexpr float kSwellRatio = 0.125f;

}  // namespace

ShakeInstance::ShakeInstance(const ShakePreset& preset, float strengthScale, RandomStream& noise)
    : m_preset(preset), m_strengthScale(strengthScale) {
    // The order of these draws is part of the result: changing it makes a seeded shaker move
    // differently.
    for (auto& channel : m_phases) {
        for (float& phase : channel) phase = noise.Range(0.0f, kTwoPi);
    }
    m_swellPhase = noise.Range(0.0f, kTwoPi);
}

float ShakeInstance::Strength(const ShakePreset& preset, double seconds) {
    // The negated comparison also gives 0 for a NaN time, and a duration of 0 never reaches the
    // division below.
    if (seconds < 0.0 || !(seconds < preset.duration)) return 0.0f;
    const float t = static_cast<float>(seconds);
    const float u = t / preset.duration;
    float s = 1.0f;
    switch (preset.shape) {
        case ShakeShape::Bump: s = std::sin(Mathf::kPi * u); break;
        case ShakeShape::Explosion: s = (1.0f - u) * (1.0f - u); break;
        case ShakeShape::Constant:
        case ShakeShape::Rumble: s = 1.0f; break;
    }
    if (preset.fadeIn > 0.0f) s *= Mathf::Clamp01(t / preset.fadeIn);
    // With duration 0.5 and fadeOut 0.2, t = 0.4 gives 0.1 / 0.2, half strength.
    if (preset.fadeOut > 0.0f) s *= Mathf::Clamp01((preset.duration - t) / preset.fadeOut);
    return s;
}

float ShakeInstance::Envelope() const {
    float s = Strength(m_preset, m_time);
    if (m_preset.shape == ShakeShape::Rumble) {
        const float swell =
            0.5f +
            0.5f * std::sin(kTwoPi * m_preset.frequency * kSwellRatio * static_cast<float>(m_time) + m_swellPhase);
        // A swell of 0..1 becomes a factor of 0.6..1, so a rumble ebbs without stopping.
        s *= kSwellLow + (1.0f - kSwellLow) * swell;
    }
    return s;
}

float ShakeInstance::Noise(int channel) const {
    const float t = static_cast<float>(m_time);
    float sum = 0.0f;
    for (int k = 0; k < kWaves; ++k) {
        sum += kWaveWeight[k] * std::sin(kTwoPi * m_preset.frequency * kWaveRatio[k] * t + m_phases[channel][k]);
    }
    return sum / kWeightSum;
}

Vector3 ShakeInstance::PositionOffset() const {
    const float k = Envelope() * m_strengthScale;
    return Vector3::Scale(m_preset.positionStrength, {Noise(0), Noise(1), Noise(2)}) * k;
}

Vector3 ShakeInstance::RotationOffset() const {
    const float k = Envelope() * m_strengthScale;
    return Vector3::Scale(m_preset.rotationStrength, {Noise(3), Noise(4), Noise(5)}) * k;
}

}  // namespace qv
