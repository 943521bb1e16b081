/*
 * Checks a loading panel that fills a bar over time, then asks for an advert and hides itself.
 * Build() makes the scene with the panel hidden, Show() sets the flags and activates it, and the
 * cases count frames to the moment the bar is full. A fake advert manager records the calls, so
 * the order and choice of adverts can be compared as lists. Hiding puts the panel's state back,
 * which is why a second showing is tested as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/LoadingDelay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/Reachability.h"
#include "platform/time/Time.h"
#include "platform/ui/UiFactory.h"
#include "tests/game/core/FakeAdvertManager.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

using Calls = std::vector<std::string>;

// At 0.7 of the bar per second at 60 frames a second, frame 86 is the first full one.
constexpr int kFramesToFill = 86;

// A menu canvas with a hidden advert panel, and the advert manager when asked for.
class GameLoadingDelay : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Reachability outlives a case and one table row sets it to offline, so it is reset both
        // before and after.
        Reachability::Reset();
    }
    void TearDown() override {
        Reachability::Reset();
        EngineTest::TearDown();
    }

    // Can be called again after an engine reset: it registers the scene anew with its own
    // withManager and replaces both pointers.
    void Build(bool withManager) {
        Engine::Get().RegisterScene("GameAdvertPanel", [withManager](Scene&) {
            if (withManager) GameObject::Create("Ads")->AddComponent<test::FakeAdvertManager>();
            qv::Canvas* canvas = UiFactory::Canvas("Canvas");
            RectTransform* panel = UiFactory::Panel(canvas, "AdPanel", UiPlace::Fill());
            auto* delay = panel->gameObject()->AddComponent<LoadingDelay>();
            delay->SliderBar = UiFactory::Image(panel, "Bar", UiPlace::Centered({600, 40}));
            delay->SliderBar->type = ImageType::Filled;
            delay->loadingText = UiFactory::Text(panel, "Percent", UiPlace::Centered({200, 60}, {0, 80}), "0");
            // Hidden before the builder returns, so the bar does not start until Show() activates
            // the panel.
            panel->gameObject()->SetActive(false);
        });
        ASSERT_TRUE(Engine::Get().LoadSceneNow("GameAdvertPanel"));
        // The panel is inactive by now, so the search is told to include inactive objects.
        panel = FindObjectOfType<LoadingDelay>(true);
        ads = FindObjectOfType<test::FakeAdvertManager>();
        ASSERT_NE(panel, nullptr);
    }

    void Show(bool interstitial, bool reward) {
        // The flags go in before activation, so they are in place from the moment the panel is
        // shown. Hiding clears them, so each showing has to set them again.
        panel->IsInterStitial = interstitial;
        panel->IsRewardVideo = reward;
        panel->gameObject()->SetActive(true);
    }
    bool Showing() const { return panel->gameObject()->activeSelf(); }
    // Gives an empty list when there is no manager, so such a case can be compared like the
    // others.
    Calls AdvertCalls() const { return ads ? ads->calls : Calls{}; }

    LoadingDelay* panel = nullptr;
    test::FakeAdvertManager* ads = nullptr;
};

TEST_F(GameLoadingDelay, TheBarFillsInAboutOnePointFourSecondsThenTheAdvertShowsAndThePanelHides) {
    Build(true);
    // Starts from stopped time, as in a paused game, where a bar driven by scaled time would never
    // move.
    Time::SetTimeScale(0.0f);
    Show(true, false);
    EXPECT_EQ(Time::timeScale(), 1.0f) << "showing the panel restarts time so the bar can fill";

    // 42 frames at 0.7 a second are 42 / 60 * 0.7 = 0.49 of the bar.
    Frames(42);
    EXPECT_NEAR(panel->SliderBar->fillAmount(), 0.49f, 1e-4f);
    EXPECT_EQ(panel->loadingText->text(), "<size=25>49%</size>");

    // Brings the total to 85 frames, one short of full: 85 / 60 * 0.7 is about 0.992, shown as
    // 99%.
    Frames(kFramesToFill - 1 - 42);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(panel->loadingText->text(), "<size=25>99%</size>");
    EXPECT_TRUE(AdvertCalls().empty());

    // Frame 86 passes 1.0, and the advert, the hiding and the reset of bar and text all happen
    // within it.
    Frames(1);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(panel->once);
    EXPECT_EQ(AdvertCalls(), Calls{"ShowInterstitial"});
    EXPECT_EQ(panel->SliderBar->fillAmount(), 0.0f);
    EXPECT_EQ(panel->loadingText->text(), "0");
}

TEST_F(GameLoadingDelay, TheAdvertNeedsTheManagerTheNetworkAndAFlag) {
    struct Case {
        const char* what;
        bool manager;
        bool online;
        bool interstitial;
        bool reward;
        Calls calls;
    };
    // The reward flag alone decides whether a rewarded advert is loaded, even in the row where the
    // interstitial is then the one shown. Without a network or a manager the flags have no effect.
    const Case cases[] = {
        {"interstitial", true, true, true, false, {"ShowInterstitial"}},
        {"rewarded video", true, true, false, true, {"LoadRewardedAd", "ShowRewarded"}},
        {"both flags: the interstitial wins", true, true, true, true, {"LoadRewardedAd", "ShowInterstitial"}},
        {"no flag", true, true, false, false, {}},
        {"offline", true, false, true, true, {}},
        {"no manager", false, true, true, true, {}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        Log::ClearKept();
        Build(c.manager);
        // Set after the reset and before showing, so the row's network state holds for the whole
        // time the bar fills.
        Reachability::Set(c.online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                   : NetworkReachability::NotReachable);
        Show(c.interstitial, c.reward);
        Frames(kFramesToFill);

        EXPECT_FALSE(Showing()) << c.what << ": the panel hides with or without an advert";
        EXPECT_EQ(AdvertCalls(), c.calls) << c.what;
        // The line is logged only when the rewarded branch is reached, so it is expected in the
        // rewarded row and the row with both flags, and nowhere else.
        EXPECT_EQ(Log::Contains("Inter="), c.manager && c.online && c.reward) << c.what;
        if (ads && !ads->calls.empty() && ads->calls.back() == "ShowRewarded") {
            EXPECT_TRUE(static_cast<bool>(ads->reward)) << c.what << ": the reward callback is handed over";
        }
    }
}

TEST_F(GameLoadingDelay, HidingClearsTheFlagsSoTheNextShowingNeedsThemAgain) {
    Build(true);
    Show(true, false);
    // Changed after the panel is shown, so the new speed applies to a bar already running. At 1.4
    // a second, 42 frames reach 0.98 and the 43rd passes 1.0.
    panel->Loading_Time = 14.0f;
    Frames(43);
    EXPECT_FALSE(Showing()) << "twice the speed fills the bar in half the time";
    EXPECT_EQ(AdvertCalls(), Calls{"ShowInterstitial"});
    EXPECT_FALSE(panel->IsInterStitial);
    EXPECT_FALSE(panel->IsRewardVideo);
    // The speed goes back on hiding too, so the second showing needs the full 86 frames again.
    EXPECT_EQ(panel->Loading_Time, LoadingDelay::kDefaultLoadingTime);

    panel->gameObject()->SetActive(true);
    // Showing clears the mark left by the first run; without that the panel would count as already
    // finished.
    EXPECT_FALSE(panel->once);
    Frames(kFramesToFill);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(AdvertCalls(), Calls{"ShowInterstitial"}) << "no flag set again, no second advert";
}

TEST_F(GameLoadingDelay, ASpeedThatCouldNeverFillTheBarFallsBackToTheDefault) {
    Build(true);
    // A speed of 0 would add nothing in any frame and leave the panel up for good. It is set
    // before showing because the check is made then: the warning is expected before a single frame
    // has run.
    panel->Loading_Time = 0.0f;
    Show(true, false);
    EXPECT_TRUE(Log::Contains("LoadingDelay 'AdPanel': Loading_Time"));
    Frames(kFramesToFill);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(AdvertCalls(), Calls{"ShowInterstitial"});
}

}  // namespace
}  // namespace qv
