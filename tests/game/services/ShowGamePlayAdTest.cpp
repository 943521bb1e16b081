/*
 * Runs the advert break of a level in simulated time. TimeControllerAd counts down, and
 * ShowGamePlayAd acts on what is left: at ten seconds it asks for an interstitial and shows the
 * label, at zero it raises the panel, hides the label and starts a new count of 200 seconds.
 * Show_Inter then shows the advert and Control_True brings the flight controls back. The panel
 * does not depend on the advert, so it comes on time even offline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/TimeControllerAd.h"
#include "game/services/ShowGamePlayAd.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "tests/game/services/AdvertFixture.h"

namespace qv::test {
namespace {

using AdCalls = std::vector<std::string>;

// The break's object with its countdown, the countdown label, the panel and the
// flying hero's controls; the first break comes after 30 s.
class GamePlayBreak : public AdvertTest {
protected:
    void Build(bool introWon = true, bool withManager = true) {
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, introWon ? 1 : 0);
        // The flag is static and keeps its value from an earlier test. Cleared here, it can only
        // be true later because the break set it.
        TimeControllerAd::starttimer = false;
        if (withManager) Manager();
        GameObject* hub = GameObject::Create("GameManager");
        hub->SetActive(false);
        game = hub->AddComponent<Qorvan_GameManager>();
        flyer = GameObject::Create("Fly_Hero");
        flyer->SetActive(false);
        game->Fly_Hero = flyer;
        Canvas* canvas = UiFactory::Canvas("Ads");
        label = UiFactory::Text(canvas, "Ad_Timer", UiPlace::Centered({200.0f, 50.0f}), "");
        label->gameObject()->SetActive(false);
        panel = GameObject::Create("Ad_Panel");
        panel->SetActive(false);
        flyControls = GameObject::Create("FlyCanvas");
        GameObject* holder = GameObject::Create("GamePlay_Ad");
        // Asleep until the label, panel, controls and game controller are all in place, since both
        // components start working from the moment they wake.
        holder->SetActive(false);
        countdown = holder->AddComponent<TimeControllerAd>();
        countdown->timeTM = label;
        countdown->timeToCompleteLevel = 30.0f;
        ad = holder->AddComponent<ShowGamePlayAd>();
        ad->Timer_ = label->gameObject();
        ad->Ad_Panel = panel;
        ad->Flying_Control = flyControls;
        // The controller stays asleep: the break only reads its flying hero.
        Qorvan_GameManager::ins = game;
        holder->SetActive(true);
    }
    int LoadsAsked() const {
        int n = 0;
        for (const std::string& call : Requests()) n += call == "LoadInterstitial" ? 1 : 0;
        return n;
    }

    Qorvan_GameManager* game = nullptr;
    GameObject* flyer = nullptr;
    Text* label = nullptr;
    GameObject* panel = nullptr;
    GameObject* flyControls = nullptr;
    TimeControllerAd* countdown = nullptr;
    ShowGamePlayAd* ad = nullptr;
};

TEST_F(GamePlayBreak, AnnouncesAtTenSecondsBreaksAtZeroAndComesBackEvery200Seconds) {
    Build();
    EXPECT_TRUE(TimeControllerAd::starttimer) << "the countdown runs from the level's start";
    // 30 less 19.9 leaves 10.1 seconds, just short of the announcement.
    Seconds(19.9);
    EXPECT_EQ(LoadsAsked(), 0);
    EXPECT_FALSE(label->gameObject()->activeSelf());

    // Now 9.9 seconds are left, and the label shows whole seconds rounded down, hence "09".
    Seconds(0.2);
    EXPECT_EQ(LoadsAsked(), 1) << "10 s before the break the interstitial loads";
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_TRUE(ad->AdLoaded);
    EXPECT_EQ(label->text(), "<color=#ff0000>09</color>");
    EXPECT_FALSE(panel->activeSelf());

    // 30.05 seconds in all, just past zero, so hardly anything of the new 200 seconds has been
    // used.
    Seconds(9.95);
    EXPECT_TRUE(panel->activeSelf()) << "the break comes at 0";
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_FALSE(ad->AdLoaded);
    EXPECT_TRUE(TimeControllerAd::starttimer);
    EXPECT_GT(countdown->timeToCompleteLevel, 199.9f);
    EXPECT_EQ(LoadsAsked(), 1);
    EXPECT_TRUE(flyControls->activeSelf()) << "the flying hero is not out";

    // Closed by hand, so the check at the end can only see the panel of the second break.
    panel->SetActive(false);
    // 189.85 seconds into the new count leaves 10.15, still too early; the next 0.3 seconds cross
    // the ten-second mark.
    Seconds(189.8);
    EXPECT_EQ(LoadsAsked(), 1);
    Seconds(0.3);
    EXPECT_EQ(LoadsAsked(), 2) << "the next load at 10 s left of the 200";
    Seconds(10.0);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(GamePlayBreak, NeverBeforeTheIntroIsWonNorWhenSwitchedOff) {
    for (const bool introWon : {false, true}) {
        SCOPED_TRACE(introWon ? "switched off" : "intro not won");
        Engine::Reset();
        GameSettings::Reset();
        // Each pass blocks the break for one reason only: first the intro is not won while breaks
        // are on, then the intro is won while breaks are off.
        GameSettings::Get().gameplayBreakAds = !introWon;
        Build(introWon);
        // Longer than the whole 30-second count, so both the announcement and the break would have
        // come.
        Seconds(40.0);
        EXPECT_EQ(LoadsAsked(), 0);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(label->gameObject()->activeSelf());
    }
}

TEST_F(GamePlayBreak, ThePanelShowsOnTimeWithoutANetworkOrManager) {
    for (const bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "offline" : "no manager");
        Engine::Reset();
        // Engine::Reset() destroyed the manager of the previous pass, and Requests() would
        // otherwise read through a dangling pointer.
        ads = nullptr;
        Reachability::Reset();
        Build(true, withManager);
        Offline();
        Seconds(30.1);
        EXPECT_TRUE(panel->activeSelf());
        ad->Show_Inter();
        EXPECT_EQ(Requests(), AdCalls{});
    }
}

TEST_F(GamePlayBreak, TheFlightControlsHideUnderThePanelAndComeBackAfterIt) {
    Build();
    // The controls hide only while the flying hero is out; with the hero asleep they stay on
    // through the break.
    flyer->SetActive(true);
    Seconds(30.1);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_FALSE(flyControls->activeSelf());
    ad->Show_Inter();
    ad->Control_True();
    EXPECT_TRUE(flyControls->activeSelf());
    // One load from the ten-second mark and one show from Show_Inter, with nothing asked twice.
    EXPECT_EQ(Requests(), (AdCalls{"LoadInterstitial", "ShowInterstitial"}));
}

TEST_F(GamePlayBreak, APausedGameHoldsTheCountdown) {
    Build();
    // The countdown runs on scaled time, so 60 seconds at scale 0 take nothing from its 30. The
    // base fixture's TearDown puts the scale back to 1.
    Time::SetTimeScale(0.0f);
    Seconds(60.0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(LoadsAsked(), 0);
    EXPECT_FLOAT_EQ(countdown->timeToCompleteLevel, 30.0f);
}

}  // namespace
}  // namespace qv::test
