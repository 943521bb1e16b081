/*
 * Drives the advert manager against a scripted mediation SDK and reads back what it did from
 * journals and the log. A test scripts the SDK's answers, starts the manager, runs frames and then
 * compares the recorded calls, their times or the reports sent on. Scripting that concerns the
 * start has to come before it, because the manager makes its first loads during its first frames.
 * Two clocks are involved: frames drive the loads, retries and video countdowns, while the pause
 * between app-open adverts follows a manual clock that a test moves forward itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "game/services/AdsManagerApplovin.h"
#include "game/services/CreateAdvertManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/ManualClock.h"
#include "platform/services/Reachability.h"
#include "platform/time/Time.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

class AdsManager : public EngineTest {
protected:
    // Settings, journals, reachability and the clock are static and outlive a test, so each is put
    // into a known state here. With zero latency, loads are answered within a frame or two and
    // short waits are enough.
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetEcho(false);
        GameSettings::Reset();
        AnalyticsSdk::Reset();
        AttributionSdk::Reset();
        Reachability::Reset();
        // A fixed start time makes the app-open pause independent of the machine's clock.
        clock = std::make_shared<ManualClock>(Clock::TicksFromCivil(2027, 1, 4, 12, 0, 0));
        Clock::Use(clock);
        AdMediationSdk::ScriptLatency(0.0);
    }
    void TearDown() override {
        Clock::UseSystem();
        Reachability::Reset();
        GameSettings::Reset();
        EngineTest::TearDown();
    }

    /// The manager as the game makes it, after its first frame (its start).
    AdsManagerApplovin& Start() {
        GameObject* object = CreateAdvertManager();
        Frames(1);
        return *object->GetComponent<AdsManagerApplovin>();
    }

    /// Journal lines that name a call (not an event), oldest first.
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const auto& e : AdMediationSdk::Journal()) {
            // rfind with position 0 can match only at the beginning of the text, so it serves as a
            // "starts with" test.
            if (e.text.rfind("event ", 0) != 0 && e.text.rfind("script ", 0) != 0) out.push_back(e.text);
        }
        return out;
    }
    /// Service-clock times of every journal line that begins with `prefix`.
    static std::vector<double> TimesOf(const std::string& prefix) {
        std::vector<double> out;
        for (const auto& e : AdMediationSdk::Journal()) {
            if (e.text.rfind(prefix, 0) == 0) out.push_back(e.seconds);
        }
        return out;
    }
    /// Closes the showing advert and lets the frame loop deliver what follows.
    static void CloseShowing() {
        // A failed ASSERT leaves just this helper, not the test that called it; the frame below is
        // then skipped and the test carries on with its next line.
        ASSERT_TRUE(AdMediationSdk::ScriptClose());
        Frames(1);
    }

    std::shared_ptr<ManualClock> clock;
    // A default copy, separate from GameSettings::Get(). It agrees with what the manager uses
    // because SetUp resets the live settings; a test that changes those must not take its expected
    // values from here.
    const GameSettings settings;
};

TEST_F(AdsManager, StartSetsUpEveryFormatInOrderWithTheSettingsAdUnits) {
    Start();
    // The comparison covers the whole list, so an extra, absent or reordered call fails. The
    // masked key line keeps the last four characters, which requires the default key to have at
    // least four.
    const std::vector<std::string> expected = {
        "SetHasUserConsent true",
        "SetSdkKey ****" + settings.adSdkKey.substr(settings.adSdkKey.size() - 4),
        "InitializeSdk",
        "CreateBanner " + settings.bannerAdUnit + " TopCenter",
        "SetBannerExtraParameter " + settings.bannerAdUnit + " adaptive_banner=true",
        "CreateMRec " + settings.mrecAdUnit + " BottomLeft",
        "LoadInterstitial " + settings.interstitialAdUnit,
        "LoadAppOpenAd " + settings.appOpenAdUnit,
        "LoadRewardedAd " + settings.rewardedAdUnit,
    };
    EXPECT_EQ(Calls(), expected);
    // The calls were compared after one frame; two more let the first loads come in, so that all
    // three full-screen formats can be checked as ready.
    Frames(2);
    EXPECT_TRUE(Log::Contains("InitSuccess"));
    EXPECT_TRUE(AdMediationSdk::IsInterstitialReady(settings.interstitialAdUnit));
    EXPECT_TRUE(AdMediationSdk::IsRewardedAdReady(settings.rewardedAdUnit));
    EXPECT_TRUE(AdMediationSdk::IsAppOpenAdReady(settings.appOpenAdUnit));
    EXPECT_EQ(AdsManagerApplovin::Instance.Get(), FindObjectOfType<AdsManagerApplovin>());
    EXPECT_EQ(Time::targetFrameRate(), 60);
}

TEST_F(AdsManager, SurvivesSceneLoadsAndIsMadeOnlyOnce) {
    Engine::Get().RegisterScene("AdsTestScene", [](Scene&) {});
    GameObject* first = CreateAdvertManager();
    Frames(1);
    ASSERT_TRUE(Engine::Get().LoadSceneNow("AdsTestScene"));
    Frames(1);
    EXPECT_NE(FindObjectOfType<AdsManagerApplovin>(), nullptr);
    // A second request returns the object that survived the scene load instead of making another.
    EXPECT_EQ(CreateAdvertManager(), first);
    EXPECT_EQ(FindObjectsOfType<AdsManagerApplovin>().size(), 1u);
}

TEST_F(AdsManager, ShowBannerAtStartAsksTwiceAndTheBannerShows) {
    GameObject* object = CreateAdvertManager();
    // Set before the first frame because the manager's start reads it, which is why this test does
    // not use Start(), where that frame has already run. Two requests for the same ad unit still
    // give one visible view.
    object->GetComponent<AdsManagerApplovin>()->isShowBanner = true;
    Frames(3);
    EXPECT_EQ(AdMediationSdk::CountJournal("ShowBanner " + settings.bannerAdUnit), 2u);
    const auto views = AdMediationSdk::VisibleViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].format, AdFormat::Banner);
    EXPECT_EQ(views[0].position, AdViewPosition::TopCenter);
}

TEST_F(AdsManager, OfflineAtStartSetsUpOnlyTheRewardedVideo) {
    Reachability::Set(NetworkReachability::NotReachable);
    AdsManagerApplovin& ads = Start();
    Frames(2);
    const std::vector<std::string> expected = {
        "SetHasUserConsent true",
        "SetSdkKey ****" + settings.adSdkKey.substr(settings.adSdkKey.size() - 4),
        "InitializeSdk",
        "LoadRewardedAd " + settings.rewardedAdUnit,
    };
    EXPECT_EQ(Calls(), expected);
    EXPECT_TRUE(Log::Contains("InitSuccess"));

    // Online again: a screen's load still fills, but with no failure handler it is not retried.
    Reachability::Reset();
    ads.ShowInterstitial();
    EXPECT_EQ(AdMediationSdk::CountJournal("ShowInterstitial"), 0u) << "nothing was ever loaded";
    AdMediationSdk::ScriptFill(false, AdFormat::Interstitial);
    ads.LoadInterstitial();
    // Seventy seconds is longer than the longest retry wait of 64, so a scheduled retry would have
    // appeared as a second load by now.
    Seconds(70.0);
    EXPECT_EQ(AdMediationSdk::CountJournal("LoadInterstitial"), 1u);
    EXPECT_EQ(AdMediationSdk::CountJournal("event Interstitial load-failed"), 1u);

    // The hidden handler of the initialisation still loads the next one, once.
    AdMediationSdk::ScriptFill(true);
    ads.LoadInterstitial();
    Frames(1);
    ads.ShowInterstitial();
    Frames(1);
    CloseShowing();
    // The failed load, the one that filled, and the one made after closing: three in all.
    EXPECT_EQ(AdMediationSdk::CountJournal("LoadInterstitial"), 3u);
}

TEST_F(AdsManager, FailedLoadsRetryWithDoublingWaitsAndASuccessOfEitherFormatResetsTheCount) {
    // Scripted before the start, so that the very first interstitial load already fails.
    AdMediationSdk::ScriptFill(false, AdFormat::Interstitial);
    AdsManagerApplovin& ads = Start();
    // The video's first load fills in the same frame as the first failure and clears the
    // shared count, so the waits go 2, 2, 4, 8.
    Seconds(2.0 + 2.0 + 4.0 + 8.0 + 0.5);
    std::vector<double> loads = TimesOf("LoadInterstitial");
    ASSERT_EQ(loads.size(), 5u);
    const double expected[] = {2.0, 2.0, 4.0, 8.0};
    // A retry fires on a frame boundary, so each gap may be off by a couple of frames.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 2.5 * kFrame) << "retry " << i + 1;
    // The first failure raised the count to 1 and the video's fill cleared it; loads two to five
    // then failed and brought it to 4, so a 16 s retry is now pending.
    EXPECT_EQ(ads.retryAttempt, 4) << "the fifth load failed too";

    // The rewarded video fills again: the count starts again, so the wait after the
    // pending 16 s retry is 2 s.
    AdMediationSdk::ShowRewardedAd(settings.rewardedAdUnit);
    Frames(1);
    CloseShowing();  // hidden: reloads, which fills
    Frames(2);
    EXPECT_EQ(ads.retryAttempt, 0);
    // Clearing the count does not cancel the pending retry. The sixth load comes about 16 s after
    // the fifth, its failure counts as the first again, and the seventh follows 2 s later instead
    // of 32.
    Seconds(16.0 + 0.5);
    loads = TimesOf("LoadInterstitial");
    ASSERT_EQ(loads.size(), 6u);
    Seconds(2.0);
    loads = TimesOf("LoadInterstitial");
    ASSERT_EQ(loads.size(), 7u);
    EXPECT_NEAR(loads[6] - loads[5], 2.0, 2.5 * kFrame);
}

// The wait is 2 to the power of the failure count, with the count capped at 6: five failures give
// 32 s, seven give 64 and not 128. The entry for 40 shows that a long run of failures stays at the
// cap.
TEST(AdsManagerRetry, DelaysDoubleUpToSixtyFourSeconds) {
    const struct {
        int failures;
        float seconds;
    } cases[] = {{1, 2.0f}, {2, 4.0f}, {3, 8.0f}, {4, 16.0f}, {5, 32.0f}, {6, 64.0f}, {7, 64.0f}, {40, 64.0f}};
    for (const auto& c : cases) EXPECT_EQ(AdsManagerApplovin::RetryDelay(c.failures), c.seconds) << c.failures;
}

TEST_F(AdsManager, EachHiddenEventLoadsTwiceWhereTheManagerSubscribedTwice) {
    AdsManagerApplovin& ads = Start();
    Frames(2);
    // Counts are taken after the start, so the differences below measure the effect of one close
    // alone.
    const std::size_t interLoads = AdMediationSdk::CountJournal("LoadInterstitial");
    const std::size_t videoLoads = AdMediationSdk::CountJournal("LoadRewardedAd");
    ads.ShowInterstitial();
    Frames(1);
    CloseShowing();
    EXPECT_EQ(AdMediationSdk::CountJournal("LoadInterstitial"), interLoads + 2);
    // These frames let the reload fill before the next advert is shown.
    Frames(2);
    ads.ShowRewarded([] {});
    Frames(1);
    CloseShowing();
    EXPECT_EQ(AdMediationSdk::CountJournal("LoadRewardedAd"), videoLoads + 2);
    // The app-open advert is subscribed once.
    const std::size_t appOpenLoads = AdMediationSdk::CountJournal("LoadAppOpenAd");
    Frames(2);
    ads.ShowAppOpen();
    Frames(1);
    CloseShowing();
    EXPECT_EQ(AdMediationSdk::CountJournal("LoadAppOpenAd"), appOpenLoads + 1);
}

TEST_F(AdsManager, TheRewardIsPaidOnlyWhenTheVideoRanToItsEnd) {
    AdsManagerApplovin& ads = Start();
    Frames(2);
    int first = 0;
    int second = 0;

    // Closed early: nothing, and the next video loads.
    ads.ShowRewarded([&] { ++first; });
    ASSERT_TRUE(AdMediationSdk::FullScreenShowing());
    // Stops one second before the end of the countdown, so the close comes too early for a reward.
    Seconds(AdMediationSdk::kRewardedSeconds - 1.0);
    CloseShowing();
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(Log::Contains("Reward should give to user"));

    // Watched to the end: paid once, after the countdown and before the close.
    Frames(2);
    ads.ShowRewarded([&] { ++second; });
    // Just past the countdown with the video still open: the reward must arrive before the close,
    // and the close must not pay it again.
    Seconds(AdMediationSdk::kRewardedSeconds + 0.1);
    EXPECT_EQ(second, 1);
    CloseShowing();
    // Still zero, because the second request replaced the callback stored by the first.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(Log::Contains("Reward should give to user "));

    // No video ready: the callback is dropped and the stored one stays.
    AdMediationSdk::ScriptFill(false);
    Frames(2);
    // Uses up the video that is already loaded by asking the SDK directly, which leaves the
    // manager's stored callback alone. Its reload then fails, so no video is ready for the next
    // request.
    AdMediationSdk::ShowRewardedAd(settings.rewardedAdUnit);
    Frames(1);
    CloseShowing();
    Frames(2);
    ASSERT_FALSE(AdMediationSdk::IsRewardedAdReady(settings.rewardedAdUnit));
    int dropped = 0;
    ads.ShowRewarded([&] { ++dropped; });
    EXPECT_FALSE(AdMediationSdk::FullScreenShowing());
    ASSERT_TRUE(AdsManagerApplovin::NotifyReward);
    // Calling the stored callback by hand shows whose it is: `second` goes from 1 to 2 while
    // `dropped` stays 0, so the refused request did not overwrite it.
    AdsManagerApplovin::NotifyReward();
    EXPECT_EQ(second, 2);
    EXPECT_EQ(dropped, 0);
}

TEST_F(AdsManager, ResumingShowsAnAppOpenAdvertAtMostOnceEveryThirtySeconds) {
    AdsManagerApplovin& ads = Start();
    Frames(2);
    ads.OnApplicationPause(true);
    EXPECT_EQ(AdMediationSdk::CountJournal("ShowAppOpenAd"), 0u);
    ads.OnApplicationPause(false);  // the first resume of a launch always qualifies
    EXPECT_EQ(AdMediationSdk::CountJournal("ShowAppOpenAd"), 1u);
    CloseShowing();
    Frames(2);
    const struct {
        double after;
        bool shows;
    } resumes[] = {{10.0, false}, {20.0, false}, {0.5, true}, {30.0, false}, {0.001, true}};
    // Starts at one for the advert shown by the first resume above.
    std::size_t shown = 1;
    for (const auto& r : resumes) {
        clock->Advance(r.after);
        ads.OnApplicationPause(false);
        shown += r.shows ? 1 : 0;
        EXPECT_EQ(AdMediationSdk::CountJournal("ShowAppOpenAd"), shown) << "after " << r.after << " s more";
        if (r.shows) CloseShowing();
        // Gives the closed advert time to reload, so that a later refusal is due to the clock and
        // not to an empty slot.
        Frames(2);
    }
}

TEST_F(AdsManager, TheThirtySecondClockRestartsEvenWithNoAdvertReady) {
    AdMediationSdk::ScriptFill(false, AdFormat::AppOpen);
    AdsManagerApplovin& ads = Start();
    Frames(2);
    // Nothing can be shown here, yet this resume starts the thirty seconds.
    ads.OnApplicationPause(false);
    EXPECT_EQ(AdMediationSdk::CountJournal("ShowAppOpenAd"), 0u);
    AdMediationSdk::ScriptFill(true);
    ads.LoadAppOpen();
    Frames(2);
    clock->Advance(15.0);
    // An advert is ready now, but 15 s have passed since the resume that showed nothing, so this
    // one is refused.
    ads.OnApplicationPause(false);
    EXPECT_EQ(AdMediationSdk::CountJournal("ShowAppOpenAd"), 0u);
    // The splash's request does not touch the clock.
    const int64_t before = AdsManagerApplovin::TimeForAppOpenAds;
    // A direct request ignores the pause as well: it shows an advert although the thirty seconds
    // are not over.
    ads.ShowAppOpen();
    EXPECT_EQ(AdsManagerApplovin::TimeForAppOpenAds, before);
    EXPECT_EQ(AdMediationSdk::CountJournal("ShowAppOpenAd"), 1u);
}

TEST_F(AdsManager, EveryImpressionReportsItsRevenueToAnalyticsAndAttribution) {
    AdMediationSdk::ScriptRevenue(0.0125);
    AdMediationSdk::ScriptNetwork("NorthNet");
    AdsManagerApplovin& ads = Start();
    Frames(2);
    ads.ShowInterstitial();
    Frames(1);

    ASSERT_EQ(AnalyticsSdk::Journal().size(), 1u);
    const AnalyticsEvent& event = AnalyticsSdk::Journal()[0];
    EXPECT_EQ(event.name, "ad_impression");
    // Names, order and types are all checked; the revenue has to arrive as a number and not as
    // text.
    const std::vector<std::pair<std::string, std::variant<std::string, double>>> expected = {
        {"ad_platform", std::string("AppLovin")},
        {"ad_source", std::string("NorthNet")},
        {"ad_unit_name", settings.interstitialAdUnit},
        {"ad_format", std::string("INTER")},
        {"value", 0.0125},
        {"currency", std::string("USD")},
    };
    // Must be an ASSERT: with fewer parameters than expected, the loop below would read past the
    // end.
    ASSERT_EQ(event.parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(event.parameters[i].name, expected[i].first) << i;
        EXPECT_EQ(event.parameters[i].value, expected[i].second) << i;
    }

    ASSERT_EQ(AttributionSdk::Journal().size(), 1u);
    const AdRevenueReport& report = AttributionSdk::Journal()[0];
    EXPECT_EQ(report.source, AdsManagerApplovin::kAttributionSource);
    EXPECT_EQ(report.network, "NorthNet");
    EXPECT_DOUBLE_EQ(report.revenue, 0.0125);
    EXPECT_EQ(report.currency, "USD");
    const std::vector<std::pair<std::string, std::string>> extra = {{"ad_unit", settings.interstitialAdUnit},
                                                                    {"ad_type", "INTER"}};
    EXPECT_EQ(report.parameters, extra);

    // Banners, rectangles, videos and app-open adverts report too, one impression each.
    CloseShowing();
    ads.ShowBannerLovin();
    ads.ShowMRecAdsLovin();
    Frames(2);
    ads.ShowRewarded([] {});
    Frames(1);
    CloseShowing();
    ads.ShowAppOpen();
    Frames(1);
    std::vector<std::string> formats;
    // Index 3 is "ad_format", as in the expected list above; std::get throws if that value is not
    // a string.
    for (const AnalyticsEvent& e : AnalyticsSdk::Journal())
        formats.push_back(std::get<std::string>(e.parameters[3].value));
    EXPECT_EQ(formats, (std::vector<std::string>{"INTER", "BANNER", "MREC", "REWARDED", "APPOPEN"}));
    EXPECT_EQ(AttributionSdk::Journal().size(), 5u);
}

TEST_F(AdsManager, TheSdkKeyNeverAppearsWholeInTheLogOrTheJournal) {
    // Changed before the start, when the manager takes its key from the live settings.
    GameSettings::Get().adSdkKey =
        "Zk4Pq8Lm2Xc7Tz1Wb5Np9Hs3Jd6Fg0Ya4Ue8Io2Pl7Kq5Mn1Bv9Cx3Zr6Ts8Wy0Lh4Dk7Gf2Sj5Ae1Qw9Rt3KEY9";
    const std::string key = GameSettings::Get().adSdkKey;
    AdsManagerApplovin& ads = Start();
    EXPECT_EQ(ads.LovinSdk, key);
    Frames(2);
    ads.ShowInterstitial();
    Frames(1);
    CloseShowing();
    bool sawMasked = false;
    for (const auto& line : Log::Lines()) {
        // Searches for the key without its last four characters, since those may appear in the
        // masked form. The masked form itself must turn up at least once, which shows that the key
        // was logged at all.
        EXPECT_EQ(line.text.find(key.substr(0, key.size() - 4)), std::string::npos) << line.text;
        sawMasked = sawMasked || line.text.find("****KEY9") != std::string::npos;
    }
    for (const auto& entry : AdMediationSdk::Journal()) {
        EXPECT_EQ(entry.text.find(key.substr(0, key.size() - 4)), std::string::npos) << entry.text;
    }
    EXPECT_TRUE(sawMasked) << "the log names the key by its last four characters";
}

// With no answer from the initialisation, even the rewarded video, which is set up when offline,
// is not loaded. Show requests must then do nothing, and the journal must hold no advert event.
TEST_F(AdsManager, AnInitialisationThatNeverComesLoadsNothing) {
    AdMediationSdk::ScriptInitNever(true);
    AdsManagerApplovin& ads = Start();
    Seconds(5.0);
    EXPECT_FALSE(Log::Contains("InitSuccess"));
    EXPECT_FALSE(AdMediationSdk::IsRewardedAdReady(settings.rewardedAdUnit));
    int paid = 0;
    ads.ShowRewarded([&] { ++paid; });
    ads.ShowInterstitial();
    Frames(1);
    EXPECT_FALSE(AdMediationSdk::FullScreenShowing());
    EXPECT_EQ(AdMediationSdk::CountJournal("event "), 0u);
}

}  // namespace
}  // namespace qv::test
