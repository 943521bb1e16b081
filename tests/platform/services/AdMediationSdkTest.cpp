/*
 * Runs the advert service through its static calls, with latency, fill and revenue set by script
 * and time moved on by Seconds and Frames. The fixture brings the service up, Record turns one
 * format's events into lines in `seen`, and the tests compare those lines with what the service
 * reports as ready, showing or journaled. That state belongs to the service and not to the
 * fixture, so a test that needs another start calls Engine::Reset and repeats the set-up. Scripted
 * values go in before the call they are to affect, and time has to pass before events are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/Log.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// One id serves all formats: the service tells adverts apart by format as well, so an interstitial
// and an app-open advert can both wait under it.
const std::string kUnit = "0123456789abcdef";
// The masking test at the end spells out this key's last three, four and five characters, so the
// two must change together.
const std::string kKey = "Ab12Cd34Ef56Gh78Ij90Kl12Mn34Op56Qr78St90Uv12Wx34Yz56Ab78Cd90Ef12Gh34Ij56Kl78Mn90Op12QrZZ9";

// The service initialised, with loads of 1 s.
class MediationSdk : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetEcho(false);
        // Set before InitializeSdk because start-up takes this latency too; the 1.1 s below gets
        // just past it.
        AdMediationSdk::ScriptLatency(1.0);
        AdMediationSdk::SetSdkKey(kKey);
        AdMediationSdk::InitializeSdk();
        Seconds(1.1);
        // A fatal failure here makes gtest skip the test body, so no test runs against a service
        // that is not up.
        ASSERT_TRUE(AdMediationSdk::IsInitialized());
    }
    /// Every event of `format` as a line, in the order it reached a subscriber.
    void Record(AdFormat format) {
        // The handlers hold `this` and add up: a second Record for the same format without a reset
        // between would write each event twice.
        AdEvents& e = AdMediationSdk::EventsOf(format);
        e.OnAdLoadedEvent += [this](const std::string&, const AdInfo&) { seen.push_back("loaded"); };
        e.OnAdLoadFailedEvent += [this](const std::string&, const AdError&) { seen.push_back("load-failed"); };
        e.OnAdDisplayedEvent += [this](const std::string&, const AdInfo&) { seen.push_back("displayed"); };
        e.OnAdHiddenEvent += [this](const std::string&, const AdInfo&) { seen.push_back("hidden"); };
        e.OnAdDisplayFailedEvent +=
            [this](const std::string&, const AdError&, const AdInfo&) { seen.push_back("display-failed"); };
        e.OnAdReceivedRewardEvent +=
            [this](const std::string&, const AdReward&, const AdInfo&) { seen.push_back("reward"); };
        e.OnAdRevenuePaidEvent += [this](const std::string&, const AdInfo& info) {
            seen.push_back("revenue");
            // Holds the last payment, not a sum.
            revenue = info.revenue;
        };
    }
    std::vector<std::string> seen;
    double revenue = 0.0;
};

TEST_F(MediationSdk, LoadsTakeTheirLatencyAndFillOrFailByFormat) {
    const struct {
        AdFormat format;
        bool fill;
    } cases[] = {{AdFormat::Interstitial, true}, {AdFormat::Interstitial, false}, {AdFormat::Rewarded, true},
                 {AdFormat::Rewarded, false},    {AdFormat::AppOpen, true},       {AdFormat::AppOpen, false}};
    for (const auto& c : cases) {
        // Drops the previous case's handlers and its waiting advert. Without this, the second case
        // of a format would find an advert ready, and its load would start nothing.
        Engine::Reset();
        AdMediationSdk::ScriptLatency(1.0);
        AdMediationSdk::SetSdkKey(kKey);
        AdMediationSdk::InitializeSdk();
        Seconds(1.1);
        seen.clear();
        Record(c.format);
        AdMediationSdk::ScriptFill(c.fill, c.format);
        auto load = [&] {
            if (c.format == AdFormat::Interstitial) AdMediationSdk::LoadInterstitial(kUnit);
            if (c.format == AdFormat::Rewarded) AdMediationSdk::LoadRewardedAd(kUnit);
            if (c.format == AdFormat::AppOpen) AdMediationSdk::LoadAppOpenAd(kUnit);
        };
        auto ready = [&] {
            return c.format == AdFormat::Interstitial ? AdMediationSdk::IsInterstitialReady(kUnit)
                   : c.format == AdFormat::Rewarded   ? AdMediationSdk::IsRewardedAdReady(kUnit)
                                                      : AdMediationSdk::IsAppOpenAdReady(kUnit);
        };
        load();
        EXPECT_TRUE(seen.empty()) << "no event from inside the call";
        // 0.9 s is short of the 1 s latency, and the 0.2 s after it brings the total to 1.1 s,
        // just past it.
        Seconds(0.9);
        EXPECT_TRUE(seen.empty()) << "still loading";
        Seconds(0.2);
        EXPECT_EQ(seen, std::vector<std::string>{c.fill ? "loaded" : "load-failed"});
        EXPECT_EQ(ready(), c.fill);
    }
}

TEST_F(MediationSdk, EachSubscriptionIsCalledOnceSoTwoSubscriptionsGetTwoCalls) {
    int calls = 0;
    auto handler = [&](const std::string&, const AdInfo&) { ++calls; };
    AdMediationSdk::Interstitial().OnAdLoadedEvent += handler;
    AdMediationSdk::Interstitial().OnAdLoadedEvent += handler;
    AdMediationSdk::LoadInterstitial(kUnit);
    // A second request while one is on its way, and one while an advert waits, start nothing.
    AdMediationSdk::LoadInterstitial(kUnit);
    Seconds(1.1);
    AdMediationSdk::LoadInterstitial(kUnit);
    Seconds(1.1);
    // One load finished and two subscriptions heard it: 1 x 2 = 2. Had either extra request
    // started a load, the count would be higher.
    EXPECT_EQ(calls, 2);
    // The journal notes calls, not loads, so the two requests that started nothing count as well.
    EXPECT_EQ(AdMediationSdk::CountJournal("LoadInterstitial " + kUnit), 3u);
}

TEST_F(MediationSdk, ARewardedVideoRewardsOnlyWhenItsCountdownRanOutBeforeItClosed) {
    Record(AdFormat::Rewarded);
    AdMediationSdk::ScriptRevenue(0.02);
    AdMediationSdk::LoadRewardedAd(kUnit);
    Seconds(1.1);
    AdMediationSdk::ShowRewardedAd(kUnit);
    Frames(1);
    ASSERT_TRUE(AdMediationSdk::FullScreenShowing());
    EXPECT_TRUE(AdMediationSdk::Showing()->closable) << "a video can be closed early";
    EXPECT_FALSE(AdMediationSdk::IsRewardedAdReady(kUnit)) << "a shown advert is used up";
    // With the one frame above, this still ends almost half a second before the countdown does.
    Seconds(AdMediationSdk::kRewardedSeconds - 0.5);
    ASSERT_TRUE(AdMediationSdk::PlayerClose());
    Frames(1);
    // Revenue is paid for the display, so it comes even when the reward does not.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden"}));
    EXPECT_DOUBLE_EQ(revenue, 0.02);

    seen.clear();
    AdMediationSdk::LoadRewardedAd(kUnit);
    Seconds(1.1);
    AdMediationSdk::ShowRewardedAd(kUnit);
    Seconds(AdMediationSdk::kRewardedSeconds + 0.1);
    EXPECT_TRUE(AdMediationSdk::Showing()->rewardEarned);
    ASSERT_TRUE(AdMediationSdk::PlayerClose());
    Frames(1);
    // The reward must reach subscribers before the hidden event.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "displayed", "revenue", "reward", "hidden"}));
}

TEST_F(MediationSdk, AnInterstitialClosesOnlyOnceItsCountdownRanOutUnlessAScriptClosesIt) {
    Record(AdFormat::Interstitial);
    AdMediationSdk::LoadInterstitial(kUnit);
    Seconds(1.1);
    AdMediationSdk::ShowInterstitial(kUnit);
    Frames(1);
    EXPECT_FALSE(AdMediationSdk::PlayerClose());
    // Ends the countdown without letting time pass, so the same close that was refused above now
    // succeeds.
    ASSERT_TRUE(AdMediationSdk::ScriptFinishCountdown());
    EXPECT_TRUE(AdMediationSdk::PlayerClose());
    EXPECT_FALSE(AdMediationSdk::FullScreenShowing());

    // Early, by script.
    AdMediationSdk::LoadInterstitial(kUnit);
    Seconds(1.1);
    AdMediationSdk::ShowInterstitial(kUnit);
    EXPECT_TRUE(AdMediationSdk::ScriptClose());
    EXPECT_FALSE(AdMediationSdk::ScriptClose()) << "nothing left to close";
    Frames(1);
    // One for each advert closed; the refused PlayerClose must not add a third.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "hidden"), 2);
}

TEST_F(MediationSdk, ShowingWithNothingReadyOrOverAnotherAdvertFailsToDisplay) {
    Record(AdFormat::Interstitial);
    AdMediationSdk::ShowInterstitial(kUnit);
    Frames(1);
    EXPECT_EQ(seen, std::vector<std::string>{"display-failed"});
    EXPECT_FALSE(AdMediationSdk::FullScreenShowing());

    seen.clear();
    AdMediationSdk::LoadInterstitial(kUnit);
    AdMediationSdk::LoadAppOpenAd(kUnit);
    Seconds(1.1);
    // The order matters: the app-open advert takes the screen, so the interstitial after it is the
    // one refused.
    AdMediationSdk::ShowAppOpenAd(kUnit);
    AdMediationSdk::ShowInterstitial(kUnit);
    Frames(1);
    // Only interstitial events are recorded, so "loaded" is the interstitial's own and the
    // app-open advert leaves no line.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "display-failed"}));
    EXPECT_EQ(AdMediationSdk::Showing()->format, AdFormat::AppOpen);
    EXPECT_TRUE(AdMediationSdk::IsInterstitialReady(kUnit)) << "the interstitial waits for its turn";
}

TEST_F(MediationSdk, BannersAndRectanglesShowOnceFilledAndPayOncePerShow) {
    Record(AdFormat::Banner);
    AdMediationSdk::CreateBanner(kUnit, AdViewPosition::BottomCenter);
    AdMediationSdk::SetBannerExtraParameter(kUnit, "adaptive_banner", "true");
    // Asked for before the fill, the show is remembered: the banner appears by itself once loaded.
    AdMediationSdk::ShowBanner(kUnit);
    EXPECT_TRUE(AdMediationSdk::VisibleViews().empty()) << "not filled yet";
    Seconds(1.1);
    auto views = AdMediationSdk::VisibleViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].position, AdViewPosition::BottomCenter);
    EXPECT_TRUE(views[0].adaptive);
    AdMediationSdk::ShowBanner(kUnit);  // already shown: no second impression
    Frames(1);
    AdMediationSdk::HideBanner(kUnit);
    EXPECT_TRUE(AdMediationSdk::VisibleViews().empty());
    AdMediationSdk::ShowBanner(kUnit);
    Frames(1);
    // Two payments for three ShowBanner calls: the first show and the one after hiding pay, the
    // repeat in between does not.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "revenue", "revenue"}));

    // A rectangle that finds no fill tries again by itself.
    AdMediationSdk::ScriptFill(false, AdFormat::MRec);
    AdMediationSdk::CreateMRec(kUnit, AdViewPosition::BottomLeft);
    AdMediationSdk::ShowMRec(kUnit);
    Seconds(1.1);
    AdMediationSdk::ScriptFill(true, AdFormat::MRec);
    // The one view is still the banner; the new fill setting does not help the rectangle until it
    // retries.
    EXPECT_EQ(AdMediationSdk::VisibleViews().size(), 1u);
    // The wait for the retry, then 1 s of loading and 0.1 s to spare.
    Seconds(AdMediationSdk::kViewRetrySeconds + 1.1);
    EXPECT_EQ(AdMediationSdk::VisibleViews().size(), 2u);
}

TEST_F(MediationSdk, AnInitialisationThatNeverComesOrHasNoKeyHoldsEveryLoadBack) {
    for (const bool noKey : {false, true}) {
        Engine::Reset();
        AdMediationSdk::ScriptLatency(0.5);
        int initialised = 0;
        AdMediationSdk::OnSdkInitializedEvent() += [&] { ++initialised; };
        if (noKey) {
            AdMediationSdk::SetSdkKey("");
        } else {
            AdMediationSdk::ScriptInitNever(true);
            AdMediationSdk::SetSdkKey(kKey);
        }
        AdMediationSdk::InitializeSdk();
        AdMediationSdk::LoadRewardedAd(kUnit);
        Seconds(30.0);
        EXPECT_EQ(initialised, 0) << noKey;
        EXPECT_FALSE(AdMediationSdk::IsRewardedAdReady(kUnit)) << noKey;
        // The held load must not fail either: no event of any kind is journaled.
        EXPECT_EQ(AdMediationSdk::CountJournal("event "), 0u) << noKey;
    }
    // The pass with noKey set runs last and no reset follows it, so its message is still in the
    // log.
    EXPECT_TRUE(Log::Contains("no SDK key set"));
}

TEST_F(MediationSdk, LoadsAskedForBeforeTheServiceIsUpStartWhenItIs) {
    Engine::Reset();
    AdMediationSdk::ScriptLatency(1.0);
    Record(AdFormat::Interstitial);
    AdMediationSdk::SetSdkKey(kKey);
    AdMediationSdk::InitializeSdk();
    AdMediationSdk::LoadInterstitial(kUnit);
    // Tells a held load from one started at once, which would have finished at 1 s.
    Seconds(1.5);
    EXPECT_TRUE(seen.empty()) << "up at 1 s, loading until 2 s";
    Seconds(0.6);
    EXPECT_EQ(seen, std::vector<std::string>{"loaded"});
}

TEST_F(MediationSdk, TheKeyIsJournaledMaskedAndAResetForgetsEverything) {
    for (const auto& entry : AdMediationSdk::Journal())
        EXPECT_EQ(entry.text.find(kKey.substr(0, 8)), std::string::npos);
    // Together the three counts pin the mask to exactly four characters: a tail of three or five
    // would match one of the first two.
    EXPECT_EQ(AdMediationSdk::CountJournal("SetSdkKey ****ZZ9"), 0u);
    EXPECT_EQ(AdMediationSdk::CountJournal("SetSdkKey ****QrZZ9"), 0u);
    EXPECT_EQ(AdMediationSdk::CountJournal("SetSdkKey ****rZZ9"), 1u);

    int calls = 0;
    // The handler refers to a local, so it must be gone before the test returns; the reset below
    // drops it.
    AdMediationSdk::Interstitial().OnAdLoadedEvent += [&](const std::string&, const AdInfo&) { ++calls; };
    Engine::Reset();
    EXPECT_TRUE(AdMediationSdk::Journal().empty());
    EXPECT_FALSE(AdMediationSdk::IsInitialized());
    EXPECT_TRUE(AdMediationSdk::Interstitial().OnAdLoadedEvent.Empty());
}

}  // namespace
}  // namespace qv::test
