#pragma once
#include <string>

namespace qv {

/// Exit status of `qorvan`, headless or windowed.
enum class ExitCode : int {
    Success = 0,       ///< the run reached its end; every expect held
    ExpectFailed = 1,  ///< an expect (or a click on something that is not a clickable button) did not hold
    BadInput = 2,      ///< bad option, malformed script, unknown scene, unusable data directory
    GameError = 3,     ///< the game raised an error: a hook, a scene build or a frame threw
    Stopped = 4,       ///< stopped before the end: a signal, the window closed, or the game quit mid-script
};

/// How a run, a start-up or a script ended. `line` is the script line (1-based), 0 when
/// the outcome does not belong to a line.
struct RunOutcome {
    ExitCode code = ExitCode::Success;
    int line = 0;
    std::string message;

    bool ok() const { return code == ExitCode::Success; }
    int exitStatus() const { return static_cast<int>(code); }

    static RunOutcome Fail(ExitCode code, int line, std::string message) { return {code, line, std::move(message)}; }
};

}  // namespace qv
