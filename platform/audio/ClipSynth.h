#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace qv {

/// Seconds a synthesised tone takes to rise to full volume and to fall back to silence at its end.
struct ToneEnvelope {
    float attack = 0.005f;
    float release = 0.05f;
};

/// Makes the game's sounds in code: mono float clips at kSampleRate. Every sound
/// fades in and out over a few milliseconds at least, so none starts or ends with a
/// click, and noise comes from a seeded stream, so a sound is the same every run.
/// Out-of-range arguments are clamped (logged): lengths to kMinSeconds..kMaxSeconds,
/// frequencies to 20 Hz..just under half the sample rate, volumes to 0..1.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kMinSeconds = 0.005f;
    static constexpr float kMaxSeconds = 60.0f;

    enum class Wave { Sine, Square, Triangle, Saw };

    /// A steady note (beeps, UI tones).
    static std::shared_ptr<AudioClip> Tone(std::string name, float frequencyHz, float seconds, float volume = 0.5f,
                                           Wave wave = Wave::Sine, ToneEnvelope envelope = {});
    /// White noise, smoothed by `smoothing` (0 harsh .. 0.99 dull), rising over `attack`
    /// and dying away exponentially over the rest (hits, explosions, footsteps).
    static std::shared_ptr<AudioClip> NoiseBurst(std::string name, float seconds, float volume = 0.5f,
                                                 float attack = 0.002f, float smoothing = 0.5f, std::uint32_t seed = 1);
    /// A tone gliding from one frequency to another, mixed with filtered noise by
    /// `noiseMix` (0 pure tone .. 1 pure noise), swelling in the middle (swings, whooshes).
    static std::shared_ptr<AudioClip> Sweep(std::string name, float fromHz, float toHz, float seconds,
                                            float volume = 0.5f, float noiseMix = 0.3f, std::uint32_t seed = 1);
    /// A very short, sharp tick (buttons, typing).
    static std::shared_ptr<AudioClip> Click(std::string name, float volume = 0.5f, float frequencyHz = 2000.0f);
    /// Chords one after another, `secondsPerChord` each, made to loop without a seam
    /// (menu and mission music). Each chord is a list of note frequencies.
    static std::shared_ptr<AudioClip> ChordLoop(std::string name, const std::vector<std::vector<float>>& chords,
                                                float secondsPerChord, float volume = 0.3f, Wave wave = Wave::Triangle);

    /// The parts played together (summed and clipped to -1..1), as long as the longest;
    /// missing parts are skipped.
    static std::shared_ptr<AudioClip> Mix(std::string name, const std::vector<std::shared_ptr<AudioClip>>& parts);
    /// The parts played one after another; missing parts are skipped.
    static std::shared_ptr<AudioClip> Sequence(std::string name, const std::vector<std::shared_ptr<AudioClip>>& parts);

    /// One cycle of a wave at `phase` (0..1 turns), -1..1.
    static float WaveValue(Wave wave, double phase);
};

}  // namespace qv
