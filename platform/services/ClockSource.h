#pragma once
#include <cstdint>

namespace qv {

/// Where the game's wall clock comes from: the real system clock, or a manual one
/// that tests and automation scripts set and advance.
class ClockSource {
public:
    virtual ~ClockSource() = default;

    /// Now, in 100 ns ticks since 0001-01-01 00:00:00 UTC.
    virtual int64_t UtcNowTicks() = 0;
    /// Local time minus UTC, in ticks (positive east of Greenwich).
    virtual int64_t UtcOffsetTicks() = 0;
};

}  // namespace qv
