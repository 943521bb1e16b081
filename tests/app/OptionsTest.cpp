/*
 * Checks how command-line arguments become Options or an error message. Each test goes through
 * Parse, which builds the argument array for ParseOptions, and then looks at ok() before trusting
 * the fields. Between them they cover an empty command line, accepted values and refused ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/runner/Options.h"
#include "platform/services/Clock.h"

namespace qv {
namespace {

// Puts a program name in front, as main would receive it, so the real arguments start at index 1.
// No null pointer follows the last one, so the parser has to stop at the count.
OptionsResult Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "qorvan");
    return ParseOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(RunnerOptions, DefaultsWithoutArguments) {
    const OptionsResult result = Parse({});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_FALSE(result.options.headless);
    EXPECT_DOUBLE_EQ(result.options.frameTime, 1.0 / 60.0);
    EXPECT_EQ(result.options.width, 1280);
    EXPECT_EQ(result.options.height, 720);
    EXPECT_FALSE(result.options.seed);
    EXPECT_FALSE(result.options.frames);
    EXPECT_FALSE(result.options.clockTicks);
    EXPECT_TRUE(result.options.scene.empty());
}

TEST(RunnerOptions, ReadsEveryOptionInBothSpellings) {
    // A value either follows as the next argument or sits behind an equals sign. Flags such as
    // --headless stand right before other options to show that they don't swallow what comes next.
    const OptionsResult result =
        Parse({"--headless", "--data-dir", "/tmp/q", "--seed=42", "--scene", "Menu", "--offline", "--verbose",
               "--clock", "2026-12-23T10:00:00Z", "--frames=120", "--frame-time", "0.02", "--size=800x600"});
    ASSERT_TRUE(result.ok()) << result.error;
    const Options& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/q");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "Menu");
    EXPECT_TRUE(o.offline);
    EXPECT_TRUE(o.verbose);
    // The Z marks UTC, so the expected ticks use the same 10:00 with no time zone shift.
    EXPECT_EQ(o.clockTicks, Clock::TicksFromCivil(2026, 12, 23, 10, 0, 0));
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);

    // 4294967295 is the largest 32-bit unsigned value, so this is the top edge of what --seed
    // takes. --script is tried here because it can't be combined with the --frames used above.
    const OptionsResult repeated = Parse({"--seed", "1", "--seed", "4294967295", "--script", "a.qvs"});
    ASSERT_TRUE(repeated.ok()) << repeated.error;
    EXPECT_EQ(repeated.options.seed, 4294967295u) << "the last of a repeated option wins";
    EXPECT_EQ(repeated.options.scriptPath, "a.qvs");
}

TEST(RunnerOptions, RefusesBadValuesNamingTheOption) {
    struct Case {
        std::vector<const char*> arguments;
        const char* fragment;
    };
    // The seeds -1 and 4294967296 lie just outside the range on either side. NaN needs its own row
    // because comparisons such as nan <= 0 are false. "0x600" is refused as a width of 0, not read
    // as hexadecimal. In the last row both options are fine alone and only the pair is refused.
    const Case cases[] = {
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "4294967296"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "got '12abc'"},
        {{"--frames", "1.5"}, "--frames needs a whole number"},
        {{"--frames", "-3"}, "--frames needs a whole number"},
        {{"--frame-time", "0"}, "--frame-time needs seconds above 0"},
        {{"--frame-time", "nan"}, "--frame-time needs seconds above 0"},
        {{"--frame-time", "2"}, "at most 1"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x600"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "800x"}, "--size needs WIDTHxHEIGHT"},
        {{"--clock", "yesterday"}, "--clock needs a date and time"},
        {{"--scene"}, "--scene needs a value"},
        {{"--data-dir="}, "--data-dir needs a directory"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--frames", "5", "--script", "a.qvs"}, "--frames and --script don't go together"},
    };
    for (const Case& c : cases) {
        const OptionsResult result = Parse(c.arguments);
        EXPECT_FALSE(result.ok()) << c.arguments.front();
        // Only a fragment has to match, so the wording around it may change.
        EXPECT_NE(result.error.find(c.fragment), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace qv
