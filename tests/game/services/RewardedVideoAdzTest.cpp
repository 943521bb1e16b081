/*
 * Follows a rewarded video from the request to the payment. ShowRewarded remembers the reward's
 * name, raises the loading panel and asks the advert manager to load; once the panel has run, the
 * manager is asked to show the video and is left holding a callback. Only that callback leads to
 * GiveReward, which pays by the remembered name, clears it and lets the coin store pay its own
 * pending reward. Tests that need an advert manager create it before Build(), so it is there when
 * the dispatcher wakes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/LoadingDelay.h"
#include "game/core/ProgressKeys.h"
#include "game/menus/Qorvan_Side_Missions_Menu.h"
#include "game/menus/StorePanel.h"
#include "game/menus/StoreUI.h"
#include "game/powers/Abilities_on_Video.h"
#include "game/services/AdsBuilder.h"
#include "game/services/RewardedVideoAdz.h"
#include "platform/ui/UiFactory.h"
#include "tests/game/services/AdvertFixture.h"

namespace qv::test {
namespace {

using AdCalls = std::vector<std::string>;

// The dispatcher with its loading panel, the power charges with their four video
// buttons, the side-mission locks and, when asked, the coin store.
class RewardDispatcher : public AdvertTest {
protected:
    void Build(bool withStore = false) {
        canvas = UiFactory::Canvas("Canvas");
        GameObject* holder = GameObject::Create("Rewarded_Videos");
        // Each holder sleeps until its references are filled in, so the components wake at the end
        // of Build() with their panel, buttons and locks in place.
        holder->SetActive(false);
        videos = holder->AddComponent<RewardedVideoAdz>();
        videos->loadingPanel = AdsBuilder::VideoLoadingPanel(canvas);

        GameObject* hud = GameObject::Create("Charges");
        hud->SetActive(false);
        charges = hud->AddComponent<Abilities_on_Video>();
        for (Ref<GameObject>* video :
             {&charges->VideoLaser, &charges->VideoKick, &charges->VideoROck, &charges->VideoRoll}) {
            *video = GameObject::Create("Video", hud->transform());
            (*video)->SetActive(true);
        }
        GameObject* menu = GameObject::Create("Side_Missions");
        menu->SetActive(false);
        sides = menu->AddComponent<Qorvan_Side_Missions_Menu>();
        // The order matters: lock 0 belongs to "Robbery", 1 to "Gangster" and 2 to "PoliceChase".
        for (int k = 0; k < 3; ++k) sides->Buttons.emplace_back(GameObject::Create("Lock", menu->transform()));

        if (withStore) {
            store = StorePanel::Build(canvas);
            store->gameObject()->SetActive(true);
        }
        holder->SetActive(true);
        hud->SetActive(true);
        menu->SetActive(true);
        Frames(1);
    }
    /// The reward paid for a video of `key` watched to its end.
    void Watched(const std::string& key) {
        // Goes straight to the payment, without request, panel or callback, so it works in tests
        // that have no advert manager.
        videos->rewardType = key;
        videos->GiveReward();
    }
    static int Cash() { return Prefs::GetInt(ProgressKeys::kCash); }
    GameObject* Panel() const { return videos->loadingPanel.Get(); }

    Canvas* canvas = nullptr;
    RewardedVideoAdz* videos = nullptr;
    Abilities_on_Video* charges = nullptr;
    Qorvan_Side_Missions_Menu* sides = nullptr;
    StoreUI* store = nullptr;
};

TEST_F(RewardDispatcher, EachRewardNamePaysWhatItSays) {
    // The counter is a pointer to member because the table is written before any charges object
    // exists. Null means no refill, and a lock of -1 means none opens.
    struct Case {
        const char* key;
        int coins;
        int Abilities_on_Video::*refilled;
        int lockOpened;
    };
    // Names must match exactly: "addlaser" in lower case and the empty name pay nothing.
    // "500Coins" is a name the store test below gives to the coin store, and no store is built
    // here.
    const Case cases[] = {
        {"1500Coins", 1500, nullptr, -1},
        {"1000Coins", 1000, nullptr, -1},
        {"100Coins", 1000, nullptr, -1},
        {"AddLaser", 0, &Abilities_on_Video::Laser_counter, -1},
        {"SuperKick", 0, &Abilities_on_Video::Kick_Counter, -1},
        {"AddRock", 0, &Abilities_on_Video::Rock_Counter, -1},
        {"AddRoll", 0, &Abilities_on_Video::Roll_Counter, -1},
        {"Robbery", 0, nullptr, 0},
        {"Gangster", 0, nullptr, 1},
        {"PoliceChase", 0, nullptr, 2},
        {"500Coins", 0, nullptr, -1},
        {"addlaser", 0, nullptr, -1},
        {"", 0, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Drops the previous row's objects, and the new in-memory store starts the cash at 0
        // again, so amounts do not add up from row to row.
        Engine::Reset();
        Prefs::UseMemory();
        Build();
        // Zeroed after Build(), when the charges have already woken, so the 2 expected below comes
        // from the reward alone.
        for (int* counter :
             {&charges->Laser_counter, &charges->Kick_Counter, &charges->Rock_Counter, &charges->Roll_Counter}) {
            *counter = 0;
        }
        Watched(c.key);
        EXPECT_EQ(Cash(), c.coins);
        for (int Abilities_on_Video::*counter :
             {&Abilities_on_Video::Laser_counter, &Abilities_on_Video::Kick_Counter, &Abilities_on_Video::Rock_Counter,
              &Abilities_on_Video::Roll_Counter}) {
            EXPECT_EQ(charges->*counter, counter == c.refilled ? 2 : 0);
        }
        // For "Gangster" lock 1 must be open while 0 and 2 stay shut; with -1 all three stay shut.
        for (int lock = 0; lock < 3; ++lock) EXPECT_EQ(sides->Locked(lock), lock != c.lockOpened) << lock;
        EXPECT_TRUE(videos->rewardType.empty());
        // Paid once: the same call again pays nothing more.
        videos->GiveReward();
        EXPECT_EQ(Cash(), c.coins);
    }
}

TEST_F(RewardDispatcher, AVideoPaysOnlyWhenWatchedToTheEnd) {
    Manager();
    Build();
    videos->ShowRewarded("100Coins");
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_TRUE(Log::Contains("LoadRewarded"));
    Seconds(1.5);
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(Requests(), (AdCalls{"LoadRewardedAd", "ShowRewarded"}));
    ASSERT_TRUE(ads->reward);
    // Closed early: the manager never plays the reward, so nothing is paid.
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(videos->rewardType, "100Coins") << "pending until the next request";

    videos->ShowRewarded("AddLaser");
    // Emptied while the video is still loading, so the 2 found later can only be the refill.
    charges->Laser_counter = 0;
    Seconds(1.5);
    // Plays the callback as a finished video would. There is one pending name, not a queue, so
    // "AddLaser" has overwritten "100Coins" and the cash stays at 0.
    ads->reward();
    EXPECT_EQ(Cash(), 0) << "the later request replaced the earlier one";
    EXPECT_EQ(charges->Laser_counter, 2);
    EXPECT_FALSE(charges->VideoLaser->activeSelf());
}

TEST_F(RewardDispatcher, NoRequestWithoutAManagerANetworkOrTheSwitch) {
    struct Case {
        const char* name;
        bool manager;
        bool online;
        bool switchedOn;
    };
    for (const Case& c : {Case{"no manager", false, true, true}, Case{"offline", true, false, true},
                          Case{"switched off", true, true, false}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Reachability::Reset();
        GameSettings::Reset();
        // Requests() reads through this pointer and gives an empty list when it is null, which is
        // what the row without a manager relies on.
        ads = c.manager ? Manager() : nullptr;
        if (!c.online) Offline();
        GameSettings::Get().rewardedAds = c.switchedOn;
        Build();
        videos->ShowRewarded("1000Coins");
        EXPECT_FALSE(Panel()->activeSelf());
        // A refused request must leave no name behind, or the next GiveReward would pay for a
        // video that was never shown.
        EXPECT_TRUE(videos->rewardType.empty());
        Seconds(2.0);
        EXPECT_EQ(Requests(), AdCalls{});
    }
}

TEST_F(RewardDispatcher, TheCoinStorePaysItsOwnRewardAfterEveryVideo) {
    Manager();
    Build(true);
    // A power refill watched in a scene without powers still lets the store pay.
    Engine::Get().DestroyImmediate(charges->gameObject());
    store->rewardType = "500Coins";
    Watched("AddLaser");
    EXPECT_EQ(Cash(), 500);
    EXPECT_TRUE(store->rewardType.empty());

    // The store's own ladder: the panel's callback reaches the store through the dispatcher.
    store->videoAdsBtns[1]->onClick.Invoke();
    Seconds(2.0);
    ASSERT_TRUE(ads->reward);
    ads->reward();
    // The 500 from before plus 1500 for the second rung, which also moves the count of unlocked
    // rungs to 2.
    EXPECT_EQ(Cash(), 2000);
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedVideoBtns), 2);

    // A dispatcher reward of the store's own name is paid once, by the dispatcher.
    Watched("1500Coins");
    // 2000 plus 1500. Had the store paid for the same name as well, this would read 5000.
    EXPECT_EQ(Cash(), 3500);
}

TEST_F(RewardDispatcher, ASideMissionVideoThatEndsAfterTheMenuClosedOpensNothing) {
    Build();
    Engine::Get().DestroyImmediate(sides->gameObject());
    Watched("Robbery");
    EXPECT_TRUE(Log::Contains("after the menu closed"));
    // The name is cleared even though no lock could be opened, so it cannot be paid by a later
    // call.
    EXPECT_TRUE(videos->rewardType.empty());
}

}  // namespace
}  // namespace qv::test
