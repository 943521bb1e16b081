#pragma once
#include <array>

#include "platform/math/RandomStream.h"
#include "platform/math/Vector3.h"
#include "platform/shake/ShakePreset.h"

namespace qv {

/// One playing shake on one shaker: a copy of its preset, a strength factor and
/// its own smooth noise (sums of sines whose phases come from the shaker's
/// random stream, so a seeded shaker shakes the same way every run).
class ShakeInstance {
public:
    /// `strengthScale` multiplies both strengths (1 = as designed); `noise` gives the phases.
    ShakeInstance(const ShakePreset& preset, float strengthScale, RandomStream& noise);

    /// Seconds since the shake began.
    double time() const { return m_time; }
    bool finished() const { return !(m_time < m_preset.duration); }
    void Advance(double seconds) { m_time += seconds; }

    /// Strength now, 0..1: shape, fades and (for a rumble) its slow swell.
    float Envelope() const;
    /// Metres now along the camera's own right, up and forward axes.
    Vector3 PositionOffset() const;
    /// Degrees now in pitch, yaw and roll.
    Vector3 RotationOffset() const;

    /// Strength of `preset` at `seconds` into it, 0..1, from its shape and fades;
    /// 0 before it starts and once it is over.
    static float Strength(const ShakePreset& preset, double seconds);

private:
    static constexpr int kChannels = 6;
    static constexpr int kWaves = 3;

    /// -1..1 for one of the six axes (three position, three rotation).
    float Noise(int channel) const;

    ShakePreset m_preset;
    float m_strengthScale;
    double m_time = 0.0;
    std::array<std::array<float, kWaves>, kChannels> m_phases{};
    float m_swellPhase = 0.0f;
};

}  // namespace qv
