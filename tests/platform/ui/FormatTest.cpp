/*
 * Checks the text that Format makes from numbers and from composite strings with placeholders.
 * Most tests build a table of results next to the expected text, so the formatting is done before
 * the first comparison. Two things are shared by the whole process: the culture, which sets the
 * separators, and the kept log, which the warning counts rely on. The fixture clears the log
 * before each test and puts the culture back after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/services/Log.h"
#include "platform/ui/Format.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace qv {
namespace {

class UiFormat : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Log::ClearKept();
    }
    void TearDown() override {
        // The culture is global, so a test that changes it would otherwise alter the separators in
        // the tests that follow.
        Format::SetCulture({});
        UiTest::TearDown();
    }
};

TEST_F(UiFormat, GroupedAndFixedNumbersRoundHalfAwayFromZero) {
    struct Case {
        std::string got;
        const char* expected;
    };
    // Rounding follows the decimal digits as written: the double nearest to 1.005 lies slightly
    // below it, yet the result must be 1.01. A value that rounds to zero loses its minus sign, so
    // -0.4 gives 0, and a negative number of decimals acts as 0. LLONG_MIN is listed because its
    // positive counterpart does not fit in a long long.
    const Case cases[] = {
        {Format::N0(1500), "1,500"},
        {Format::N0(-1500), "-1,500"},
        {Format::N0(0), "0"},
        {Format::N0(999), "999"},
        {Format::N0(1234567), "1,234,567"},
        {Format::N0(LLONG_MIN), "-9,223,372,036,854,775,808"},
        {Format::N0(ULLONG_MAX), "18,446,744,073,709,551,615"},
        {Format::N0(49.5), "50"},
        {Format::N0(-49.5), "-50"},
        {Format::N0(-0.4), "0"},
        {Format::N0(999999.5f), "1,000,000"},
        {Format::Number(1234.5, 2), "1,234.50"},
        {Format::Fixed(0.125, 2), "0.13"},
        {Format::Fixed(1.005, 2), "1.01"},
        {Format::Fixed(12.345f, 2), "12.35"},
        {Format::Fixed(2.5, 0), "3"},
        {Format::Fixed(-2.5, 0), "-3"},
        {Format::Fixed(3, 2), "3.00"},
        {Format::Fixed(9.999, 2), "10.00"},
        {Format::Fixed(-0.001, 2), "0.00"},
        {Format::Fixed(0.5, -1), "1"},
        {Format::Fixed(1e20, 1), "100000000000000000000.0"},
        {Format::Fixed(std::nan(""), 2), "NaN"},
        {Format::Fixed(-std::numeric_limits<double>::infinity(), 2), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(UiFormat, CompositePlaceholdersAndSpecs) {
    struct Case {
        std::string got;
        const char* expected;
    };
    // A comma after the last digit place divides by 1000, so 25400 becomes 25.4 and then 25.
    // Doubled braces stand for one literal brace, so {{{0}}} is a placeholder inside a literal
    // pair. A positive width aligns to the right and a negative one to the left.
    const Case cases[] = {
        {Format::Composite("{0}%", 75), "75%"},
        {Format::Composite("{0:0.0} ms ({1:0.} fps)", 16.6667, 59.99), "16.7 ms (60 fps)"},
        {Format::Composite("{0:n0} coins", 1500), "1,500 coins"},
        {Format::Composite("{0:f2} sec", 3.14159f), "3.14 sec"},
        {Format::Composite("{0:D2}:{1:D2}", 3, 7), "03:07"},
        {Format::Composite("{0:D2}", -5), "-05"},
        {Format::Composite("{0:D2}", 123), "123"},
        {Format::Composite("{0:00}", 7), "07"},
        {Format::Composite("{0:0}", 49.5), "50"},
        {Format::Composite("{0:0.0}", 49.95), "50.0"},
        {Format::Composite("{0:0.##}", 2.5), "2.5"},
        {Format::Composite("{0:0.00}", 2.5), "2.50"},
        {Format::Composite("{0:#,##0}", 1234567), "1,234,567"},
        {Format::Composite("{0:0,}K", 25400), "25K"},
        {Format::Composite("{0:0%}", 0.25), "25%"},
        {Format::Composite("{0:0.0' m'}", 12.34), "12.3 m"},
        {Format::Composite("{0:P0}", 0.5), "50 %"},
        {Format::Composite("{0:X}", 255), "FF"},
        {Format::Composite("{0:x4}", 255), "00ff"},
        {Format::Composite("{0:G3}", 1234.5), "1.23E+03"},
        {Format::Composite("{{{0}}}", 5), "{5}"},
        {Format::Composite("[{0,5}|{1,-4}]", 42, "ab"), "[   42|ab  ]"},
        {Format::Composite("{1} {0}", "world", "hello"), "hello world"},
        {Format::Composite("{0} {1} {2}", 0.1, 1e21, 1.5e-7), "0.1 1E+21 1.5E-07"},
        {Format::Composite("{0}/{1}", true, 'x'), "True/x"},
        {Format::Composite("{0} {1}", 0.1f, 100000000.0f), "0.1 1E+08"},
        {Format::Composite("no placeholders"), "no placeholders"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    EXPECT_EQ(Log::Lines().size(), 0u) << "good formats log nothing";
}

TEST_F(UiFormat, BadPlaceholdersAreShownAsWrittenWithOneWarning) {
    struct Case {
        std::string got;
        const char* expected;
    };
    // A bad placeholder stays in the text while the good ones around it are still filled in.
    const Case cases[] = {
        {Format::Composite("Score {0", 5), "Score {0"},
        {Format::Composite("{1}", 5), "{1}"},
        {Format::Composite("{0} and {3} and {4}", 7), "7 and {3} and {4}"},
        {Format::Composite("{0:Q}", 5), "{0:Q}"},
        {Format::Composite("{0:D2}", 1.5), "{0:D2}"},
        {Format::Composite("{0:0;0}", 1), "{0:0;0}"},
        {Format::Composite("a } b", 1), "a } b"},
        {Format::Composite("{a}", 1), "{a}"},
        {Format::Composite("{-1}", 1), "{-1}"},
        {Format::Composite("{0{1}", "x", "y"), "{0y"},
        {Format::Composite("{0,99999}", 1), "{0,99999}"},
        {Format::Composite("{}"), "{}"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    // The count works only because each row has a different format string. A string with two bad
    // placeholders, such as the one with {3} and {4}, still gives one warning.
    EXPECT_EQ(Log::CountContaining("Format:"), std::size(cases)) << "one warning per bad format string";

    // The HUD repeats its text every frame: the same bad format is reported once.
    for (int i = 0; i < 100; ++i) Format::Composite("{0} of {1}", 3);
    EXPECT_EQ(Log::CountContaining("\"{0} of {1}\""), 1u);
    EXPECT_TRUE(Log::Contains("{1}"));
}

TEST_F(UiFormat, DeviceCultureChangesSeparators) {
    // The group separator comes first and the decimal separator second.
    Format::SetCulture({".", ","});
    EXPECT_EQ(Format::N0(1500), "1.500");
    EXPECT_EQ(Format::Fixed(1.5, 2), "1,50");
    // The culture also applies inside placeholders, with or without a spec. 2.25 rounds away from
    // zero to 2,3.
    EXPECT_EQ(Format::Composite("{0:n2} / {1:0.0} / {2}", 1234.5, 2.25, 0.5), "1.234,50 / 2,3 / 0,5");
    // The no-break space takes two bytes in UTF-8, so a separator has to be handled as a string
    // and not as a single char.
    Format::SetCulture({"\u00a0", "."});
    EXPECT_EQ(Format::N0(-1234567), "-1\u00a0234\u00a0567");
}

}  // namespace
}  // namespace qv
