#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace qv {

/// What the screen tells a player at a keyboard or a gamepad about the key or pad
/// button behind each named control ("T" for "combo", "Esc" for "Pause", "RB"): the
/// desktop program fills it from the bindings whenever the device used last changes,
/// and empties it while the player uses touch or the mouse on the screen. On-screen
/// buttons show their control's hint beside the label, and prompts name it. Empty in
/// headless runs and tests unless they set it. Main thread only.
class ControlHints {
public:
    using Map = std::map<std::string, std::string, std::less<>>;

    /// Replaces every hint; `hints` maps control names to what to show.
    static void Set(Map hints);
    static void Clear();
    /// The hint of `control`, "" when none is shown.
    static std::string For(std::string_view control);
    /// Moves on whenever Set or Clear changes the hints, so texts built from them are
    /// rebuilt only then.
    static std::uint64_t version();
};

}  // namespace qv
