#pragma once
#include <functional>
#include <string>

namespace qv {

/// Asks a web address whether the game is online: a GET through WebRequest whose
/// completion arrives on the frame loop. Only a final answer of 200 counts as online;
/// no answer, a time-out, an error status or any other status (a 204, a 301 left
/// unfollowed) count as offline, each with a line in the log saying why. While
/// Reachability says offline (`--offline`, a script's `set online false`) the probe
/// sends nothing and reports offline.
class ReachabilityProbe {
public:
    /// Starts a probe of `url`; `onDone(online)` runs on the main loop when it ends.
    static void Start(const std::string& url, std::function<void(bool online)> onDone);
    /// The outcome of the last probe that ended; false until one has reported online.
    static bool LastResult();
    /// Forgets the last outcome (tests).
    static void Reset();
};

}  // namespace qv
