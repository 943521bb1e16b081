#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace qv {

/// The game's sound effects and music, made in code the first time each is asked for
/// and shared afterwards (clips never change once made).
class Sounds {
public:
    static std::shared_ptr<AudioClip> Footstep();
    static std::shared_ptr<AudioClip> Punch();
    static std::shared_ptr<AudioClip> Kick();
    static std::shared_ptr<AudioClip> Whoosh();
    static std::shared_ptr<AudioClip> Explosion();
    /// A car horn: two detuned square notes together.
    static std::shared_ptr<AudioClip> Horn();
    /// The UI button tick.
    static std::shared_ptr<AudioClip> Click();
    /// Two rising notes, one after the other.
    static std::shared_ptr<AudioClip> Coin();
    /// A steady buzz that loops without a seam (the laser while it fires).
    static std::shared_ptr<AudioClip> LaserHum();
    /// Four chords that loop without a seam (menus and the demo).
    static std::shared_ptr<AudioClip> MusicLoop();
    /// A soft key tick, one per typed character of a heading.
    static std::shared_ptr<AudioClip> Typing();

    /// Different radio voices the mission briefings are read in.
    static constexpr int kBriefingVoices = 8;
    /// Voice `line` (taken modulo kBriefingVoices): about three seconds of radio talk.
    static std::shared_ptr<AudioClip> BriefingVoice(int line);

    /// Every name ByName knows.
    static const std::vector<std::string_view>& Names();
    /// The sound of that name ("Footstep", "MusicLoop", ...), or null (logged) for an unknown one.
    static std::shared_ptr<AudioClip> ByName(std::string_view name);
};

}  // namespace qv
