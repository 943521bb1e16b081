/*
 * Runs the splash scene from launch to the main menu and checks the consent panel, the timed
 * splash, the links and what is stored. Each test loads the scene through Launch, after setting
 * any stored consent, since that value decides whether the panel or the splash comes up. Accepting
 * consent or launching with it stored starts one timeline that lifts the cover, asks for an advert
 * and opens the menu. Network state, opened addresses and adverts are read from platform services
 * whose state is shared between tests, so the fixture resets several of them around each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>

#include "game/core/GameSettings.h"
#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdsConsentFirstController.h"
#include "game/services/GAnalytics.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/TouchControls.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/Platform.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiNavigation.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoadedSeams.h"

namespace qv::test {
namespace {

// Seams of the first scene whose peer comes with a later feature: none.
const std::set<std::string> kWaiting = {};

// Gives each test a fresh engine, in-memory preferences and default settings, so a launch counts
// as the first one unless the test stores consent beforehand.
class ConsentSplash : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Reachability::Reset();
        GameSettings::Reset();
        AnalyticsSdk::Reset();
        Log::SetEcho(false);
        // The scenes must be registered before Launch can load one by name.
        RegisterGameScenes();
    }
    void TearDown() override {
        // The links test changes the shared settings and other tests change the network state, so
        // both are put back here to keep the next test from inheriting them.
        GameSettings::Reset();
        Reachability::Reset();
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    // A launch: the scene is built and its first frame has run (Start).
    AdsConsentFirstController* Launch() {
        EXPECT_TRUE(Engine::Get().LoadSceneNow("Qorvan_Splash"));
        Frames(1);
        return Engine::Get().FindObjectOfType<AdsConsentFirstController>();
    }
    static std::string SceneName() { return Engine::Get().activeScene()->name(); }
    // Searches below a given object because the same name occurs more than once: the panel and the
    // splash each have a More_Games button. Gives null when no button under that object has the
    // name.
    static Button* Find(const std::string& name, const GameObject* under) {
        for (Button* b : under->GetComponentsInChildren<Button>(true)) {
            if (b->gameObject()->name() == name) return b;
        }
        return nullptr;
    }
    // Press and release fall in separate frames, so two taps in a row arrive as two distinct
    // presses.
    static void Tap(std::string_view control) {
        TouchControls::PressButton(std::string(control));
        Frames(1);
        TouchControls::ReleaseButton(std::string(control));
        Frames(1);
    }
};

// The comparison works both ways: a seam without a peer fails the test, and so would a name listed
// in kWaiting whose peer has been found. With the list empty, every seam has to be filled.
TEST_F(ConsentSplash, EverySeamFindsItsPeer) {
    ASSERT_NE(Launch(), nullptr);
    EXPECT_EQ(MissingSeamsInLoadedScenes(), kWaiting);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

// First launch: no music, the panel waits as long as it takes; OK starts music and
// splash at once, the cover lifts at 1 s, the app-open advert is asked for at 9 s and
// the main menu opens at 10 s.
TEST_F(ConsentSplash, FirstLaunchWaitsForOkThenTheSplashRunsTenSeconds) {
    AdsConsentFirstController* screen = Launch();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->consentadPanel->activeSelf());
    EXPECT_FALSE(screen->userSplash->activeSelf());
    EXPECT_FALSE(screen->Music->activeSelf());
    EXPECT_TRUE(screen->Black_Screen->activeSelf());
    // A minute is six times the length of the splash, so a timeline started by mistake before OK
    // would have changed the scene by now.
    Seconds(60.0);
    EXPECT_EQ(SceneName(), "Qorvan_Splash");
    EXPECT_TRUE(screen->consentadPanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kConsentAd), 0);

    Find("Ok", screen->consentadPanel.Get())->Click();
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kConsentAd), 1);
    EXPECT_FALSE(screen->consentadPanel->activeSelf());
    EXPECT_TRUE(screen->userSplash->activeSelf());
    EXPECT_TRUE(screen->Music->activeSelf());
    EXPECT_TRUE(screen->Music->GetComponent<AudioSource>()->isPlaying());
    // From here the checks fall at 0.95, 1.05, 8.95, 9.05, 9.95 and 10.05 s after OK. Each pair
    // encloses one event, at 1, 9 and 10 s, with a margin of 0.05 s on both sides.
    Seconds(0.95);
    EXPECT_TRUE(screen->Black_Screen->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(screen->Black_Screen->activeSelf());
    Seconds(7.9);
    EXPECT_EQ(AdMediationSdk::CountJournal("ShowAppOpenAd"), 0u);
    Seconds(0.1);
    // The advert manager of this scene had an app-open advert loaded: it shows, and its
    // impression is reported.
    EXPECT_EQ(AdMediationSdk::CountJournal("ShowAppOpenAd"), 1u);
    ASSERT_TRUE(AdMediationSdk::Showing());
    EXPECT_EQ(AdMediationSdk::Showing()->format, AdFormat::AppOpen);
    Seconds(0.9);
    EXPECT_EQ(SceneName(), "Qorvan_Splash");
    Seconds(0.1);
    EXPECT_EQ(SceneName(), "Qorvan_MainMenu");
}

TEST_F(ConsentSplash, ALaterLaunchGoesStraightToTheSplashAndWithdrawingAsksAgainNextTime) {
    Prefs::SetInt(ProgressKeys::kConsentAd, 1);
    AdsConsentFirstController* screen = Launch();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->consentadPanel->activeSelf());
    EXPECT_TRUE(screen->userSplash->activeSelf());
    EXPECT_TRUE(screen->Music->activeSelf());
    // Offline the app-open request is skipped and the splash still moves on.
    Reachability::Set(NetworkReachability::NotReachable);
    // The advert request at 9 s falls within this wait, while the change of scene at 10 s does
    // not.
    Seconds(9.9);
    EXPECT_EQ(SceneName(), "Qorvan_Splash");
    // Withdrawing clears the stored consent but leaves the running timeline alone: the menu still
    // opens 0.2 s later, and the panel returns on the next launch.
    Find("Withdraw", screen->userSplash.Get())->Click();
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kConsentAd), 0);
    Seconds(0.2);
    EXPECT_EQ(SceneName(), "Qorvan_MainMenu");
    EXPECT_EQ(AdMediationSdk::CountJournal("ShowAppOpenAd"), 0u);

    screen = Launch();
    EXPECT_TRUE(screen->consentadPanel->activeSelf());
    EXPECT_FALSE(screen->userSplash->activeSelf());
}

// The screen is disabled halfway through the timeline. At 15 s, well past the 10 s at which the
// menu would open, the splash scene must still be the active one.
TEST_F(ConsentSplash, LeavingTheScreenCancelsTheTimeline) {
    Prefs::SetInt(ProgressKeys::kConsentAd, 1);
    AdsConsentFirstController* screen = Launch();
    Seconds(5.0);
    screen->SetEnabled(false);
    Seconds(10.0);
    EXPECT_EQ(SceneName(), "Qorvan_Splash");
}

// Privacy and more games open the browser through the platform, only while online,
// with the addresses of the settings.
TEST_F(ConsentSplash, LinksOpenTheBrowserOnlyWhileOnline) {
    GameSettings::Get().privacyUrl = "https://example.org/privacy";
    GameSettings::Get().moreGamesUrl = "https://example.org/more";
    AdsConsentFirstController* screen = Launch();
    GameObject* panel = screen->consentadPanel.Get();
    struct Case {
        const char* button;
        bool online;
        const char* opened;
    };
    const Case cases[] = {
        {"Privacy", false, ""},
        {"More_Games", false, ""},
        {"Privacy", true, "https://example.org/privacy"},
        {"More_Games", true, "https://example.org/more"},
    };
    for (const Case& c : cases) {
        // The last opened address is cleared for each case, so an empty result means that this
        // click opened nothing and a filled one cannot come from an earlier case.
        Platform::Reset();
        Reachability::Set(c.online ? Reachability::kDefault : NetworkReachability::NotReachable);
        Find(c.button, panel)->Click();
        EXPECT_EQ(Platform::LastOpenedUrl(), c.opened) << c.button << " online=" << c.online;
    }
    // The splash's own links do the same.
    Platform::Reset();
    // OK brings up the splash before its link is clicked. The last case of the loop left the
    // network reachable, which this link needs too.
    Find("Ok", panel)->Click();
    Find("More_Games", screen->userSplash.Get())->Click();
    EXPECT_EQ(Platform::LastOpenedUrl(), "https://example.org/more");
}

TEST_F(ConsentSplash, KeyboardAndPadPlayersCanPressOk) {
    // The first submit only brings up the focus highlight and must not accept consent by itself;
    // the second one presses the focused button.
    AdsConsentFirstController* screen = Launch();
    Tap(UiNavigation::kSubmit);  // shows the highlight on OK
    ASSERT_NE(UiNavigation::CurrentFocus(), nullptr);
    EXPECT_EQ(UiNavigation::CurrentFocus()->name(), "Ok");
    Tap(UiNavigation::kSubmit);
    EXPECT_TRUE(screen->userSplash->activeSelf());
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kConsentAd), 1);
}

// Calls the screen's methods directly. On_consentokMainbutton stores consent without closing the
// panel, unlike the Ok button, and On_withdraw clears it again.
TEST_F(ConsentSplash, TheOtherConsentButtonsAndPlayDoWhatTheySay) {
    AdsConsentFirstController* screen = Launch();
    screen->On_consentokMainbutton();
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kConsentAd), 1);
    EXPECT_TRUE(screen->consentadPanel->activeSelf()) << "storing consent alone does not start the splash";
    screen->On_withdraw();
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kConsentAd), 0);
    // The gameplay scene is expected with this value stored, so it has to be set before GamePlay
    // is called. The new scene is checked a frame later.
    Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
    screen->GamePlay();
    Frames(1);
    EXPECT_EQ(SceneName(), "GamePlayScene");
}

TEST_F(ConsentSplash, TheAnalyticsLoggerOutlivesTheSplash) {
    Prefs::SetInt(ProgressKeys::kConsentAd, 1);
    Launch();
    EXPECT_EQ(Prefs::GetString(ProgressKeys::kGameId), "qorvan");
    // The splash ends at 10 s, so the scene has changed by the time the logger is checked. An
    // instance destroyed along with the splash would read as null here.
    Seconds(10.1);
    ASSERT_EQ(SceneName(), "Qorvan_MainMenu");
    ASSERT_NE(GAnalytics::Instance.Get(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace qv::test
