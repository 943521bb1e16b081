#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace qv {

/// Short messages for the player ("progress can't be saved: the disk is full"), shown
/// on screen for a few seconds by the desktop program and readable by automation
/// scripts (`expect notice`). Posting does not log: the poster logs the full story and
/// posts the few words a player needs. Main thread only.
class Notices {
public:
    /// Real seconds a notice stays on screen.
    static constexpr double kShowSeconds = 6.0;
    /// At most this many notices show at once; older ones make way.
    static constexpr std::size_t kMaxShown = 4;

    static void Post(std::string text);
    /// The notices on screen now (real time), oldest first.
    static std::vector<std::string> Showing();
    /// Every notice posted since the last Clear, oldest first (for scripts and tests).
    static std::vector<std::string> Posted();
    static void Clear();
};

}  // namespace qv
