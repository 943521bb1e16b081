#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace qv {

/// A radio voice made in code for the mission briefings: words of two to four
/// syllables, each a buzzing vowel shaped by two formants with a consonant's burst
/// of noise in front, the pitch falling through each phrase, passed through a
/// narrow radio band with a little hiss. Not speech, but it reads as someone on the
/// radio talking. The same seed gives the same voice every run.
class VoiceSynth {
public:
    static constexpr int kSampleRate = 44100;

    /// About `seconds` of talk (whole words, then a short fade) at a speaking pitch
    /// of `pitchHz` (80..300); mono, peaks at `volume`. Null (logged) for a length
    /// outside 0.2..30 s.
    static std::shared_ptr<AudioClip> Talk(std::string name, float seconds, float pitchHz, std::uint32_t seed,
                                           float volume = 0.5f);
};

}  // namespace qv
