/*
 * Exercises the JSON settings file from first run to saving: which values are taken, which are
 * refused with a message, and what stays out of the log and the file. A test writes text to a path
 * in its own temporary folder, calls Load, then compares the returned problems, the shared
 * GameSettings object and the file's text with what it expects. Settings and kept log lines are
 * static state, so the fixture clears both before a test. Save takes no path of its own and only
 * works after a Load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/core/GameSettings.h"
#include "platform/services/Log.h"
#include "platform/services/MaskSecret.h"
#include "support/TempDir.h"

namespace qv::test {
namespace {

class GameSettingsFile : public ::testing::Test {
protected:
    // Settings are reset here as well as in TearDown, so a test starts from the defaults even if
    // other code in the same process changed them. The path names a file that does not exist yet,
    // which lets a test choose between the first-run case and writing its own text.
    void SetUp() override {
        GameSettings::Reset();
        Log::ClearKept();
        temp = std::make_unique<TempDir>("game_settings");
        path = (temp->path() / GameSettings::kFileName).string();
    }
    void TearDown() override { GameSettings::Reset(); }
    // Returns the whole file as one string. A file that cannot be opened gives an empty string
    // rather than an error, so a check that some text is absent proves nothing unless the file is
    // known to exist.
    std::string Read() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::unique_ptr<TempDir> temp;
    std::string path;
};

// A missing file is not a problem to report: Load returns an empty list and creates the file with
// the defaults in it.
TEST_F(GameSettingsFile, FirstRunWritesTheDefaultsAndALaterRunReadsChanges) {
    EXPECT_TRUE(GameSettings::Load(path).empty());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_NE(Read().find(GameSettings::kDefaultRateUsUrl), std::string::npos) << Read();
    EXPECT_EQ(GameSettings::Get().moreGamesUrl, GameSettings::kDefaultMoreGamesUrl);

    GameSettings::Get().language = "en";
    ASSERT_TRUE(GameSettings::Save());
    // The unnamed stream truncates the old file and is destroyed at the end of the statement,
    // which flushes and closes it. Keeping it in a named variable could leave the text unwritten
    // when Load reads the path.
    std::ofstream(path) << R"({"rateUsUrl": "https://example.org/rate", "language": "en", "laterField": 3})";
    EXPECT_TRUE(GameSettings::Load(path).empty()) << "fields of later versions are no problem";
    EXPECT_EQ(GameSettings::Get().rateUsUrl, "https://example.org/rate");
    EXPECT_EQ(GameSettings::Get().moreGamesUrl, GameSettings::kDefaultMoreGamesUrl)
        << "a missing field keeps its default";
    EXPECT_EQ(GameSettings::Get().language, "en");
}

TEST_F(GameSettingsFile, BadFieldsNameThemselvesAndKeepTheirDefaults) {
    struct Case {
        const char* text;
        const char* problem;
    };
    // Each text has exactly one fault. The rows cover a wrong type, a refused address scheme, text
    // that does not parse, and valid JSON whose root is not an object. An empty file counts as
    // broken JSON, unlike a missing one, which is filled with defaults.
    const Case cases[] = {
        {R"({"rateUsUrl": 12, "moreGamesUrl": "https://example.org/more"})", "\"rateUsUrl\" must be a text"},
        {R"({"rateUsUrl": "file:///etc/passwd"})", "\"rateUsUrl\" must be an http or https address"},
        {R"({"moreGamesUrl": "javascript:void"})", "\"moreGamesUrl\" must be an http or https address"},
        {R"({"language": ["en"]})", "\"language\" must be a text"},
        {R"({"rateUsUrl": "https://example.org/rate",)", "not valid JSON"},
        {R"([1, 2])", "must hold one { } object"},
        {"", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::ofstream(path) << c.text;
        const std::vector<std::string> problems = GameSettings::Load(path);
        // Must stop the test on a mismatch, because the next line indexes the first problem.
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_TRUE(Log::Contains(c.problem)) << "logged too: " << c.text;
        // The truncated row holds a well-formed rateUsUrl before its stray comma, so this also
        // shows that nothing is taken from text that fails to parse.
        EXPECT_EQ(GameSettings::Get().rateUsUrl, GameSettings::kDefaultRateUsUrl) << c.text;
        EXPECT_EQ(Read(), c.text) << "the player's file is left as it is";
    }
    // Written again because the loop has left its last text in the file. One field is bad and the
    // other good, so Load must judge them separately.
    std::ofstream(path) << R"({"rateUsUrl": 12, "moreGamesUrl": "https://example.org/more"})";
    GameSettings::Load(path);
    EXPECT_EQ(GameSettings::Get().moreGamesUrl, "https://example.org/more") << "the good fields still count";
}

TEST_F(GameSettingsFile, WithoutAFileTheDefaultsHoldAndNothingIsWritten) {
    // No Load has run since the reset in SetUp, so Save has no file to write to and reports
    // failure.
    EXPECT_FALSE(GameSettings::Save());
    EXPECT_EQ(GameSettings::Get().rateUsUrl, GameSettings::kDefaultRateUsUrl);
    const std::string folder = (temp->path() / "folder").string();
    // Creates a directory under the very name of the settings file, so the path exists but cannot
    // be read as a file. Load must report that instead of treating it as a first run.
    std::filesystem::create_directories(std::filesystem::path(folder) / GameSettings::kFileName);
    const std::vector<std::string> problems =
        GameSettings::Load((std::filesystem::path(folder) / GameSettings::kFileName).string());
    EXPECT_FALSE(problems.empty()) << "a folder where the file should be";
    EXPECT_EQ(GameSettings::Get().language, "");
}

TEST_F(GameSettingsFile, AdvertFieldsAreReadWhenWellFormed) {
    // 86 characters is the one length accepted for this key; the malformed cases below try 85.
    const std::string key(86, 'k');
    // The first raw string ends with the quote that opens the JSON value and the next one begins
    // with the quote that closes it, so the key lands between them.
    std::ofstream(path) << R"({"bannerAdUnit": "0123456789ABCDEF", "appOpenAdUnit": "fedcba9876543210", "adSdkKey": ")"
                        << key << R"(", "probeUrl": "https://example.org/ping", "privacyUrl": "http://example.org/p",
                               "bannerAds": false, "gameplayBreakAds": false})";
    EXPECT_TRUE(GameSettings::Load(path).empty());
    const GameSettings& s = GameSettings::Get();
    // Hexadecimal digits are accepted in either case and kept as written, not converted.
    EXPECT_EQ(s.bannerAdUnit, "0123456789ABCDEF");
    EXPECT_EQ(s.appOpenAdUnit, "fedcba9876543210");
    // This unit is not in the file, so it must equal the one in a freshly built object; mrecAds
    // below is left out for the same reason.
    EXPECT_EQ(s.rewardedAdUnit, GameSettings().rewardedAdUnit);
    EXPECT_EQ(s.adSdkKey, key);
    EXPECT_EQ(s.probeUrl, "https://example.org/ping");
    EXPECT_EQ(s.privacyUrl, "http://example.org/p");
    EXPECT_FALSE(s.bannerAds);
    EXPECT_FALSE(s.gameplayBreakAds);
    EXPECT_TRUE(s.mrecAds);
}

// Each malformed field is named, keeps its default, and the rest of the file still counts.
TEST_F(GameSettingsFile, MalformedAdvertFieldsNameThemselvesAndKeepTheirDefaults) {
    // A separate object, not the shared one, so later Loads cannot change what the cases compare
    // with. The lambdas hold it by reference, so it has to outlive the list.
    const GameSettings defaults;
    // The json member is pasted into the file as it stands, so a text value brings its own quotes
    // and a number has none. The kept member is a function because the fields differ in name and
    // type.
    struct Case {
        std::string field;
        std::string json;
        const char* problem;
        std::function<bool(const GameSettings&)> kept;
    };
    // The near misses are deliberate: 15 digits, 16 characters ending in g, and 16 digits given as
    // a number instead of a text. For the key, 85 letters fail on length, while 85 letters and a
    // dash have the right length of 86 but a forbidden character. That message may show only the
    // last four characters behind the stars.
    const std::vector<Case> cases = {
        {"bannerAdUnit", R"("3f9a6c2e81d4b75")", "\"bannerAdUnit\" must be an ad unit of 16 hexadecimal digits",
         [&](const GameSettings& s) { return s.bannerAdUnit == defaults.bannerAdUnit; }},
        {"mrecAdUnit", R"("3f9a6c2e81d4b75g")", "\"mrecAdUnit\" must be an ad unit",
         [&](const GameSettings& s) { return s.mrecAdUnit == defaults.mrecAdUnit; }},
        {"rewardedAdUnit", "1234567890123456", "\"rewardedAdUnit\" must be an ad unit",
         [&](const GameSettings& s) { return s.rewardedAdUnit == defaults.rewardedAdUnit; }},
        {"adSdkKey", "\"" + std::string(85, 'a') + "\"", "\"adSdkKey\" must be 86 letters and digits",
         [&](const GameSettings& s) { return s.adSdkKey == defaults.adSdkKey; }},
        {"adSdkKey", "\"" + std::string(85, 'a') + "-\"", "(got 86 characters, ending \"****aaa-\")",
         [&](const GameSettings& s) { return s.adSdkKey == defaults.adSdkKey; }},
        {"probeUrl", R"("ftp://example.org")", "\"probeUrl\" must be an http or https address",
         [&](const GameSettings& s) { return s.probeUrl == defaults.probeUrl; }},
        {"privacyUrl", "7", "\"privacyUrl\" must be a text",
         [&](const GameSettings& s) { return s.privacyUrl == defaults.privacyUrl; }},
        {"rewardedAds", R"("no")", "\"rewardedAds\" must be true or false; using true",
         [&](const GameSettings& s) { return s.rewardedAds; }},
    };
    for (const Case& c : cases) {
        // A good moreGamesUrl goes in front of the bad field each time, so the check at the end of
        // the loop shows that one refusal does not discard the rest.
        std::ofstream(path) << R"({"moreGamesUrl": "https://example.org/more", ")" << c.field << "\": " << c.json
                            << "}";
        Log::ClearKept();
        const std::vector<std::string> problems = GameSettings::Load(path);
        ASSERT_EQ(problems.size(), 1u) << c.field << " " << c.json;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_TRUE(c.kept(GameSettings::Get())) << c.field;
        EXPECT_EQ(GameSettings::Get().moreGamesUrl, "https://example.org/more") << c.field;
    }
}

// The key is a secret of the build: no message or log line carries it, whether it is
// the built-in key or one from the file, and the built-in one is not copied into the file.
TEST_F(GameSettingsFile, TheSdkKeyIsNeverLoggedAndOnlyAKeyFromTheFileIsWrittenBack) {
    const std::string builtIn = GameSettings().adSdkKey;
    // Starts like the built-in key but ends in characters that are neither letters nor digits, so
    // Load refuses it and falls back to the built-in one. The message is then expected to name
    // that key in masked form.
    const std::string almost = builtIn.substr(0, 80) + "!!!!!!";
    std::ofstream(path) << R"({"adSdkKey": ")" << almost << R"("})";
    const std::vector<std::string> problems = GameSettings::Load(path);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(MaskSecret(builtIn)), std::string::npos) << problems[0];
    // Searching for the first 12 characters instead of the whole key also catches a line that
    // prints a shortened key.
    for (const Log::Line& line : Log::Lines()) {
        EXPECT_EQ(line.text.find(builtIn.substr(0, 12)), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(almost.substr(0, 12)), std::string::npos) << line.text;
    }

    // With the file gone, Load takes the first-run path again and writes the defaults.
    std::filesystem::remove(path);
    GameSettings::Load(path);
    EXPECT_EQ(Read().find(builtIn), std::string::npos) << "the built-in key stays out of the player's files";
    // Proves that the file was written; without this the check above would also pass on a missing
    // file, which reads as empty.
    EXPECT_NE(Read().find("\"bannerAdUnit\""), std::string::npos) << Read();

    const std::string own(86, 'Z');
    std::ofstream(path) << R"({"adSdkKey": ")" << own << R"("})";
    GameSettings::Load(path);
    GameSettings::Get().language = "en";
    ASSERT_TRUE(GameSettings::Save());
    // Loads once more so that the key compared below comes from the saved file and not from
    // memory.
    GameSettings::Load(path);
    EXPECT_EQ(GameSettings::Get().adSdkKey, own) << "saving the language keeps the file's own key";
}

}  // namespace
}  // namespace qv::test
