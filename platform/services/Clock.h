#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/ClockSource.h"

namespace qv {

/// A calendar date and time of day (proleptic Gregorian, no time zone attached).
struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    /// Ticks past the whole second, 0..kTicksPerSecond-1.
    int subsecondTicks = 0;

    bool operator==(const CivilTime&) const = default;
};

/// The game's wall clock and calendar arithmetic. Times are 100 ns ticks since
/// 0001-01-01 00:00:00 (proleptic Gregorian); "UTC" and "local" say which zone a
/// tick count is in. Game code reads the time only through here, so tests and
/// automation swap in a ManualClock and every run sees the same dates.
class Clock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
    /// 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static int64_t UtcNowTicks();
    static int64_t LocalNowTicks();
    /// Local time minus UTC right now, in ticks.
    static int64_t UtcOffsetTicks();

    /// Reads time from this source from now on; null goes back to the system clock.
    static void Use(std::shared_ptr<ClockSource> source);
    static void UseSystem();

    static bool IsLeapYear(int year);
    /// 0 when month is not 1..12.
    static int DaysInMonth(int year, int month);
    /// True when every field is in range (year 1..9999, no leap seconds).
    static bool IsValidCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// Fields out of range roll over arithmetically (Feb 30 is Mar 2); check outside
    /// data with IsValidCivil first.
    static int64_t TicksFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static CivilTime CivilFromTicks(int64_t ticks);

    /// Reads "2026-12-23T10:00:00Z", "2026-12-23T10:00:00+02:00", "2026-12-23 10:00:00",
    /// fractional seconds ("10:00:00.25") and a bare date ("2026-12-23"). No zone means
    /// UTC. Returns UTC ticks, or nothing when the text is not a valid date and time.
    static std::optional<int64_t> ParseIso8601(std::string_view text);

    /// Writes ticks with the tokens yyyy MM dd HH mm ss; every other character is
    /// copied as is ("yyyy-MM-dd-HHmmss" gives "2026-12-23-100000").
    static std::string FormatTicks(int64_t ticks, std::string_view format);
};

}  // namespace qv
