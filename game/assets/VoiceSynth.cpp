/*
 * Synthesises babbling radio speech sample by sample. Talk walks a write position through the
 * clip, laying down words of a few syllables with pauses between them; each syllable is an
 * optional noise burst followed by a buzz through two resonators tuned to a vowel. A second pass
 * narrows the band, adds hiss and finds the peak, and a third scales to the wanted level and fades
 * both ends. The random draws come from seeded streams, so equal arguments give equal samples.
 */
#include "game/assets/VoiceSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/services/Log.h"

namespace qv {
namespace {

constexpr double kPi = 3.14159265358979323846;

/// Formant pairs (Hz) of the vowels a, e, i, o, u.
constexpr std::array<std::array<float, 2>, 5> kVowels = {{
    {{730.0f, 1090.0f}},
    {{530.0f, 1840.0f}},
    {{300.0f, 2200.0f}},
    {{570.0f, 840.0f}},
    {{330.0f, 1000.0f}},
}};

/// A small seeded stream, so each voice is its own and the same every run.
class Stream {
public:
    // Zero is replaced because the xor and shift steps would turn it into zero forever.
    explicit Stream(std::uint32_t seed) : m_state(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    /// 0..1
    float Unit() { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t m_state;
};

/// A two-pole resonator: passes a band round `hz` with bandwidth `width`.
class Resonator {
public:
    // Sets the coefficients but keeps the past outputs, so retuning between syllables lets the old
    // sound ring on without a jump. A positive width keeps r below 1, which makes the ringing die
    // away.
    void Tune(float hz, float width) {
        const double r = std::exp(-kPi * width / VoiceSynth::kSampleRate);
        m_b1 = 2.0 * r * std::cos(2.0 * kPi * hz / VoiceSynth::kSampleRate);
        m_b2 = -r * r;
        m_gain = 1.0 - r;
    }
    double Step(double x) {
        const double y = m_gain * x + m_b1 * m_y1 + m_b2 * m_y2;
        m_y2 = m_y1;
        m_y1 = y;
        return y;
    }

private:
    double m_b1 = 0.0, m_b2 = 0.0, m_gain = 0.0, m_y1 = 0.0, m_y2 = 0.0;
};

/// One-pole low-pass and high-pass, for the radio band.
struct OnePole {
    double a = 0.0, state = 0.0;
    void Cut(float hz) { a = 1.0 - std::exp(-2.0 * kPi * hz / VoiceSynth::kSampleRate); }
    double Low(double x) { return state += a * (x - state); }
    double High(double x) { return x - Low(x); }
};

// The smaller of the rising and falling ramps wins. With length 0.1, attack 0.015 and release
// 0.04, t = 0.09 gives min(1, 0.25) = 0.25. Attack and release must not be zero.
double Envelope(double t, double length, double attack, double release) {
    if (t < 0.0 || t >= length) return 0.0;
    const double in = std::min(1.0, t / attack);
    const double out = std::min(1.0, (length - t) / release);
    return std::min(in, out);
}

}  // namespace

std::shared_ptr<AudioClip> VoiceSynth::Talk(std::string name, float seconds, float pitchHz, std::uint32_t seed,
                                            float volume) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(seconds >= 0.2f && seconds <= 30.0f)) {
        Log::Warning("voice '" + name + "': a length of " + std::to_string(seconds) +
                     " s is outside 0.2..30 s; no voice made");
        return nullptr;
    }
    pitchHz = std::clamp(pitchHz, 80.0f, 300.0f);
    volume = std::clamp(volume, 0.0f, 1.0f);
    // One stream feeds every choice below, so adding, removing or reordering a draw changes the
    // rest of the voice for every seed.
    Stream random(seed);
    const int total = static_cast<int>(seconds * kSampleRate);
    std::vector<float> out(static_cast<std::size_t>(total), 0.0f);

    Resonator f1, f2, hiss;
    OnePole bandLow, bandHigh;
    bandLow.Cut(3200.0f);
    bandHigh.Cut(280.0f);
    hiss.Tune(4200.0f, 1800.0f);

    double phase = 0.0;
    int at = static_cast<int>(0.05f * kSampleRate);
    int syllablesInPhrase = 0;
    const int phraseLength = 6 + random.Below(5);
    while (at < total) {
        const int syllables = 2 + random.Below(3);
        for (int s = 0; s < syllables && at < total; ++s) {
            const auto& vowel = kVowels[static_cast<std::size_t>(random.Below(static_cast<int>(kVowels.size())))];
            f1.Tune(vowel[0] * random.Range(0.92f, 1.08f), 90.0f);
            f2.Tune(vowel[1] * random.Range(0.92f, 1.08f), 130.0f);
            const double length = random.Range(0.09f, 0.19f);
            const double burst = random.Unit() < 0.7f ? random.Range(0.015f, 0.045f) : 0.0;
            // The pitch falls through a phrase and lifts a little on stressed syllables.
            const double fall = 1.0 - 0.22 * static_cast<double>(syllablesInPhrase) / phraseLength;
            // Only a word's first syllable is stressed. At 115 Hz in a six-syllable phrase, a
            // stressed third syllable starts at 115 * 0.927 * 1.08, about 115 Hz again.
            const double stress = s == 0 ? 1.08 : 1.0;
            const int count = static_cast<int>((burst + length) * kSampleRate);
            for (int i = 0; i < count && at + i < total; ++i) {
                const double t = static_cast<double>(i) / kSampleRate;
                double sample = 0.0;
                if (t < burst) {
                    const double noise = random.Unit() * 2.0 - 1.0;
                    sample += 0.5 * hiss.Step(noise) * 6.0 * Envelope(t, burst, 0.003, 0.01);
                }
                const double tv = t - burst;
                if (tv >= 0.0) {
                    const double glide = 1.0 + 0.05 * std::sin(kPi * tv / length);
                    // The phase is accumulated and carried across syllables, not computed from the
                    // time, so a change of pitch never makes the wave jump.
                    phase += pitchHz * fall * stress * glide / kSampleRate;
                    phase -= std::floor(phase);
                    // A glottal buzz: a saw with its edge rounded off.
                    const double buzz = (2.0 * phase - 1.0) * (1.0 - std::exp(-8.0 * phase));
                    const double voiced = 14.0 * f1.Step(buzz) + 9.0 * f2.Step(buzz);
                    sample += voiced * Envelope(tv, length, 0.015, 0.04);
                }
                out[static_cast<std::size_t>(at + i)] += static_cast<float>(sample);
            }
            at += count + static_cast<int>(random.Range(0.015f, 0.04f) * kSampleRate);
            // Phrases are counted in syllables, not words, so this longer pause can fall inside a
            // word.
            if (++syllablesInPhrase >= phraseLength) {
                syllablesInPhrase = 0;
                at += static_cast<int>(random.Range(0.25f, 0.4f) * kSampleRate);
            }
        }
        at += static_cast<int>(random.Range(0.06f, 0.12f) * kSampleRate);
    }

    // The radio: a narrow band, a touch of hiss, then the level set to `volume`.
    Stream hissNoise(seed ^ 0x5a5a5a5au);
    float peak = 0.0f;
    for (float& s : out) {
        // Both filters keep state from sample to sample, so the samples must be run through in
        // order. The hiss is added after them and also fills the pauses.
        double x = bandHigh.High(bandLow.Low(s));
        x += 0.015 * (hissNoise.Unit() * 2.0 - 1.0);
        s = static_cast<float>(std::tanh(x * 1.5));
        peak = std::max(peak, std::fabs(s));
    }
    // Measured after the tanh, so the loudest sample maps to `volume`: a peak of 0.8 and a volume
    // of 0.5 give a gain of 0.625. A silent buffer stays silent instead of dividing by zero.
    const float gain = peak > 0.0f ? volume / peak : 0.0f;
    // About 882 samples at each end; the ramps reach zero at the first and last sample, which
    // avoids a click where a syllable is cut off by the clip's end.
    const int fade = std::min(total / 4, static_cast<int>(0.02f * kSampleRate));
    for (int i = 0; i < total; ++i) {
        float g = gain;
        if (i < fade) g *= static_cast<float>(i) / static_cast<float>(fade);
        if (total - 1 - i < fade) g *= static_cast<float>(total - 1 - i) / static_cast<float>(fade);
        out[static_cast<std::size_t>(i)] *= g;
    }
    return AudioClip::FromFloat(std::move(name), 1, kSampleRate, std::move(out));
}

}  // namespace qv
