/*
 * Checks the coin store from scroll position to payout: which section a position belongs to, how
 * tabs and drags move the highlight, and how a watched video turns into coins, diamonds and an
 * opened rung. A test opens the store, sets or triggers a reward key, then calls GiveReward, which
 * pays by that key and empties it. Results are read from two places, the saved values in Prefs and
 * the live widgets, because the buttons can show more than the saved ladder value says. Prefs and
 * Reachability are shared state, so the fixture prepares them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/core/LoadingDelay.h"
#include "game/core/ProgressKeys.h"
#include "game/menus/Qorvan_MainPlayerSelection.h"
#include "game/menus/StorePanel.h"
#include "game/menus/StoreUI.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiScreen.h"
#include "tests/game/core/FakeAdvertManager.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

using Section = StoreUI::Section;

class CoinStore : public EngineTest {
protected:
    // Prefs move to memory so that the ladder and the balances start from a fresh install. The
    // screen size is fixed because the drag test passes pointer positions in pixels of a 1280 by
    // 720 screen.
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Reachability::Reset();
        Log::SetEcho(false);
        UiScreen::SetSize(1280, 720);
    }
    // Reachability outlives the scene, and one test turns the network off, so it is put back
    // before the engine goes down.
    void TearDown() override {
        Reachability::Reset();
        EngineTest::TearDown();
    }

    /// The store as the menu screens build it, opened; with an online advert manager when asked.
    StoreUI* Open(bool adverts = false) {
        // The manager is created ahead of the store so that it already exists when the panel is
        // built and enabled. Without the argument ads keeps the value it had, which is null in a
        // new fixture.
        if (adverts) ads = GameObject::Create("Ads")->AddComponent<FakeAdvertManager>();
        Canvas* canvas = UiFactory::Canvas("Canvas");
        StoreUI* store = StorePanel::Build(canvas);
        store->gameObject()->SetActive(true);
        Frames(1);
        return store;
    }
    // Lists the rungs whose button can be pressed, as ascending indices from 0. Comparing whole
    // lists catches a gap in the ladder as well as a wrong count.
    static std::vector<int> Pressable(const StoreUI& store) {
        std::vector<int> open;
        for (std::size_t k = 0; k < store.videoAdsBtns.size(); ++k) {
            if (store.videoAdsBtns[k]->interactable) open.push_back(static_cast<int>(k));
        }
        return open;
    }
    /// A watched store video: the press, then the dispatcher's call once it paid.
    static void Watch(StoreUI& store, const std::string& key) {
        // The key has to be set first, since GiveReward decides what to pay from rewardType alone.
        // Setting it directly skips the button, the loading panel and the adverts.
        store.rewardType = key;
        store.GiveReward();
    }

    FakeAdvertManager* ads = nullptr;
};

// Pins the two borders at 0.28 and 0.68: each value itself still belongs to the left section, and
// one ten-thousandth more belongs to the next. A position below 0 counts as coins, while a NaN
// yields no section instead of falling through to the last one.
TEST(CoinStoreSections, BoundariesBelongToTheSectionOnTheirLeftAndNotANumberIsNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, std::optional<Section>> cases[] = {
        {0.0f, Section::Coins},  {0.28f, Section::Coins}, {0.2801f, Section::Gems},
        {0.5f, Section::Gems},   {0.68f, Section::Gems},  {0.6801f, Section::Videos},
        {1.0f, Section::Videos}, {-0.5f, Section::Coins}, {nan, std::nullopt},
    };
    for (const auto& [p, section] : cases) EXPECT_EQ(StoreUI::SectionAt(p), section) << p;
    const Color32 gems(104, 83, 0, 255);
    EXPECT_EQ(StoreUI::TintOf(Section::Gems).r, gems.ToColor().r);
    EXPECT_EQ(StoreUI::TintOf(Section::Gems).g, gems.ToColor().g);
    EXPECT_EQ(StoreUI::TintOf(Section::Coins).b, 1.0f);
    EXPECT_EQ(StoreUI::TintOf(Section::Videos).g, 1.0f);
}

TEST_F(CoinStore, TabsAndTintFollowTheScrollAndIgnoreAPositionThatIsNotANumber) {
    StoreUI* store = Open();
    ASSERT_EQ(StoreUI::instance.Get(), store);
    EXPECT_EQ(store->ShownSection(), Section::Coins);

    store->SelectSection(0.5f);
    EXPECT_EQ(store->ShownSection(), Section::Gems);
    // The gems tint has a red of 104, which is 104 / 255 or about 0.408 as a float channel.
    EXPECT_NEAR(store->BackGroud->color.r, 104.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(store->shopSlider->horizontalNormalizedPosition(), 0.5f, 1e-4f);

    // A NaN must change neither the highlight nor the scroll position, which both stay where the
    // gems tab put them.
    store->SelectSection(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->ShownSection(), Section::Gems);
    EXPECT_NEAR(store->shopSlider->horizontalNormalizedPosition(), 0.5f, 1e-4f);

    // A scroll made by other means than the tabs (what a drag reports) moves the highlight too.
    store->shopSlider->SetHorizontalNormalizedPosition(0.9f);
    EXPECT_EQ(store->ShownSection(), Section::Videos);
    EXPECT_EQ(store->BackGroud->color.g, 1.0f);
    store->shopSlider->SetHorizontalNormalizedPosition(0.0f);
    EXPECT_EQ(store->ShownSection(), Section::Coins);

    // A finger dragged from right to left reveals the gems.
    UiEventSystem::PointerDown(0, {1200.0f, 400.0f}, 1280, 720);
    // The finger travels from 1200 to 100 in 22 moves of 50 pixels, with a frame after each so
    // that the scroll view handles the drag step by step, as it would a real one.
    for (float x = 1150.0f; x >= 100.0f; x -= 50.0f) {
        UiEventSystem::PointerMove(0, {x, 400.0f}, 1280, 720);
        Frames(1);
    }
    UiEventSystem::PointerUp(0, {100.0f, 400.0f}, 1280, 720);
    EXPECT_EQ(store->ShownSection(), Section::Gems) << store->shopSlider->horizontalNormalizedPosition();
}

TEST_F(CoinStore, ATabPressedAsTheStoreOpensIsWhereItStarts) {
    StoreUI* store = StorePanel::Build(UiFactory::Canvas("Canvas"));
    store->gameObject()->SetActive(true);
    // The tab is chosen before the store has run its first frame. Start-up work in that frame must
    // not send the scroll back to the coins.
    store->SelectSection(1.0f);
    Frames(1);
    EXPECT_EQ(store->ShownSection(), Section::Videos);
}

// Follows the running totals through nine rewards. The coin videos add up as 500, 2000, 5000 and
// 10000, and the diamonds as 100 and 1600. Each ladder reward writes its own fixed number and does
// not keep the maximum, so repeating 1500Coins at the end pays again but takes the saved value
// from 6 down to 2. The keys Joker and 1000Coins leave balances and ladder as they were, yet still
// use up rewardType.
TEST_F(CoinStore, EachVideoPaysItsRungAndWritesThatRungsLadderValue) {
    StoreUI* store = Open();
    EXPECT_EQ(Pressable(*store), std::vector<int>({0})) << "a fresh install opens the first rung only";
    EXPECT_EQ(store->videoAdsBtns.size(), 7u);

    struct Case {
        const char* key;
        int cash, diamond, ladder;
    };
    const Case cases[] = {
        {"500Coins", 500, 0, 1},    {"1500Coins", 2000, 0, 2},      {"3000Coins", 5000, 0, 3},
        {"5000Coins", 10000, 0, 4}, {"100Diamonds", 10000, 100, 5}, {"1500Diamonds", 10000, 1600, 6},
        {"Joker", 10000, 1600, 6},  {"1500Coins", 11500, 1600, 2},  {"1000Coins", 11500, 1600, 2},
    };
    for (const Case& c : cases) {
        Watch(*store, c.key);
        EXPECT_EQ(Prefs::GetInt(ProgressKeys::kCash), c.cash) << c.key;
        EXPECT_EQ(Prefs::GetInt(ProgressKeys::kDiamond), c.diamond) << c.key;
        EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedVideoBtns), c.ladder) << c.key;
        EXPECT_TRUE(store->rewardType.empty()) << c.key;
    }
    // Buttons are opened, never closed again: the lowered value shows on the next opening.
    EXPECT_EQ(Pressable(*store).size(), 7u);
    EXPECT_FALSE(store->videoAdsBtns[6]->transform()->Find("Lock")->gameObject()->activeSelf());
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(CoinStore, TheLadderIsRebuiltFromTheStoreOnEachOpening) {
    Prefs::SetInt(ProgressKeys::kUnlockedVideoBtns, 2);
    StoreUI* store = Open();
    // A saved value of 2 opens indices 0 to 2, one button more than the number itself, because the
    // first rung is open from the start.
    EXPECT_EQ(Pressable(*store), std::vector<int>({0, 1, 2}));
    EXPECT_TRUE(store->videoAdsBtns[3]->transform()->Find("Lock")->gameObject()->activeSelf());

    // A value past the ladder opens all of it; a negative one (an edited file) keeps the first rung open.
    Prefs::SetInt(ProgressKeys::kUnlockedVideoBtns, 40);
    // The ladder is read when the store is enabled, so the new value takes effect only after
    // hiding and showing it.
    store->gameObject()->SetActive(false);
    store->gameObject()->SetActive(true);
    EXPECT_EQ(Pressable(*store).size(), 7u);

    Engine::Reset();
    Prefs::SetInt(ProgressKeys::kUnlockedVideoBtns, -3);
    store = Open();
    EXPECT_EQ(Pressable(*store), std::vector<int>({0}));
    EXPECT_TRUE(Log::Contains("UnlockedVideoBtns"));
}

TEST_F(CoinStore, ALadderPressOnlyAsksForTheVideoAndTheDispatcherPaysOnce) {
    StoreUI* store = Open(true);
    store->videoAdsBtns[0]->onClick.Invoke();
    EXPECT_EQ(store->rewardType, "500Coins");
    EXPECT_TRUE(store->loadingPanel->activeSelf());
    EXPECT_TRUE(store->loadingPanel->GetComponent<LoadingDelay>()->IsRewardVideo);
    EXPECT_TRUE(Log::Contains("LoadRewarded"));
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kCash), 0) << "nothing is paid before the video";
    // Two seconds are enough for the loading panel to finish and close. The balance must still be
    // 0 then, since payment waits for GiveReward.
    Seconds(2.0);
    EXPECT_FALSE(store->loadingPanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kCash), 0) << "nor when it is shown";

    store->GiveReward();
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kCash), 500);
    EXPECT_TRUE(store->Coin_Particles->activeSelf());
    EXPECT_EQ(Pressable(*store), std::vector<int>({0, 1}));
    // A video watched elsewhere on the screen (a power refill) pays nothing more here.
    store->GiveReward();
    // The first payment emptied rewardType, so the second call finds no key and the balance stays
    // at 500.
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kCash), 500);
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedVideoBtns), 1);
}

TEST_F(CoinStore, WithoutAnAdvertManagerOrANetworkALadderPressDoesNothing) {
    // Both passes run without a network, and the second adds an advert manager. The press must
    // leave rewardType empty, or the GiveReward that follows would pay for a video nobody saw.
    for (const bool adverts : {false, true}) {
        Engine::Reset();
        Reachability::Set(NetworkReachability::NotReachable);
        StoreUI* store = Open(adverts);
        store->videoAdsBtns[0]->onClick.Invoke();
        EXPECT_TRUE(store->rewardType.empty()) << adverts;
        EXPECT_FALSE(store->loadingPanel->activeSelf()) << adverts;
        store->GiveReward();
        EXPECT_EQ(Prefs::GetInt(ProgressKeys::kCash), 0) << adverts;
        if (adverts) {
            EXPECT_TRUE(ads->calls.empty());
        }
    }
}

TEST_F(CoinStore, TheJokerUnlocksTheHeroOnlyWhileTheHeroGarageIsLive) {
    Prefs::SetInt("costhero3", 9000);
    Prefs::SetInt(ProgressKeys::kUnlockedVideoBtns, 3);
    StoreUI* store = Open();
    // The store opened with 3 saved, which gives four buttons. Raising the value to 5 behind its
    // back shows that the reward itself refreshes the ladder, to six buttons.
    Prefs::SetInt(ProgressKeys::kUnlockedVideoBtns, 5);
    Watch(*store, "Joker");
    EXPECT_EQ(Prefs::GetInt("costhero3"), 9000);
    EXPECT_EQ(Pressable(*store).size(), 6u) << "the ladder is refreshed all the same";
    EXPECT_FALSE(store->Coin_Particles->activeSelf());

    // With this component in the scene the same key sets the hero's price to 0. The ladder value
    // stays at 5, because this reward writes no rung.
    GameObject::Create("Heroes")->AddComponent<Qorvan_MainPlayerSelection>();
    Watch(*store, "Joker");
    EXPECT_EQ(Prefs::GetInt("costhero3"), 0);
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kUnlockedVideoBtns), 5);
}

// Each reward schedules its own hiding call three seconds ahead: the first is due at 3 s and the
// second, made at 1 s, at 4 s. When the first fires it cancels all pending calls, so at 3.1 s
// nothing is left waiting.
TEST_F(CoinStore, TheCoinBurstHidesAfterThreeSecondsAndItsEndCancelsEveryPendingCall) {
    StoreUI* store = Open();
    Watch(*store, "500Coins");
    Seconds(1.0);
    Watch(*store, "1500Coins");
    EXPECT_TRUE(store->IsInvoking(&StoreUI::Coin_Particles_Off));
    Seconds(2.1);
    // The first burst's end came at 3 s and took the second one's with it.
    EXPECT_FALSE(store->Coin_Particles->activeSelf());
    EXPECT_FALSE(store->IsInvoking());

    // A burst started with nothing pending gets its full three seconds, which shows that the
    // earlier cancelling did not block later calls.
    Watch(*store, "3000Coins");
    Seconds(3.1);
    EXPECT_FALSE(store->Coin_Particles->activeSelf());
    EXPECT_FALSE(store->IsInvoking());
}

}  // namespace
}  // namespace qv::test
