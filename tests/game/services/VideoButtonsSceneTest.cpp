/*
 * Presses the video buttons of the real game scenes and checks what each one pays. A press goes
 * from the button through the dispatcher to the advert manager, which records the requests and
 * keeps the reward callback; the test then either plays that callback, as a finished video would,
 * or leaves it alone, as a video closed early would. The manager is made before any scene is
 * opened and survives the loads, so one recorder serves the whole test. Cash, rungs and the intro
 * flag live in the in-memory store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ProgressKeys.h"
#include "game/menus/Qorvan_CarSelection.h"
#include "game/menus/StoreUI.h"
#include "game/powers/Abilities_on_Video.h"
#include "game/scenes/GameScenes.h"
#include "game/services/RewardedVideoAdz.h"
#include "platform/services/Notices.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiScreen.h"
#include "tests/game/services/AdvertFixture.h"

namespace qv::test {
namespace {

using AdCalls = std::vector<std::string>;

// The real scenes with the advert manager in the scene that outlives them, as the
// splash scene leaves it: every video button asks it for a video, and only the
// manager's reward callback pays.
class VideoButtons : public AdvertTest {
protected:
    void SetUp() override {
        AdvertTest::SetUp();
        UiScreen::SetSize(1280, 720);
        RegisterGameScenes();
        GameSettings::Get().language = "en";
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
        // The reward calendar is finished, so it does not open over the menu.
        Prefs::SetInt(ProgressKeys::kFirstDay, 1);
        Prefs::SetInt(ProgressKeys::kDay, 7);
        Prefs::SetString(ProgressKeys::kLastRewarded, "0");
        // Made before the first scene opens, so the screens find it when they wake.
        Manager();
    }
    void Open(std::string_view scene) {
        ASSERT_TRUE(Engine::Get().LoadSceneNow(std::string(scene)));
        Frames(3);
        // A scene may ask for adverts of its own while it opens; those requests are dropped so
        // that they do not mix with the button's.
        ads->calls.clear();
    }
    // Takes the first object that has both the name and a Button; one with the name alone does not
    // end the search. Gives null when there is none, which PressAndWait() turns into a plain
    // false.
    static Button* Find(const std::string& name) {
        Button* found = nullptr;
        Engine::Get().ForEachObject(
            [&](GameObject& o) {
                if (!found && o.name() == name) found = o.GetComponent<Button>();
            },
            true);
        return found;
    }
    /// Presses `button`, lets its loading panel fill, and says whether a video was shown.
    bool PressAndWait(Button* button) {
        // The record and the callback are cleared first, so the answer speaks for this press and
        // not for an earlier video.
        ads->calls.clear();
        ads->reward = nullptr;
        if (!button || !button->Click()) return false;
        // Longer than the loading panel stays up, so the show request has been made by the time
        // the calls are compared.
        Seconds(2.0);
        return ads->calls == AdCalls{"LoadRewardedAd", "ShowRewarded"} && ads->reward;
    }
    /// The player watches the video to its end.
    void WatchToTheEnd() {
        // The callback is copied out and the manager's own copy cleared before it runs. One video
        // thus pays once, and a request made from inside the callback is not wiped afterwards.
        auto reward = ads->reward;
        ads->reward = nullptr;
        ads->calls.clear();
        reward();
    }
    static int Cash() { return Prefs::GetInt(ProgressKeys::kCash); }
};

TEST_F(VideoButtons, ThePowersVideoButtonsRefillTheirChargesOnlyWhenWatched) {
    Open("GamePlayScene");
    Abilities_on_Video* charges = Abilities_on_Video::_instance.Get();
    ASSERT_NE(charges, nullptr);
    struct Case {
        const char* button;
        int Abilities_on_Video::*counter;
        void (Abilities_on_Video::*spend)();
    };
    const Case cases[] = {
        {"VideoLaser", &Abilities_on_Video::Laser_counter, &Abilities_on_Video::LaserCounter},
        {"VideoKick", &Abilities_on_Video::Kick_Counter, &Abilities_on_Video::KickCounter},
        {"VideoROck", &Abilities_on_Video::Rock_Counter, &Abilities_on_Video::RockCounter},
        {"VideoRoll", &Abilities_on_Video::Roll_Counter, &Abilities_on_Video::RollCounter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        (charges->*c.spend)();
        // The Kick and Rock flags are cleared between the two spends, since the counter must have
        // gone down both times to reach the 0 asserted below.
        charges->Kick = charges->Rock = false;
        (charges->*c.spend)();
        ASSERT_EQ(charges->*c.counter, 0);
        Button* video = Find(c.button);
        ASSERT_NE(video, nullptr);
        ASSERT_TRUE(video->gameObject()->activeSelf());

        // Closed early: the manager never calls back.
        ASSERT_TRUE(PressAndWait(video));
        EXPECT_EQ(charges->*c.counter, 0);
        EXPECT_TRUE(video->gameObject()->activeSelf());

        // The same button works again after a video that was closed early, and only this second,
        // finished one refills the charge to 2 and hides the button.
        ASSERT_TRUE(PressAndWait(video));
        WatchToTheEnd();
        EXPECT_EQ(charges->*c.counter, 2);
        EXPECT_FALSE(video->gameObject()->activeSelf());
    }
    EXPECT_FALSE(Log::Contains("was skipped"));
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(VideoButtons, ASideMissionLockOpensAfterItsVideo) {
    Open("Qorvan_MainMenu");
    ASSERT_TRUE(Find("Side_Missions")->Click());
    Frames(2);
    Button* lock = Find("Gangster_Chase_Lock");
    ASSERT_TRUE(PressAndWait(lock));
    EXPECT_TRUE(lock->gameObject()->activeSelf()) << "not before the video is watched";
    WatchToTheEnd();
    EXPECT_FALSE(lock->gameObject()->activeSelf());
    // The reward opens the one lock that was pressed; its neighbour stays shut.
    EXPECT_TRUE(Find("Bank_Robbery_Lock")->gameObject()->activeSelf());
    EXPECT_TRUE(Notices::Posted().empty());
}

TEST_F(VideoButtons, TheStoreLadderPaysItsRungThroughTheDispatcher) {
    for (std::string_view scene : {"Qorvan_MainMenu", "VoskSelection", "Car_Selection"}) {
        SCOPED_TRACE(scene);
        // The store keeps its values across scene loads, so cash and rungs go back to 0 for each
        // scene and the 500 and 1 below belong to that scene alone.
        Prefs::SetInt(ProgressKeys::kCash, 0);
        Prefs::SetInt(ProgressKeys::kUnlockedVideoBtns, 0);
        Open(scene);
        // The shared pointer may be empty while the store panel has not woken yet. The cast of
        // null is null again, and the search through the scene's objects takes over.
        StoreUI* store = dynamic_cast<StoreUI*>(ICoinStore::instance.Get());
        if (!store) {
            Engine::Get().ForEachObject(
                [&](GameObject& o) {
                    if (!store) store = o.GetComponent<StoreUI>();
                },
                true);
        }
        ASSERT_NE(store, nullptr);
        store->gameObject()->SetActive(true);
        Frames(1);
        ads->calls.clear();
        ASSERT_TRUE(PressAndWait(store->videoAdsBtns[0].Get()));
        // Showing the video pays nothing; the first rung's 500 comes only with the callback.
        EXPECT_EQ(Cash(), 0);
        WatchToTheEnd();
        EXPECT_EQ(Cash(), 500);
        EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedVideoBtns), 1);
    }
}

TEST_F(VideoButtons, TheCarScreensCoinVideoPays1500AndClosesThePopUp) {
    Prefs::SetInt(ProgressKeys::kCash, 10);
    Open("Car_Selection");
    Qorvan_CarSelection* cars = Qorvan_CarSelection::ins.Get();
    ASSERT_NE(cars, nullptr);
    cars->Buy_PoPUP->SetActive(true);
    ASSERT_TRUE(PressAndWait(Find("Coin_Video")));
    EXPECT_TRUE(cars->Buy_PoPUP->activeSelf());
    WatchToTheEnd();
    // The 10 coins from the start plus 1500. Starting above zero shows that the reward is added
    // and does not replace the balance.
    EXPECT_EQ(Cash(), 1510);
    EXPECT_FALSE(cars->Buy_PoPUP->activeSelf());

    // The claim without adverts closes the pop-up only when there is no advert manager.
    RewardedVideoAdz* videos = RewardedVideoAdz::ins.Get();
    ASSERT_NE(videos, nullptr);
    cars->Buy_PoPUP->SetActive(true);
    videos->Claim_Skip();
    EXPECT_TRUE(cars->Buy_PoPUP->activeSelf());
    // Taking the manager away from the dispatcher is enough to change the outcome: the same claim
    // now closes the pop-up, and the cash stays at 1510 because the claim pays no coins.
    videos->mediation = nullptr;
    videos->Claim_Skip();
    EXPECT_FALSE(cars->Buy_PoPUP->activeSelf());
    EXPECT_EQ(Cash(), 1510);
}

}  // namespace
}  // namespace qv::test
