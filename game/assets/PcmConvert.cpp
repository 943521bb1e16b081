/*
 * Resamples a clip by stepping through it at a fractional position and blending the two
 * neighbouring frames. OutputFrames settles the length first and ToStereoS16 sizes its buffer from
 * it. Both derive the same step from SafePitch, so the two formulas must change together.
 */
#include "game/assets/PcmConvert.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace qv {
namespace {

// Values beyond -1..1 are clipped, and non-finite ones become silence because rounding them has no
// dependable result. 0.5 gives 16383.5, which rounds to 16384.
std::int16_t ToS16(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

float PcmConvert::SafePitch(float pitch) {
    if (!std::isfinite(pitch)) return 1.0f;
    // The lower limit also turns zero and negative pitches into 0.05, which keeps the step, a
    // divisor, above zero.
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

std::size_t PcmConvert::OutputFrames(int frames, int clipRate, int outputRate, float pitch) {
    if (frames <= 0 || clipRate <= 0 || outputRate <= 0) return 0;
    const double step = static_cast<double>(clipRate) * SafePitch(pitch) / static_cast<double>(outputRate);
    // Same rate and pitch 1 must keep the count exactly, whatever the rounding of the step.
    if (clipRate == outputRate && SafePitch(pitch) == 1.0f) return static_cast<std::size_t>(frames);
    // From 22050 to 44100 at pitch 1 the step is 0.5, so 100 frames give 200. The small
    // subtraction stops a rounding error just above a whole number from adding a frame.
    return static_cast<std::size_t>(std::ceil(static_cast<double>(frames) / step - 1e-9));
}

std::vector<std::int16_t> PcmConvert::ToStereoS16(const AudioClip& clip, int outputRate, float pitch, bool loop) {
    const int frames = clip.samples();
    const std::size_t outFrames = OutputFrames(frames, clip.frequency(), outputRate, pitch);
    std::vector<std::int16_t> out(outFrames * 2);
    if (outFrames == 0) return out;
    const int right = clip.channels() > 1 ? 1 : 0;
    if (outFrames == static_cast<std::size_t>(frames)) {
        for (int f = 0; f < frames; ++f) {
            out[static_cast<std::size_t>(f) * 2] = ToS16(clip.Sample(f, 0));
            out[static_cast<std::size_t>(f) * 2 + 1] = ToS16(clip.Sample(f, right));
        }
        return out;
    }
    const double step = static_cast<double>(clip.frequency()) * SafePitch(pitch) / static_cast<double>(outputRate);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        // With a step of 0.5, output frame 3 reads at 1.5, halfway between frames 1 and 2.
        const int f0 = std::min(static_cast<int>(at), frames - 1);
        // Past the last frame a loop reads on into its start; a one-shot holds its last frame.
        const int f1 = f0 + 1 < frames ? f0 + 1 : (loop ? 0 : f0);
        const auto t = static_cast<float>(at - static_cast<double>(f0));
        for (int c = 0; c < 2; ++c) {
            const int channel = c == 0 ? 0 : right;
            const float a = clip.Sample(f0, channel);
            const float b = clip.Sample(f1, channel);
            out[i * 2 + static_cast<std::size_t>(c)] = ToS16(a + (b - a) * t);
        }
    }
    return out;
}

}  // namespace qv
