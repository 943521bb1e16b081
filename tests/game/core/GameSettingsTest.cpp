#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/core/GameSettings.h"
#include "platform/services/Log.h"
#include "support/TempDir.h"

namespace qv::test {
namespace {

class GameSettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        GameSettings::Reset();
        Log::ClearKept();
        temp = std::make_unique<TempDir>("game_settings");
        path = (temp->path() / GameSettings::kFileName).string();
    }
    void TearDown() override { GameSettings::Reset(); }
    std::string Read() const {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::unique_ptr<TempDir> temp;
    std::string path;
};

TEST_F(GameSettingsFile, FirstRunWritesTheDefaultsAndALaterRunReadsChanges) {
    EXPECT_TRUE(GameSettings::Load(path).empty());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_NE(Read().find(GameSettings::kDefaultRateUsUrl), std::string::npos) << Read();
    EXPECT_EQ(GameSettings::Get().moreGamesUrl, GameSettings::kDefaultMoreGamesUrl);

    GameSettings::Get().language = "en";
    ASSERT_TRUE(GameSettings::Save());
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
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_TRUE(Log::Contains(c.problem)) << "logged too: " << c.text;
        EXPECT_EQ(GameSettings::Get().rateUsUrl, GameSettings::kDefaultRateUsUrl) << c.text;
        EXPECT_EQ(Read(), c.text) << "the player's file is left as it is";
    }
    std::ofstream(path) << R"({"rateUsUrl": 12, "moreGamesUrl": "https://example.org/more"})";
    GameSettings::Load(path);
    EXPECT_EQ(GameSettings::Get().moreGamesUrl, "https://example.org/more") << "the good fields still count";
}

TEST_F(GameSettingsFile, WithoutAFileTheDefaultsHoldAndNothingIsWritten) {
    EXPECT_FALSE(GameSettings::Save());
    EXPECT_EQ(GameSettings::Get().rateUsUrl, GameSettings::kDefaultRateUsUrl);
    const std::string folder = (temp->path() / "folder").string();
    std::filesystem::create_directories(std::filesystem::path(folder) / GameSettings::kFileName);
    const std::vector<std::string> problems =
        GameSettings::Load((std::filesystem::path(folder) / GameSettings::kFileName).string());
    EXPECT_FALSE(problems.empty()) << "a folder where the file should be";
    EXPECT_EQ(GameSettings::Get().language, "");
}

}  // namespace
}  // namespace qv::test
