#pragma once
#include <string>

namespace qv {

/// Tells a run that the game raised errors (the engine counts every hook, build or
/// routine that threw) and finds the log line that says what went wrong.
class GameErrors {
public:
    /// Starts counting from the engine's current error count.
    GameErrors();

    /// True when errors were raised since the last call (or construction); `first`
    /// then holds the log line of the earliest of them.
    bool Raised(std::string& first);

private:
    int m_seen;
};

}  // namespace qv
