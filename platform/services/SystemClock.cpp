#include "platform/services/SystemClock.h"

#include <chrono>
#include <ctime>

#include "platform/services/Clock.h"

namespace qv {

int64_t SystemClock::UtcNowTicks() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, Clock::kTicksPerSecond>>;
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    return Clock::kUnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceUnixEpoch).count();
}

int64_t SystemClock::UtcOffsetTicks() {
    // The offset is taken for this instant, so it follows daylight saving changes.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * Clock::kTicksPerSecond;
}

}  // namespace qv
