/*
 * Holds a UTC time and a zone offset as two separate atomics that change only through the setters
 * and Advance. Each value can be read from another thread, but changing both is two steps, and a
 * reader may see one without the other.
 */
#include "platform/services/ManualClock.h"

#include <cmath>
#include <string>

#include "platform/services/Clock.h"
#include "platform/services/Log.h"

namespace qv {

ManualClock::ManualClock(int64_t utcTicks, int64_t utcOffsetTicks)
    : m_utcTicks(utcTicks), m_utcOffsetTicks(utcOffsetTicks) {}

int64_t ManualClock::UtcNowTicks() { return m_utcTicks.load(); }

int64_t ManualClock::UtcOffsetTicks() { return m_utcOffsetTicks.load(); }

void ManualClock::SetUtcTicks(int64_t utcTicks) { m_utcTicks.store(utcTicks); }

void ManualClock::SetUtcOffsetTicks(int64_t utcOffsetTicks) { m_utcOffsetTicks.store(utcOffsetTicks); }

void ManualClock::Advance(double seconds) {
    // A year is ~3e14 ticks; anything beyond this is a broken script value, not a time step.
    constexpr double kMaxSeconds = 1e11;
    // The limit equals 1e18 ticks, which fits in int64_t (about 9.2e18), so llround below gets a
    // representable value.
    if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxSeconds) {
        Log::Warning("manual clock: ignored advance by " + std::to_string(seconds) +
                     " s; give a finite number of seconds");
        return;
    }
    m_utcTicks.fetch_add(std::llround(seconds * static_cast<double>(Clock::kTicksPerSecond)));
}

}  // namespace qv
