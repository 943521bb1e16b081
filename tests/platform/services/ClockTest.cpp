/*
 * Checks the clock facade in four steps: calendar fields to ticks and back, ISO 8601 text to UTC
 * ticks, ticks to patterned text, and the replaceable time source behind the "now" calls.
 * Conversion, parsing and formatting are static calls on plain values, so those tests need no
 * fixture. The current source is shared by the whole process, so the tests that replace it use a
 * fixture that puts the system clock back. ManualClock then makes "now" a number the test chooses
 * and moves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/Clock.h"
#include "platform/services/ManualClock.h"

namespace qv {
namespace {

// A tick is a ten-millionth of a second here: a fraction of .1234567 parses to 1234567 ticks, and
// 9'999'999 is the last tick before the next second.
constexpr int64_t kSecond = Clock::kTicksPerSecond;

struct CivilCase {
    int year, month, day, hour, minute, second;
    // Counted from 0001-01-01 00:00:00, which is tick 0.
    int64_t ticks;
};

TEST(SvcClockConversion, KnownDatesMatchTheirTicks) {
    // The March rows pin down the century rule. 1 March is 31 + 29 = 60 days after New Year in
    // 2000, a leap year because 400 divides it, but 31 + 28 = 59 days after it in 1900. The last
    // row is the final whole second of year 9999.
    const CivilCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 0, Clock::kTicksPerDay},
        {1970, 1, 1, 0, 0, 0, 621355968000000000},
        {1970, 1, 1, 0, 0, 1, 621355968000000000 + kSecond},
        {2000, 1, 1, 0, 0, 0, 630822816000000000},
        {2000, 2, 29, 0, 0, 0, 630822816000000000 + 59 * Clock::kTicksPerDay},
        {2000, 3, 1, 0, 0, 0, 630822816000000000 + 60 * Clock::kTicksPerDay},
        {1900, 3, 1, 0, 0, 0, 599266080000000000 + 59 * Clock::kTicksPerDay},
        {2026, 12, 23, 10, 0, 0, 639336168000000000},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000},
    };
    for (const CivilCase& c : cases) {
        // Names the failing row, since the expectations below are shared by all of them.
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute
                                        << ":" << c.second);
        EXPECT_EQ(Clock::TicksFromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second), c.ticks);
        const CivilTime civil = Clock::CivilFromTicks(c.ticks);
        // The trailing 0 is the subsecond part, as the table holds whole seconds only.
        EXPECT_EQ(civil, (CivilTime{c.year, c.month, c.day, c.hour, c.minute, c.second, 0}));
    }
}

TEST(SvcClockConversion, EveryDayOfLeapAndCommonYearsRoundTrips) {
    // Covers leap years (4, 400, 2000, 2024), century years that are not leap (100, 1900, 2100)
    // and ordinary ones (1, 2023).
    for (int year : {1, 4, 100, 400, 1900, 2000, 2023, 2024, 2100}) {
        // Moves on by exactly one day per step and is never recomputed from the month, so a wrong
        // month length shows up as a mismatch on the next date.
        int64_t expected = Clock::TicksFromCivil(year, 1, 1);
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= Clock::DaysInMonth(year, month); ++day) {
                // An odd time of day makes hours, minutes and seconds distinct, so swapped fields
                // cannot cancel out.
                const int64_t ticks = Clock::TicksFromCivil(year, month, day, 13, 14, 15);
                ASSERT_EQ(ticks, expected + 13 * Clock::kTicksPerHour + 14 * Clock::kTicksPerMinute + 15 * kSecond)
                    << year << "-" << month << "-" << day;
                ASSERT_EQ(Clock::CivilFromTicks(ticks), (CivilTime{year, month, day, 13, 14, 15, 0}));
                expected += Clock::kTicksPerDay;
            }
        }
        // After the last day the running count must land on the next New Year, which proves the
        // year had the right number of days: 366 for 2024, 365 for 2100.
        EXPECT_EQ(expected, Clock::TicksFromCivil(year + 1, 1, 1)) << year;
    }
    EXPECT_EQ(Clock::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(Clock::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(Clock::DaysInMonth(2024, 2), 29);
}

TEST(SvcClockConversion, SubsecondTicksAndTimesBeforeYearOneSplitDownward) {
    // One tick short of midnight on a leap day: all 9'999'999 extra ticks must stay in the
    // subsecond field and not carry into 1 March.
    const CivilTime civil = Clock::CivilFromTicks(Clock::TicksFromCivil(2024, 2, 29, 23, 59, 59) + 9'999'999);
    EXPECT_EQ(civil, (CivilTime{2024, 2, 29, 23, 59, 59, 9'999'999}));
    // Negative ticks need division that rounds down. Rounding toward zero would turn -1 into zero
    // days and a negative remainder instead of the last tick of the day before year 1.
    EXPECT_EQ(Clock::CivilFromTicks(-1), (CivilTime{0, 12, 31, 23, 59, 59, 9'999'999}));
}

struct ParseCase {
    const char* text;
    // Holds nullopt where the text must be refused, so one comparison covers both outcomes.
    std::optional<int64_t> utcTicks;
};

TEST(SvcClockParse, AcceptsTheFormsDataFilesUseAndRejectsTheRest) {
    const int64_t tenUtc = Clock::TicksFromCivil(2026, 12, 23, 10, 0, 0);
    // A zone offset is subtracted to reach UTC: 12:00+02:00 and 05:30-04:30 are both 10:00, and
    // 01:00+15:00 on the 24th falls back to 10:00 on the 23rd. Text without a zone is taken as
    // UTC, and a bare date as midnight. Fraction digits past the seventh are cut, not rounded:
    // .123456789 gives 1234567 ticks, where rounding would give 1234568.
    const ParseCase cases[] = {
        {"2026-12-23T10:00:00Z", tenUtc},
        {"2026-12-23T10:00:00z", tenUtc},
        {"2026-12-23T12:00:00+02:00", tenUtc},
        {"2026-12-23T12:00:00+0200", tenUtc},
        {"2026-12-23T12:00:00+02", tenUtc},
        {"2026-12-23T05:30:00-04:30", tenUtc},
        {"2026-12-24T01:00:00+15:00", tenUtc},
        {"2026-12-23 10:00:00", tenUtc},
        {"  2026-12-23T10:00:00Z\n", tenUtc},
        {"2026-12-23", Clock::TicksFromCivil(2026, 12, 23)},
        {"2026-12-23T10:00:00.5Z", tenUtc + kSecond / 2},
        {"2026-12-23T10:00:00,25", tenUtc + kSecond / 4},
        {"2026-12-23T10:00:00.1234567Z", tenUtc + 1234567},
        {"2026-12-23T10:00:00.123456789Z", tenUtc + 1234567},
        {"2024-02-29T00:00:00Z", Clock::TicksFromCivil(2024, 2, 29)},
        {"0001-01-01T00:00:00Z", 0},
        {"2026-13-01", std::nullopt},
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-02-30T00:00:00Z", std::nullopt},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2026-00-10T00:00:00Z", std::nullopt},
        {"0000-01-01T00:00:00Z", std::nullopt},
        {"2026-12-23T24:00:00Z", std::nullopt},
        {"2026-12-23T10:60:00Z", std::nullopt},
        {"2026-12-23T10:00:60Z", std::nullopt},
        {"2026-12-23T10:00:00.Z", std::nullopt},
        {"2026-12-23T10:00:00+2:00", std::nullopt},
        {"2026-12-23T10:00:00+24:00", std::nullopt},
        {"2026-12-23T10:00:00Zjunk", std::nullopt},
        {"2026-12-23T10:00", std::nullopt},
        {"2026-12-23X10:00:00", std::nullopt},
        {"26-12-23", std::nullopt},
        {"garbage", std::nullopt},
        {"", std::nullopt},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Compares optionals, so a refused text matches only nullopt and never tick 0, which is
        // the valid result for 0001-01-01.
        EXPECT_EQ(Clock::ParseIso8601(c.text), c.utcTicks);
    }
}

TEST(SvcClockFormat, WritesEachTokenAndCopiesEverythingElse) {
    // Month, day, hour, minute and second all differ, so MM and mm cannot be confused unnoticed.
    // The extra 1234 ticks are below a second and must not show in the output.
    const int64_t ticks = Clock::TicksFromCivil(2026, 3, 4, 5, 6, 7) + 1234;
    EXPECT_EQ(Clock::FormatTicks(ticks, "yyyy-MM-dd-HHmmss"), "2026-03-04-050607");
    EXPECT_EQ(Clock::FormatTicks(ticks, "dd/MM/yyyy HH:mm"), "04/03/2026 05:06");
    EXPECT_EQ(Clock::FormatTicks(ticks, "save_yyyyMMdd.json"), "save_20260304.json");
    EXPECT_EQ(Clock::FormatTicks(0, "yyyy-MM-dd HH:mm:ss"), "0001-01-01 00:00:00");
    EXPECT_EQ(Clock::FormatTicks(ticks, ""), "");
}

TEST(SvcClockFormat, ParsingWhatWasFormattedGivesTheSameSecond) {
    for (int64_t ticks : {int64_t{0}, Clock::kUnixEpochTicks, Clock::TicksFromCivil(2024, 2, 29, 23, 59, 59),
                          Clock::TicksFromCivil(9999, 12, 31, 23, 59, 59)}) {
        // T and Z are not tokens, so they are copied and make the text a form the parser accepts.
        // The pattern has no fraction, which is why the inputs are whole seconds.
        const std::string text = Clock::FormatTicks(ticks, "yyyy-MM-ddTHH:mm:ssZ");
        EXPECT_EQ(Clock::ParseIso8601(text), ticks) << text;
    }
}

class SvcClockSource : public testing::Test {
protected:
    // The source outlives a test, so a manual clock left in place would freeze time for whatever
    // runs next.
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(SvcClockSource, ManualClockDrivesTheFacadeAndAdvances) {
    // Thirty seconds before midnight UTC, so a small step crosses a date line, while the two-hour
    // offset already puts local time at 01:59:30 on the 24th.
    const int64_t start = Clock::TicksFromCivil(2026, 12, 23, 23, 59, 30);
    auto manual = std::make_shared<ManualClock>(start, 2 * Clock::kTicksPerHour);
    Clock::Use(manual);

    EXPECT_EQ(Clock::UtcNowTicks(), start);
    EXPECT_EQ(Clock::UtcOffsetTicks(), 2 * Clock::kTicksPerHour);
    EXPECT_EQ(Clock::FormatTicks(Clock::LocalNowTicks(), "yyyy-MM-dd HH:mm:ss"), "2026-12-24 01:59:30");

    manual->Advance(30.0);
    EXPECT_EQ(Clock::FormatTicks(Clock::UtcNowTicks(), "yyyy-MM-dd HH:mm:ss"), "2026-12-24 00:00:00");
    // A quarter second is exact in binary and equals 2,500,000 ticks, so adding it and taking it
    // back must return to the same tick.
    manual->Advance(0.25);
    EXPECT_EQ(Clock::UtcNowTicks(), start + 30 * kSecond + kSecond / 4);
    manual->Advance(-0.25);
    EXPECT_EQ(Clock::UtcNowTicks(), start + 30 * kSecond);

    // Neither value can be turned into a tick count, so the clock must stay where it is.
    manual->Advance(std::numeric_limits<double>::quiet_NaN());
    manual->Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(Clock::UtcNowTicks(), start + 30 * kSecond);

    // Changing the offset moves local time only: midnight UTC on the 24th now reads 19:00 on the
    // 23rd.
    manual->SetUtcOffsetTicks(-5 * Clock::kTicksPerHour);
    EXPECT_EQ(Clock::LocalNowTicks(), start + 30 * kSecond - 5 * Clock::kTicksPerHour);
}

TEST_F(SvcClockSource, SystemClockIsBackAfterUseSystemOrNull) {
    Clock::Use(std::make_shared<ManualClock>(0));
    // Proves the manual clock was really installed; otherwise the checks after the null would pass
    // without testing anything.
    ASSERT_EQ(Clock::UtcNowTicks(), 0);
    Clock::Use(nullptr);
    // The real clock on any machine that runs these tests is well inside this range.
    EXPECT_GT(Clock::UtcNowTicks(), Clock::TicksFromCivil(2020, 1, 1));
    EXPECT_LT(Clock::UtcNowTicks(), Clock::TicksFromCivil(2200, 1, 1));
    // Real zones reach at most 14 hours from UTC.
    EXPECT_LE(std::llabs(Clock::UtcOffsetTicks()), 14 * Clock::kTicksPerHour);
}

}  // namespace
}  // namespace qv
