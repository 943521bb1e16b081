#pragma once
#include <atomic>

#include "platform/services/ClockSource.h"

namespace qv {

/// A wall clock that only moves when told to: tests, automation scripts and
/// replays set it to a given UTC time with a fixed time zone offset.
class ManualClock : public ClockSource {
public:
    explicit ManualClock(int64_t utcTicks = 0, int64_t utcOffsetTicks = 0);

    int64_t UtcNowTicks() override;
    int64_t UtcOffsetTicks() override;

    void SetUtcTicks(int64_t utcTicks);
    void SetUtcOffsetTicks(int64_t utcOffsetTicks);
    /// Moves the clock by this many seconds (negative goes back); rounded to the nearest tick.
    void Advance(double seconds);

private:
    std::atomic<int64_t> m_utcTicks;
    std::atomic<int64_t> m_utcOffsetTicks;
};

}  // namespace qv
