/*
 * Computes sounds sample by sample and hands them over as mono clips. The generators share one
 * path: limit the arguments, turn the length into a frame count, fill a float buffer with wave or
 * noise times an envelope, then wrap it in a clip through Finish. The limits must come first,
 * because the frame count and the filter and pitch formulas rely on them. Mix and Sequence instead
 * build a new clip from the samples of existing ones. No state is kept between calls, and noise
 * depends on the seed passed in.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/math/RandomStream.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

constexpr double kTwoPi = 6.283185307179586;
/// Shortest fade at each end of every sound, seconds.
constexpr float kEdgeFade = 0.003f;

// NaN and both infinities become the lower limit, since std::clamp cannot order NaN and an
// infinite length or level has no sensible nearest value. A volume of 1.5 becomes 1, but an
// infinite one becomes 0.
float ClampLogged(float value, float lo, float hi, const std::string& clip, const char* what) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    const float clamped = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    Log::Warning("sound '" + clip + "': " + what + " " + std::to_string(value) + " is outside " + std::to_string(lo) +
                 ".." + std::to_string(hi) + "; using " + std::to_string(clamped));
    return clamped;
}

float Seconds(float seconds, const std::string& clip) {
    return ClampLogged(seconds, ClipSynth::kMinSeconds, ClipSynth::kMaxSeconds, clip, "length");
}

// The upper limit is 44100 * 0.45 = 19845 Hz, below the 22050 Hz at which a sampled tone would
// fold back to a lower pitch.
float Frequency(float hz, const std::string& clip) {
    return ClampLogged(hz, 20.0f, ClipSynth::kSampleRate * 0.45f, clip, "frequency");
}

float Volume(float v, const std::string& clip) { return ClampLogged(v, 0.0f, 1.0f, clip, "volume"); }

// Rounds to the nearest frame, so 0.5 s gives 22050, and never returns 0.
int FrameCount(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * ClipSynth::kSampleRate))); }

/// 0 at both ends, 1 in between, with linear ramps of `attack` and `release` seconds.
float Edges(int frame, int frames, float attack, float release) {
    const float t = static_cast<float>(frame) / ClipSynth::kSampleRate;
    // Counted to the last frame, not past it, so with a release the final sample is exactly 0.
    const float left = static_cast<float>(frames - 1 - frame) / ClipSynth::kSampleRate;
    float g = 1.0f;
    if (attack > 0.0f && t < attack) g = std::min(g, t / attack);
    // Where the ramps overlap the lower one wins, so a very short sound may not reach full level:
    // 5 ms with two 3 ms ramps peaks at about 0.83.
    if (release > 0.0f && left < release) g = std::min(g, left / release);
    return std::max(g, 0.0f);
}

std::shared_ptr<AudioClip> Finish(std::string name, std::vector<float> samples) {
    return AudioClip::FromFloat(std::move(name), 1, ClipSynth::kSampleRate, std::move(samples));
}

}  // namespace

float ClipSynth::WaveValue(Wave wave, double phase) {
    // Keeps only the fraction of a turn, so phase may grow without limit or be negative: 2.25
    // becomes 0.25 and -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
        // Rises from -1 at phase 0 to 1 at 0.5, then falls back, crossing 0 at 0.25 and 0.75.
        case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    }
    return 0.0f;
}

std::shared_ptr<AudioClip> ClipSynth::Tone(std::string name, float frequencyHz, float seconds, float volume, Wave wave,
                                           ToneEnvelope envelope) {
    seconds = Seconds(seconds, name);
    frequencyHz = Frequency(frequencyHz, name);
    volume = Volume(volume, name);
    // An envelope time of zero is raised to the shortest fade, so a caller cannot switch the fades
    // off.
    const float attack = std::max(envelope.attack, kEdgeFade);
    const float release = std::max(envelope.release, kEdgeFade);
    const int frames = FrameCount(seconds);
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // Worked out from the frame index in double, so rounding errors do not add up over a long
        // tone. This works because the pitch is constant; Sweep has to accumulate its phase
        // instead.
        const double phase = static_cast<double>(frequencyHz) * i / kSampleRate;
        out[static_cast<std::size_t>(i)] = volume * WaveValue(wave, phase) * Edges(i, frames, attack, release);
    }
    return Finish(std::move(name), std::move(out));
}

std::shared_ptr<AudioClip> ClipSynth::NoiseBurst(std::string name, float seconds, float volume, float attack,
                                                 float smoothing, std::uint32_t seed) {
    seconds = Seconds(seconds, name);
    volume = Volume(volume, name);
    // Must stay below 1: at 1 the filter would ignore its input and the make-up gain would divide
    // by zero. At 0.99 that gain is about 14.
    smoothing = ClampLogged(smoothing, 0.0f, 0.99f, name, "smoothing");
    attack = std::clamp(attack, kEdgeFade, seconds * 0.5f);
    const int frames = FrameCount(seconds);
    RandomStream random(seed);
    std::vector<float> out(static_cast<std::size_t>(frames));
    float filtered = 0.0f;
    // Falls to about 1/1000 (-60 dB) by the end.
    const float decayRate = 6.9f / std::max(seconds - attack, kMinSeconds);
    for (int i = 0; i < frames; ++i) {
        const float white = random.Range(-1.0f, 1.0f);
        // A one-pole low-pass filter: each sample keeps a share of the previous result, which
        // dulls fast changes. At smoothing 0 the noise passes unchanged.
        filtered = smoothing * filtered + (1.0f - smoothing) * white;
        const float t = static_cast<float>(i) / kSampleRate;
        // Full level until the attack ends, while Edges shapes the rise. Halfway through the
        // remaining time the factor is about exp(-3.45) = 0.03.
        const float decay = t < attack ? 1.0f : std::exp(-decayRate * (t - attack));
        // Smoothing lowers the level; lift it back so volume means the same at any setting.
        const float makeUp = 1.0f / std::sqrt((1.0f - smoothing) / (1.0f + smoothing));
        const float v = filtered * makeUp * decay * Edges(i, frames, attack, kEdgeFade);
        // The make-up gain can push peaks past 1 (it is about 1.73 at smoothing 0.5), so they are
        // clipped before volume is applied.
        out[static_cast<std::size_t>(i)] = volume * std::clamp(v, -1.0f, 1.0f);
    }
    return Finish(std::move(name), std::move(out));
}

std::shared_ptr<AudioClip> ClipSynth::Sweep(std::string name, float fromHz, float toHz, float seconds, float volume,
                                            float noiseMix, std::uint32_t seed) {
    seconds = Seconds(seconds, name);
    fromHz = Frequency(fromHz, name);
    toHz = Frequency(toHz, name);
    volume = Volume(volume, name);
    noiseMix = ClampLogged(noiseMix, 0.0f, 1.0f, name, "noise mix");
    const int frames = FrameCount(seconds);
    RandomStream random(seed);
    std::vector<float> out(static_cast<std::size_t>(frames));
    double phase = 0.0;
    float filtered = 0.0f;
    for (int i = 0; i < frames; ++i) {
        // Runs from 0 on the first frame to exactly 1 on the last, so the glide ends on toHz. From
        // 200 to 800 Hz the midpoint is 400 Hz, not 500.
        const float t = frames > 1 ? static_cast<float>(i) / static_cast<float>(frames - 1) : 0.0f;
        // Glide in equal musical steps (exponentially), which sounds even to the ear.
        const double hz = fromHz * std::pow(static_cast<double>(toHz) / fromHz, t);
        // Adds each frame's share of a turn. Multiplying the current pitch by the elapsed time
        // would apply it to the past as well and bend the glide.
        phase += hz / kSampleRate;
        filtered = 0.8f * filtered + 0.2f * random.Range(-1.0f, 1.0f);
        const float tone = static_cast<float>(std::sin(kTwoPi * phase));
        const float swell = std::sin(3.14159265f * t);
        // The factor 3 is the make-up gain for the fixed smoothing of 0.8: 1 / sqrt(0.2 / 1.8) =
        // 3.
        const float v = (1.0f - noiseMix) * tone + noiseMix * std::clamp(filtered * 3.0f, -1.0f, 1.0f);
        out[static_cast<std::size_t>(i)] = volume * v * swell * Edges(i, frames, kEdgeFade, kEdgeFade);
    }
    return Finish(std::move(name), std::move(out));
}

std::shared_ptr<AudioClip> ClipSynth::Click(std::string name, float volume, float frequencyHz) {
    volume = Volume(volume, name);
    frequencyHz = Frequency(frequencyHz, name);
    const float seconds = 0.025f;
    const int frames = FrameCount(seconds);
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The level falls by a factor of e every 4 ms, so at 25 ms about 0.002 of it is left.
        const float v = std::sin(static_cast<float>(kTwoPi) * frequencyHz * t) * std::exp(-t / 0.004f);
        out[static_cast<std::size_t>(i)] = volume * v * Edges(i, frames, 0.0005f, kEdgeFade);
    }
    return Finish(std::move(name), std::move(out));
}

std::shared_ptr<AudioClip> ClipSynth::ChordLoop(std::string name, const std::vector<std::vector<float>>& chords,
                                                float secondsPerChord, float volume, Wave wave) {
    volume = Volume(volume, name);
    if (chords.empty()) {
        Log::Warning("sound '" + name + "': no chords given; making one second of silence");
        return Finish(std::move(name), std::vector<float>(static_cast<std::size_t>(kSampleRate), 0.0f));
    }
    secondsPerChord =
        ClampLogged(secondsPerChord, 0.05f, kMaxSeconds / static_cast<float>(chords.size()), name, "chord length");
    const int chordFrames = FrameCount(secondsPerChord);
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(chordFrames) * chords.size());
    // Each chord fades in and out briefly, so the joins, the loop point included, are silent.
    const float fade = std::min(0.02f, secondsPerChord * 0.25f);
    for (const std::vector<float>& chord : chords) {
        std::vector<float> notes;
        for (float hz : chord) notes.push_back(Frequency(hz, name));
        // Averages the notes, so a fuller chord cannot exceed volume: three notes count a third
        // each. An empty chord becomes a silent rest of the same length.
        const float perNote = notes.empty() ? 0.0f : 1.0f / static_cast<float>(notes.size());
        for (int i = 0; i < chordFrames; ++i) {
            float v = 0.0f;
            // Phase restarts at 0 with each chord; the fades hide the jump.
            for (float hz : notes) v += WaveValue(wave, static_cast<double>(hz) * i / kSampleRate);
            out.push_back(volume * v * perNote * Edges(i, chordFrames, fade, fade));
        }
    }
    return Finish(std::move(name), std::move(out));
}

std::shared_ptr<AudioClip> ClipSynth::Mix(std::string name, const std::vector<std::shared_ptr<AudioClip>>& parts) {
    std::vector<float> samples;
    for (const auto& part : parts) {
        if (!part) continue;
        // Grows to the longest part so far and never shrinks; the added frames start at 0, ready
        // for summing.
        samples.resize(std::max<std::size_t>(samples.size(), static_cast<std::size_t>(part->samples())), 0.0f);
        for (int f = 0; f < part->samples(); ++f) samples[static_cast<std::size_t>(f)] += part->Sample(f);
    }
    // Clipping waits until every part is added, so parts that cancel are not distorted: 0.8 + 0.6
    // - 0.5 stays 0.9.
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return AudioClip::FromFloat(std::move(name), 1, kSampleRate, std::move(samples));
}

// Samples are joined one for one with no rate conversion, so a part must be at kSampleRate to keep
// its pitch and length.
std::shared_ptr<AudioClip> ClipSynth::Sequence(std::string name, const std::vector<std::shared_ptr<AudioClip>>& parts) {
    std::vector<float> samples;
    for (const auto& part : parts) {
        if (!part) continue;
        for (int f = 0; f < part->samples(); ++f) samples.push_back(part->Sample(f));
    }
    return AudioClip::FromFloat(std::move(name), 1, kSampleRate, std::move(samples));
}

}  // namespace qv
