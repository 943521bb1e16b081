/*
 * Checks how analytics events and ad revenue reports are recorded: in an in-memory journal per
 * SDK, and as JSON lines in one file that AnalyticsSdk opens for both. The SDKs, the log and the
 * clock are process-wide state, so the fixture resets the SDKs around each test and pins the time.
 * The file tests log through the static calls and read the result back from disk. The others
 * script a send error or the answer to a dependency check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/AnalyticsSdk.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/ManualClock.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

namespace qv::test {
namespace {

class AnalyticsFile : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AnalyticsSdk::Reset();
        AttributionSdk::Reset();
        Log::SetEcho(false);
        // The clock counts in ticks of 100 ns, so 1,250,000 of them add 0.125 s, the ".125Z" in
        // the timestamps expected below.
        clock = std::make_shared<ManualClock>(Clock::TicksFromCivil(2027, 1, 4, 23, 40, 5) + 1'250'000, 0);
        Clock::Use(clock);
        temp = std::make_unique<TempDir>("analytics");
        path = (temp->path() / "analytics.jsonl").string();
    }
    void TearDown() override {
        // gtest runs TearDown before it destroys the fixture's members, so the temp folder still
        // exists during these calls.
        AnalyticsSdk::OpenFile("");
        AnalyticsSdk::Reset();
        AttributionSdk::Reset();
        Clock::UseSystem();
        EngineTest::TearDown();
    }
    // Opens the file anew on each call, so a record counts only once it has reached the file. A
    // missing file gives an empty vector. A line that isn't one whole JSON value, a blank one
    // included, makes parse throw and fails the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path);
        std::string text;
        while (std::getline(in, text)) lines.push_back(nlohmann::json::parse(text));
        return lines;
    }
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<TempDir> temp;
    std::string path;
};

TEST_F(AnalyticsFile, EventsAndRevenueReportsAreOneJsonObjectALineInOrder) {
    AnalyticsSdk::OpenFile(path);
    AnalyticsSdk::LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                             {"ad_source", std::string("NetA")},
                                             {"value", 0.0125},
                                             {"currency", std::string("USD")}});
    // Moves the pinned time from 05.125 to 07.125 seconds, so the second line shows that a record
    // is stamped when it is logged.
    clock->Advance(2.0);
    AttributionSdk::TrackAdRevenue(
        {"applovin_max_sdk", "NetA", 0.0125, "USD", {{"ad_unit", "c7e4"}, {"ad_type", "REWARDED"}}});
    AnalyticsSdk::LogEvent("OpenShop");

    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["time"], "2027-01-04T23:40:05.125Z");
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "ad_impression");
    // Parameters are an array of name and value pairs rather than an object, which is what keeps
    // them in the order of the call.
    const nlohmann::json& params = lines[0]["parameters"];
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0]["name"], "ad_platform");
    EXPECT_EQ(params[1]["value"], "NetA");
    EXPECT_EQ(params[2]["name"], "value");
    EXPECT_DOUBLE_EQ(params[2]["value"].get<double>(), 0.0125) << "a number stays a number";
    EXPECT_EQ(params[3]["value"], "USD");

    EXPECT_EQ(lines[1]["time"], "2027-01-04T23:40:07.125Z");
    EXPECT_EQ(lines[1]["kind"], "ad_revenue");
    EXPECT_EQ(lines[1]["network"], "NetA");
    EXPECT_EQ(lines[1]["source"], "applovin_max_sdk");
    EXPECT_EQ(lines[1]["parameters"][1]["name"], "ad_type");
    // An event without parameters still carries the key, with an empty array.
    EXPECT_EQ(lines[2]["parameters"], nlohmann::json::array());

    // The file is shared but the journals are not: two events plus one revenue report make the
    // three lines above.
    ASSERT_EQ(AnalyticsSdk::Journal().size(), 2u);
    EXPECT_EQ(AttributionSdk::Journal().size(), 1u);

    // A later run appends: nothing of the first is lost.
    AnalyticsSdk::OpenFile(path);
    AnalyticsSdk::LogEvent("GamePaused");
    EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(AnalyticsFile, AFileThatCannotBeWrittenCostsOneLogLineAndTheJournalKeepsEverything) {
    AnalyticsSdk::OpenFile((temp->path() / "no-such-folder" / "analytics.jsonl").string());
    // Three events and one revenue report make four failed writes, yet the log may name the
    // problem only once.
    for (int k = 0; k < 3; ++k) AnalyticsSdk::LogEvent("OpenGarage");
    AttributionSdk::TrackAdRevenue({"s", "n", 1.0, "USD", {}});
    EXPECT_EQ(Log::CountContaining("can't write the analytics file"), 1u);
    EXPECT_EQ(AnalyticsSdk::CountOf("OpenGarage"), 3);
    EXPECT_EQ(AttributionSdk::Journal().size(), 1u);
    EXPECT_TRUE(AnalyticsSdk::WrittenLines().empty());
}

TEST_F(AnalyticsFile, WithCollectionOffEventsAreKeptButNotWritten) {
    AnalyticsSdk::OpenFile(path);
    AnalyticsSdk::SetAnalyticsCollectionEnabled(false);
    AnalyticsSdk::LogEvent("OpenShop");
    EXPECT_EQ(AnalyticsSdk::CountOf("OpenShop"), 1);
    // The file is created by the first record written, not by OpenFile, so nothing exists yet.
    EXPECT_FALSE(std::filesystem::exists(path));
    AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
    AnalyticsSdk::LogEvent("OpenShop");
    // Just the second event is there: one logged while collection was off is not written later.
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticsFile, AScriptedSendErrorThrowsAndKeepsNothing) {
    AnalyticsSdk::SetSendError("quota exceeded");
    EXPECT_THROW(AnalyticsSdk::LogEvent("OpenShop"), std::runtime_error);
    // The error has to be raised before the event is recorded, or the journal would count an event
    // that was never sent.
    EXPECT_EQ(AnalyticsSdk::CountOf("OpenShop"), 0);
}

// The check's answer arrives with a later frame, never inside the call; an answer that
// never comes leaves it waiting for good.
TEST_F(AnalyticsFile, DependencyCheckAnswersOnTheFrameLoopOrNever) {
    struct Case {
        // nullopt scripts a check that never answers; `answers` is how many callback calls are
        // expected after the three frames.
        std::optional<DependencyStatus> answer;
        int answers;
    };
    for (const Case& c :
         {Case{DependencyStatus::Available, 1}, Case{DependencyStatus::UnavailableMissing, 1}, Case{std::nullopt, 0}}) {
        AnalyticsSdk::Reset();
        AnalyticsSdk::SetDependencyAnswer(c.answer);
        std::vector<DependencyStatus> got;
        AnalyticsSdk::CheckAndFixDependenciesAsync([&got](DependencyStatus status) { got.push_back(status); });
        EXPECT_TRUE(got.empty()) << "not inside the call";
        EXPECT_EQ(AnalyticsSdk::PendingChecks(), 1);
        Frames(3);
        ASSERT_EQ(static_cast<int>(got.size()), c.answers);
        if (c.answers > 0) {
            EXPECT_EQ(got[0], *c.answer);
        }
        EXPECT_EQ(AnalyticsSdk::PendingChecks(), 1 - c.answers);
    }
}

}  // namespace
}  // namespace qv::test
