#pragma once
#include "platform/services/ClockSource.h"

namespace qv {

/// The real wall clock: the operating system's clock and the local time zone.
/// This is the only place in the engine that reads the system clock.
class SystemClock : public ClockSource {
public:
    int64_t UtcNowTicks() override;
    int64_t UtcOffsetTicks() override;
};

}  // namespace qv
