/*
 * Serves the current time from a replaceable source and converts between ticks, civil dates and
 * text. The source sits in one shared ClockState behind a mutex, while the conversions keep no
 * state. Ticks count from the start of 1 January of year 1; both directions go through a day
 * number, split off with FloorDiv so that times before an epoch work too. ParseIso8601 checks its
 * fields before TicksFromCivil, and FormatTicks builds on CivilFromTicks.
 */
#include "platform/services/Clock.h"

#include <cstdio>
#include <mutex>

#include "platform/services/SystemClock.h"

namespace qv {
namespace {

struct ClockState {
    std::mutex mutex;
    std::shared_ptr<ClockSource> source = std::make_shared<SystemClock>();
};

// A local static is built on the first call, once even with several threads, and already holds a
// system clock.
ClockState& State() {
    static ClockState state;
    return state;
}

// Hands out a shared pointer copied under the lock, so a source replaced by Use stays alive until
// its current callers are done, and the source itself is called without the lock.
std::shared_ptr<ClockSource> CurrentSource() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    return s.source;
}

// Rounds down where C++ division rounds towards zero: FloorDiv(-1, 12) is -1, while -1 / 12 is 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    // Five months from March hold 153 days, which gives the days before each month: 1 April has
    // month index 1, (153 + 2) / 5 = 31.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years hold 146097 days; the last constant makes 1970-01-01 come out as 0.
    return era * 146097 + dayOfEra - 719468;
}

// Added to days since 1970 to get days since 1 January of year 1.
constexpr int64_t kDaysFromYearOneToUnixEpoch = 719162;

// Reads exactly `count` digits; false when any is missing.
class Cursor {
public:
    explicit Cursor(std::string_view text) : m_text(text) {}

    // A failure leaves the digits read so far consumed, so the caller has to give up the parse, as
    // ParseIso8601 does.
    bool Digits(int count, int& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            if (m_pos >= m_text.size() || m_text[m_pos] < '0' || m_text[m_pos] > '9') return false;
            out = out * 10 + (m_text[m_pos++] - '0');
        }
        return true;
    }
    // Moves on only when the character matches, so alternatives can be chained with ||.
    bool Take(char c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool IsDigit() const { return m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9'; }
    bool AtEnd() const { return m_pos == m_text.size(); }
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    // Has no bounds check; call it only after IsDigit or Peek has shown a character.
    void Skip() { ++m_pos; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

int64_t Clock::UtcNowTicks() { return CurrentSource()->UtcNowTicks(); }

int64_t Clock::LocalNowTicks() {
    // Both values come from one source, even if Use swaps it in between.
    const auto source = CurrentSource();
    return source->UtcNowTicks() + source->UtcOffsetTicks();
}

int64_t Clock::UtcOffsetTicks() { return CurrentSource()->UtcOffsetTicks(); }

void Clock::Use(std::shared_ptr<ClockSource> source) {
    // Null selects the system clock, so the stored source can be called without a null check.
    if (!source) source = std::make_shared<SystemClock>();
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

void Clock::UseSystem() { Use(nullptr); }

bool Clock::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int Clock::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Guards the table index below.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool Clock::IsValidCivil(int year, int month, int day, int hour, int minute, int second) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

int64_t Clock::TicksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    // Months outside 1..12 carry into the year so the day formula stays valid.
    const int64_t monthIndex = static_cast<int64_t>(month) - 1;
    // Month 14 of 2023 has index 13, giving 2024 and month 2; month 0 gives December of the year
    // before.
    const int64_t fullYear = year + FloorDiv(monthIndex, 12);
    const int64_t monthInYear = monthIndex - FloorDiv(monthIndex, 12) * 12 + 1;
    // The day is added outside the formula, so one outside the month carries over: 32 January is 1
    // February.
    const int64_t days = DaysFromCivil(fullYear, monthInYear, 1) + (day - 1) + kDaysFromYearOneToUnixEpoch;
    return days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond;
}

CivilTime Clock::CivilFromTicks(int64_t ticks) {
    // Rounding down keeps `inDay` at 0 or more; tick -1 is the last tick of the day before.
    const int64_t days = FloorDiv(ticks, kTicksPerDay);
    int64_t inDay = ticks - days * kTicksPerDay;

    // Inverse of DaysFromCivil.
    const int64_t z = days - kDaysFromYearOneToUnixEpoch + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing. On the era's last day, 146096 - 100 + 4 - 1 =
    // 145999, which gives year 399; without the last term it would be 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month counted from March: day 31 gives 157 / 153 = 1, April, and the next line makes it day
    // 1.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the following calendar year, undoing the shift in
    // DaysFromCivil.
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    CivilTime civil;
    civil.year = static_cast<int>(year);
    civil.month = static_cast<int>(month);
    civil.day = static_cast<int>(day);
    civil.hour = static_cast<int>(inDay / kTicksPerHour);
    inDay %= kTicksPerHour;
    civil.minute = static_cast<int>(inDay / kTicksPerMinute);
    inDay %= kTicksPerMinute;
    civil.second = static_cast<int>(inDay / kTicksPerSecond);
    civil.subsecondTicks = static_cast<int>(inDay % kTicksPerSecond);
    return civil;
}

// Returns UTC ticks, or nothing when any part is malformed or out of range. A date alone means
// midnight, and a time without a zone is read as UTC.
std::optional<int64_t> Clock::ParseIso8601(std::string_view text) {
    Cursor in(TrimSpaces(text));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!in.Digits(4, year) || !in.Take('-') || !in.Digits(2, month) || !in.Take('-') || !in.Digits(2, day)) {
        return std::nullopt;
    }
    if (in.AtEnd()) {
        if (!IsValidCivil(year, month, day)) return std::nullopt;
        return TicksFromCivil(year, month, day);
    }
    if (!in.Take('T') && !in.Take('t') && !in.Take(' ')) return std::nullopt;
    if (!in.Digits(2, hour) || !in.Take(':') || !in.Digits(2, minute) || !in.Take(':') || !in.Digits(2, second)) {
        return std::nullopt;
    }
    if (!IsValidCivil(year, month, day, hour, minute, second)) return std::nullopt;

    int64_t fraction = 0;
    if (in.Take('.') || in.Take(',')) {
        if (!in.IsDigit()) return std::nullopt;
        // Digits past the seventh are finer than a tick and are dropped.
        int64_t scale = kTicksPerSecond / 10;
        while (in.IsDigit()) {
            // ".25" adds 2 x 1,000,000 + 5 x 100,000 = 2,500,000 ticks; after seven digits `scale`
            // is 0, so further ones are read but add nothing.
            fraction += (in.Peek() - '0') * scale;
            scale /= 10;
            in.Skip();
        }
    }

    int64_t offset = 0;
    const bool utcMarker = in.Take('Z') || in.Take('z');
    if (!utcMarker && (in.Peek() == '+' || in.Peek() == '-')) {
        const int64_t sign = in.Peek() == '-' ? -1 : 1;
        in.Skip();
        int offsetHours = 0, offsetMinutes = 0;
        if (!in.Digits(2, offsetHours)) return std::nullopt;
        if (!in.AtEnd()) {
            // The colon is optional and so are the minutes: +02:00, +0200 and +02 mean the same.
            in.Take(':');
            if (!in.Digits(2, offsetMinutes)) return std::nullopt;
        }
        if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
        offset = sign * (offsetHours * kTicksPerHour + offsetMinutes * kTicksPerMinute);
    }
    if (!in.AtEnd()) return std::nullopt;

    // The offset is subtracted to reach UTC: 12:00 at +02:00 is 10:00.
    return TicksFromCivil(year, month, day, hour, minute, second) + fraction - offset;
}

std::string Clock::FormatTicks(int64_t ticks, std::string_view format) {
    const CivilTime civil = CivilFromTicks(ticks);
    struct Token {
        std::string_view text;
        int value;
        int width;
    };
    // Matching is case-sensitive: MM is the month, mm the minute.
    const Token tokens[] = {{"yyyy", civil.year, 4}, {"MM", civil.month, 2},  {"dd", civil.day, 2},
                            {"HH", civil.hour, 2},   {"mm", civil.minute, 2}, {"ss", civil.second, 2}};

    std::string out;
    out.reserve(format.size() + 4);
    std::size_t pos = 0;
    while (pos < format.size()) {
        bool matched = false;
        for (const Token& token : tokens) {
            // Near the end substr returns a shorter piece, which matches no longer token and is
            // copied as it stands.
            if (format.substr(pos, token.text.size()) == token.text) {
                char digits[16];
                // Pads with zeros to the token's width, so year 33 prints as 0033.
                std::snprintf(digits, sizeof digits, "%0*d", token.width, token.value);
                out += digits;
                pos += token.text.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += format[pos++];
    }
    return out;
}

}  // namespace qv
