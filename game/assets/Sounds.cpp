/*
 * Makes the game's sounds from synthesised tones, sweeps and noise instead of loading them. Each
 * effect has a function with its own static clip, built on the first call and shared from then on.
 * Briefing voices come from VoiceSynth and sit in an array with one slot per voice. ByName maps a
 * text name to an effect function, so a lookup and a direct call give the same clip.
 */
#include "game/assets/Sounds.h"

#include <array>
#include <string>

#include "game/assets/VoiceSynth.h"
#include "platform/audio/ClipSynth.h"
#include "platform/services/Log.h"

namespace qv {

// Each sound is made on first use and kept; one that failed to make stays null.
std::shared_ptr<AudioClip> Sounds::Footstep() {
    static const auto clip = ClipSynth::NoiseBurst("Footstep", 0.12f, 0.45f, 0.002f, 0.85f, 11);
    return clip;
}

std::shared_ptr<AudioClip> Sounds::Punch() {
    // A noise burst and a sweep falling from 140 to 60 are layered into one clip. Kick and
    // Explosion use the same recipe with lower sweeps, 110 to 40 and 80 to 30.
    static const auto clip =
        ClipSynth::Mix("Punch", {ClipSynth::NoiseBurst("PunchNoise", 0.16f, 0.55f, 0.001f, 0.7f, 21),
                                 ClipSynth::Sweep("PunchThud", 140.0f, 60.0f, 0.14f, 0.45f, 0.1f, 22)});
    return clip;
}

std::shared_ptr<AudioClip> Sounds::Kick() {
    static const auto clip =
        ClipSynth::Mix("Kick", {ClipSynth::NoiseBurst("KickNoise", 0.22f, 0.5f, 0.001f, 0.8f, 31),
                                ClipSynth::Sweep("KickThud", 110.0f, 40.0f, 0.2f, 0.5f, 0.1f, 32)});
    return clip;
}

std::shared_ptr<AudioClip> Sounds::Whoosh() {
    static const auto clip = ClipSynth::Sweep("Whoosh", 300.0f, 900.0f, 0.3f, 0.4f, 0.85f, 41);
    return clip;
}

std::shared_ptr<AudioClip> Sounds::Explosion() {
    static const auto clip =
        ClipSynth::Mix("Explosion", {ClipSynth::NoiseBurst("Blast", 1.6f, 0.8f, 0.004f, 0.93f, 51),
                                     ClipSynth::Sweep("Rumble", 80.0f, 30.0f, 1.4f, 0.4f, 0.5f, 52)});
    return clip;
}

std::shared_ptr<AudioClip> Sounds::Horn() {
    static const auto clip =
        ClipSynth::Mix("Horn", {ClipSynth::Tone("HornLow", 415.0f, 0.5f, 0.22f, ClipSynth::Wave::Square),
                                ClipSynth::Tone("HornHigh", 523.0f, 0.5f, 0.22f, ClipSynth::Wave::Square)});
    return clip;
}

std::shared_ptr<AudioClip> Sounds::Click() {
    static const auto clip = ClipSynth::Click("Click", 0.5f, 2200.0f);
    return clip;
}

std::shared_ptr<AudioClip> Sounds::Coin() {
    // Sequence plays its notes one after the other where Mix lays them together, so the order of
    // this list is what makes the sound rise.
    static const auto clip = ClipSynth::Sequence(
        "Coin", {ClipSynth::Tone("CoinLow", 988.0f, 0.07f, 0.35f, ClipSynth::Wave::Square, {0.002f, 0.01f}),
                 ClipSynth::Tone("CoinHigh", 1319.0f, 0.25f, 0.35f, ClipSynth::Wave::Square, {0.002f, 0.15f})});
    return clip;
}

std::shared_ptr<AudioClip> Sounds::LaserHum() {
    static const auto clip =
        ClipSynth::ChordLoop("LaserHum", {{110.0f, 165.0f, 220.0f}}, 1.0f, 0.25f, ClipSynth::Wave::Saw);
    return clip;
}

std::shared_ptr<AudioClip> Sounds::MusicLoop() {
    // A minor, F major, C major, G major: two seconds each.
    static const auto clip = ClipSynth::ChordLoop(
        "MusicLoop",
        {{220.0f, 261.6f, 329.6f}, {174.6f, 220.0f, 261.6f}, {130.8f, 164.8f, 196.0f}, {196.0f, 246.9f, 293.7f}}, 2.0f,
        0.25f, ClipSynth::Wave::Triangle);
    return clip;
}

std::shared_ptr<AudioClip> Sounds::Typing() {
    static const auto clip = ClipSynth::Click("Typing", 0.3f, 3400.0f);
    return clip;
}

std::shared_ptr<AudioClip> Sounds::BriefingVoice(int line) {
    static std::array<std::shared_ptr<AudioClip>, kBriefingVoices> voices;
    // The remainder of a negative number is negative in C++, so it is shifted up and reduced
    // again: -1 gives -1, then 7, and 10 gives 2. The index always fits the array.
    const int index = ((line % kBriefingVoices) + kBriefingVoices) % kBriefingVoices;
    // A reference into the array, so the assignment below fills the slot. A slot that is still
    // null is tried again on the next call.
    std::shared_ptr<AudioClip>& voice = voices[static_cast<std::size_t>(index)];
    if (!voice) {
        // Alternating lower and higher speakers, so neighbouring levels sound like different people.
        const float pitch =
            index % 2 == 0 ? 115.0f + 6.0f * static_cast<float>(index) : 175.0f + 5.0f * static_cast<float>(index);
        // Even voices run from 115 to 151 Hz and odd ones from 180 to 210, all inside the range
        // Talk clamps to. The seed differs per index too.
        voice = VoiceSynth::Talk("BriefingVoice" + std::to_string(index), 3.0f, pitch,
                                 0xb1e5u + 7919u * static_cast<std::uint32_t>(index));
    }
    return voice;
}

const std::vector<std::string_view>& Sounds::Names() {
    static const std::vector<std::string_view> names = {
        "Footstep", "Punch", "Kick", "Whoosh", "Explosion", "Horn", "Click", "Coin", "LaserHum", "MusicLoop", "Typing"};
    return names;
}

std::shared_ptr<AudioClip> Sounds::ByName(std::string_view name) {
    // Holds functions, not clips, so a lookup makes only the sound it matches. A new effect has to
    // be added here, in Names and in the warning text below.
    static const std::pair<std::string_view, std::shared_ptr<AudioClip> (*)()> makers[] = {
        {"Footstep", &Footstep},   {"Punch", &Punch},         {"Kick", &Kick},    {"Whoosh", &Whoosh},
        {"Explosion", &Explosion}, {"Horn", &Horn},           {"Click", &Click},  {"Coin", &Coin},
        {"LaserHum", &LaserHum},   {"MusicLoop", &MusicLoop}, {"Typing", &Typing}};
    for (const auto& [known, make] : makers) {
        if (known == name) return make();
    }
    Log::Warning("no sound called '" + std::string(name) +
                 "'; the names are Footstep, Punch, Kick, Whoosh, "
                 "Explosion, Horn, Click, Coin, LaserHum, MusicLoop and Typing");
    return nullptr;
}

}  // namespace qv
