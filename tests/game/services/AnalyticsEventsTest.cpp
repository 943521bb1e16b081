/*
 * Drives the two analytics senders against a fake web client and a recording SDK, then reads the
 * SDK's journal to see what went out. The fake client answers the connectivity probe, and that
 * answer decides whether the handler may send its level events; a probe needs a couple of frames
 * to come back, so tests run frames before they expect anything from the handler. GAnalytics sends
 * without a probe. The SDK, the web client and the reachability state are shared by the whole
 * process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/core/GameSettings.h"
#include "game/core/ProgressKeys.h"
#include "game/services/GAnalytics.h"
#include "game/services/GameId.h"
#include "game/services/Qorvan_FirebaseHandler.h"
#include "platform/core/GameObject.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/FakeWebClient.h"
#include "platform/services/Reachability.h"
#include "platform/services/WebRequest.h"
#include "platform/store/Prefs.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

class AnalyticsEvents : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        GameSettings::Reset();
        Reachability::Reset();
        AnalyticsSdk::Reset();
        Log::SetEcho(false);
        web = std::make_shared<FakeWebClient>();
        // The fake client must exist before this call, which writes into it, and it gets its
        // answer before it is installed, so no probe can meet a client without one.
        Answer(200);
        WebRequest::Use(web);
        Engine::Get().RegisterScene("AnalyticsTest", [](Scene&) {});
        // Both scenes have empty builders, so an object found after a load was carried over, not
        // built again by the scene.
        Engine::Get().RegisterScene("AnalyticsNext", [](Scene&) {});
        ASSERT_TRUE(Engine::Get().LoadSceneNow("AnalyticsTest"));
    }
    void TearDown() override {
        // The installed client outlives the fixture, so the fake is taken out here and not left
        // for the next test.
        WebRequest::Use(nullptr);
        AnalyticsSdk::Reset();
        Reachability::Reset();
        EngineTest::TearDown();
    }
    // Sets the reply to the probe address. Statuses from 400 up are flagged as HTTP errors, so 503
    // arrives as an error while 204 arrives as a plain response that the handler has to turn down
    // by its status.
    void Answer(long status) {
        WebResponse response;
        response.status = status;
        response.httpError = status >= 400;
        web->SetResponse(GameSettings::Get().probeUrl, response);
    }
    Qorvan_FirebaseHandler* Handler() {
        GameObject* o = GameObject::Create("Firebase");
        return o->AddComponent<Qorvan_FirebaseHandler>();
    }
    // An empty journal gives an empty name, so a comparison fails with a message where back()
    // would read past an empty container.
    static std::string Last() {
        const auto& journal = AnalyticsSdk::Journal();
        return journal.empty() ? std::string() : journal.back().name;
    }
    std::shared_ptr<FakeWebClient> web;
};

// The dashboards count these names exactly as written, odd spellings and all.
TEST_F(AnalyticsEvents, EveryOperationSendsItsExactEventName) {
    GAnalytics* log = GameObject::Create("Analytics")->AddComponent<GAnalytics>();
    Qorvan_FirebaseHandler* handler = Handler();
    Frames(2);  // the first probe comes back 200
    // The handler holds back level events until a probe succeeds, so without this stop its rows in
    // the table would fail for the wrong reason.
    ASSERT_TRUE(handler->NetworkService);
    struct Case {
        std::function<void()> send;
        const char* event;
    };
    // Names are glued together without separators: mode "Race" and level 4 give
    // "Mode_started_Race" followed directly by "level_started_4". The score of 900 and the price
    // of 5000 do not appear in the names.
    const Case cases[] = {
        {[&] { log->LogEvent("Free text"); }, "Free text"},
        {[&] { log->OpenGarageEventLog(); }, "OpenGarage"},
        {[&] { log->OpenShopEventLog(); }, "OpenShop"},
        {[&] { log->MissionOrLevelStartedEventLog(12, "Story"); }, "LevelStarted_GameMode_Story12"},
        {[&] { log->MissionOrLevelCompletedEventLog("Story", 3, 900, true); }, "LC_Story3_MS__Successfull"},
        {[&] { log->MissionOrLevelCompletedEventLog("M", 3, 0, false); }, "LC_M3_MS__Failed"},
        {[&] { log->ItemPurchaseEventLog("Hero2", 5000); }, "ItemPurchased_NameHero2"},
        {[&] { log->PauseEventLog(); }, "GamePaused"},
        {[&] { log->BackToMenuFromMissionResultEventLog(); }, "BackToMenuFromMission"},
        {[&] { log->NextFromMissionResultEventLog(); }, "NextMissionFromGameOver"},
        {[&] { handler->logLevelStarted("Race"); }, "Mode_started_Race"},
        {[&] { handler->logLevelStarted("Race", 4); }, "Mode_started_Racelevel_started_4"},
        {[&] { handler->logLevelCompleted(5); }, "Level_completed_5"},
        {[&] { handler->logLevelCompleted("Race", 6); }, "Mode_completed_RaceLevel_completed_6"},
        {[&] { handler->logLevelFailed(7); }, "level_failed_7"},
        {[&] { handler->logLevelFailed("Race", 8); }, "Mode_Failed_RaceLevel_Failed_8"},
    };
    for (const Case& c : cases) {
        // Measured afresh for each row, so a call that sends twice fails even if its last entry
        // has the right name.
        const std::size_t before = AnalyticsSdk::Journal().size();
        c.send();
        ASSERT_EQ(AnalyticsSdk::Journal().size(), before + 1) << c.event;
        EXPECT_EQ(Last(), c.event);
        EXPECT_TRUE(AnalyticsSdk::Journal().back().parameters.empty()) << c.event;
    }
    // The three that send nothing.
    const std::size_t before = AnalyticsSdk::Journal().size();
    log->BackToMenuFromPauseEventLog();
    log->InitializeGameAnalytics();
    log->LogResourceEvent(true, 50, "Coins");
    EXPECT_EQ(AnalyticsSdk::Journal().size(), before);
    // The log line is worded apart from the event: the call that sends
    // "Mode_started_Racelevel_started_4" logs "level_startedRace_4".
    EXPECT_TRUE(Log::Contains("Analytics: level_startedRace_4"));
    EXPECT_TRUE(Log::Contains("Analytics: level_completed_Race_6"));
    EXPECT_TRUE(Log::Contains("Analytics: level_Failed_Race_8"));
    EXPECT_TRUE(Log::Contains("Analytics: level_failed_7"));
}

TEST_F(AnalyticsEvents, TheLoggerSurvivesSceneChangesAndTheFirstOneStaysTheInstance) {
    GAnalytics* first = GameObject::Create("Analytics")->AddComponent<GAnalytics>();
    EXPECT_EQ(GAnalytics::Instance.Get(), first);
    GameObject::Create("Analytics 2")->AddComponent<GAnalytics>();
    EXPECT_EQ(GAnalytics::Instance.Get(), first);
    ASSERT_TRUE(Engine::Get().LoadSceneNow("AnalyticsNext"));
    ASSERT_EQ(GAnalytics::Instance.Get(), first) << "kept across the load";
    first->OpenShopEventLog();
    EXPECT_EQ(Last(), "OpenShop");
}

// A level event goes out only when the probe before it said online; the call itself
// starts the next probe.
TEST_F(AnalyticsEvents, LevelEventsWaitForAProbeThatSaidOnline) {
    Qorvan_FirebaseHandler* handler = Handler();
    handler->logLevelCompleted(1);
    EXPECT_EQ(AnalyticsSdk::CountOf("Level_completed_1"), 0) << "no probe has come back yet";
    Frames(2);
    handler->logLevelCompleted(1);
    // One, not two: the call made before the probe came back was dropped, not queued for later.
    EXPECT_EQ(AnalyticsSdk::CountOf("Level_completed_1"), 1);

    // Answers that count as offline: no network, a 204, a server error.
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case offline[] = {
        {"no network", [] { Reachability::Set(NetworkReachability::NotReachable); }},
        {"204", [&] { Answer(204); }},
        {"503", [&] { Answer(503); }},
    };
    for (const Case& c : offline) {
        // Each row starts from a working network and a 200, so only the one thing that set()
        // changes can make the probe fail.
        Reachability::Reset();
        Answer(200);
        c.set();
        handler->CheckInternet();
        Frames(2);
        EXPECT_FALSE(handler->NetworkService) << c.what;
        // Compared with the count just before the call and not with zero, so a leak in one row
        // does not fail the rows after it.
        const int sent = AnalyticsSdk::CountOf("level_failed_2");
        handler->logLevelFailed(2);
        EXPECT_EQ(AnalyticsSdk::CountOf("level_failed_2"), sent) << c.what;
    }
    // GAnalytics has no online test.
    GameObject::Create("Analytics")->AddComponent<GAnalytics>()->PauseEventLog();
    EXPECT_EQ(Last(), "GamePaused");
}

// The SDK gets its default instance only when the device is online and the check answers
// Available. An empty answer stands for a check that never finishes: no instance, no error, and
// one check left pending.
TEST_F(AnalyticsEvents, StartChecksTheServiceOnlyOnlineAndLogsABadStatus) {
    struct Case {
        bool online;
        std::optional<DependencyStatus> answer;
        bool instance;
        const char* error;
    };
    const Case cases[] = {
        {true, DependencyStatus::Available, true, nullptr},
        {true, DependencyStatus::UnavailableUpdateRequired, false,
         "Could not resolve all analytics dependencies: UnavailableUpdateRequired"},
        {true, std::nullopt, false, nullptr},
        {false, DependencyStatus::Available, false, nullptr},
    };
    for (const Case& c : cases) {
        AnalyticsSdk::Reset();
        // Collection is switched off first, so finding it on afterwards proves that the handler's
        // start enabled it.
        AnalyticsSdk::SetAnalyticsCollectionEnabled(false);
        AnalyticsSdk::SetDependencyAnswer(c.answer);
        Reachability::Set(c.online ? Reachability::kDefault : NetworkReachability::NotReachable);
        Log::ClearKept();
        Handler();
        Frames(3);
        EXPECT_EQ(AnalyticsSdk::HasDefaultInstance(), c.instance);
        EXPECT_EQ(AnalyticsSdk::CollectionEnabled(), c.instance);
        // Online without an answer leaves 1 pending check. The offline row leaves 0, because no
        // check is started there.
        EXPECT_EQ(AnalyticsSdk::PendingChecks(), c.online && !c.answer ? 1 : 0) << "an answer that never comes";
        if (c.error) {
            EXPECT_TRUE(Log::Contains(c.error));
        }
    }
}

TEST_F(AnalyticsEvents, ASendErrorIsLoggedAndGoesNoFurther) {
    Qorvan_FirebaseHandler* handler = Handler();
    Frames(2);
    AnalyticsSdk::SetSendError("service not ready");
    EXPECT_NO_THROW(handler->logLevelStarted("Story", 2));
    EXPECT_TRUE(Log::Contains("Analytics: Error in Analytics: service not ready"));
    // The usual log line is missing after a failed send, so it can be read as proof that the event
    // went out.
    EXPECT_FALSE(Log::Contains("Analytics: level_startedStory_2"));
}

TEST_F(AnalyticsEvents, GameIdStoresTheIdentifierWhenItWakes) {
    GameObject* o = GameObject::Create("Id");
    // The object sleeps while the component is added and filled in. Added to an active object, it
    // would wake before gameid was set and store an empty identifier.
    o->SetActive(false);
    o->AddComponent<GameId>()->gameid = "qv-42";
    EXPECT_EQ(Prefs::GetString(ProgressKeys::kGameId), "");
    o->SetActive(true);
    EXPECT_EQ(Prefs::GetString(ProgressKeys::kGameId), "qv-42");
    EXPECT_TRUE(Log::Contains("qv-42"));
}

}  // namespace
}  // namespace qv::test
