#pragma once
#include <cstdint>
#include <vector>

namespace qv {

class AudioClip;

/// Turns a clip into what the desktop mixer plays: interleaved 16-bit stereo at the
/// device's rate. Mono is copied to both sides; other rates and a pitch other than 1
/// are resampled with linear interpolation (pitch 2 plays an octave up in half the
/// time). A looping clip blends its last frame into its first, so the loop has no seam.
class PcmConvert {
public:
    /// Slowest and fastest playback speeds the mixer bakes.
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;

    /// Output frames for `frames` input frames (what ToStereoS16 returns, divided by two).
    static std::size_t OutputFrames(int frames, int clipRate, int outputRate, float pitch);
    /// Empty for an empty clip or an output rate below 1; a pitch that is not a number
    /// plays at 1, others are clamped to kMinPitch..kMaxPitch.
    static std::vector<std::int16_t> ToStereoS16(const AudioClip& clip, int outputRate, float pitch = 1.0f,
                                                 bool loop = false);
    static float SafePitch(float pitch);
};

}  // namespace qv
