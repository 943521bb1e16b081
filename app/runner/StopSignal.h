#pragma once

namespace qv {

/// Turns SIGINT and SIGTERM into a request the frame loop reads between frames, so a
/// run that is told to stop finishes its frame, closes its files and exits cleanly.
/// The previous handlers come back when the guard goes.
class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    /// True once a stop signal arrived (while any guard was alive).
    static bool Requested();
    /// Forgets an earlier request.
    static void Clear();
};

}  // namespace qv
