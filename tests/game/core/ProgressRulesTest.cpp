/*
 * Pins the rules that turn stored integers into prices, owned items, coins and unlocked levels.
 * The cases write keys through Prefs, call one ProgressRules function and read the keys back, so
 * the store is the only state they share with the rules. A price of 0 means owned, and a key that
 * was not written reads as 0, which is why unseeded items count as owned. The fixture gives each
 * case an empty in-memory store, and table loops that need a fresh one ask for it again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

namespace Keys = ProgressKeys;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

class GameProgressRules : public testing::Test {
protected:
    // Clearing the kept log matters as much as emptying the store, because a purchase refused in
    // an earlier case would otherwise satisfy a later search for its message.
    void SetUp() override {
        Prefs::UseMemory();
        Log::ClearKept();
    }
    void TearDown() override { Prefs::UseMemory(); }
};

TEST_F(GameProgressRules, FreshInstallReadsZeroAndEveryUnseededItemCountsAsOwned) {
    for (std::string_view key : {Keys::kCash, Keys::kDiamond, Keys::kHero, Keys::kUnlockedLevels, Keys::kSelectedLevel,
                                 Keys::kFirstPlayWrestling, Keys::kLaser, Keys::kFirstTimeHero, Keys::kDay}) {
        EXPECT_EQ(Prefs::GetInt(key), 0) << key;
    }
    EXPECT_EQ(Prefs::GetString(Keys::kLastRewarded), "");
    EXPECT_EQ(Prefs::GetString(Keys::kGameId), "");

    // The 9 is there to be overwritten: reading 3 afterwards proves that ShowItem stored the shown
    // index as the choice, not just that it returned true.
    Prefs::SetInt(Keys::kCarz, 9);
    EXPECT_TRUE(ProgressRules::ShowItem(Keys::kCostCarz, 3, Keys::kCarz));
    EXPECT_EQ(Prefs::GetInt(Keys::kCarz), 3);
}

TEST_F(GameProgressRules, PriceKeysAreThePrefixAndPlainDecimalIndex) {
    EXPECT_EQ(ProgressRules::PriceKey(Keys::kCostHero, 0), "costhero0");
    EXPECT_EQ(ProgressRules::PriceKey(Keys::kCostHero, 12), "costhero12");
    EXPECT_EQ(ProgressRules::PriceKey(Keys::kCostHelmet, 1000), "costhelmet1000");
}

TEST_F(GameProgressRules, PricesAreSeededOnceAndStoredPricesWinAfterwards) {
    // With the flag still at 0 the scene's list is written to the store and left unchanged, and
    // the flag becomes 1.
    std::vector<int> scenePrices{0, 2000, 5000};
    ProgressRules::SeedPrices(Keys::kFirstTimeHero, Keys::kCostHero, scenePrices, SeedFlagRepair::AsStored);
    EXPECT_EQ(Prefs::GetInt(Keys::kFirstTimeHero), 1);
    EXPECT_EQ(Prefs::GetInt("costhero1"), 2000);
    EXPECT_EQ(scenePrices, (std::vector<int>{0, 2000, 5000}));
    EXPECT_TRUE(ProgressRules::ShowItem(Keys::kCostHero, 0, Keys::kHero))
        << "a scene price of 0 is owned from the start";

    // Exactly the price of item 1. Buying sets its stored price to 0, which is what the second
    // seeding has to pick up.
    Prefs::SetInt(Keys::kCash, 2000);
    ASSERT_EQ(ProgressRules::Buy(Keys::kCostHero, 1, Keys::kHero), BuyResult::Bought);

    // The next start of the screen: the scene's list is read back from the store.
    std::vector<int> nextStart{0, 2000, 5000};
    // The flag is 1 now, so the copy runs the other way: the store overwrites the list, and 2000
    // becomes 0 for the bought item.
    ProgressRules::SeedPrices(Keys::kFirstTimeHero, Keys::kCostHero, nextStart, SeedFlagRepair::AsStored);
    EXPECT_EQ(nextStart, (std::vector<int>{0, 0, 5000}));
}

TEST_F(GameProgressRules, ANegativeSeedingFlagIsRepairedOnlyWhereTheScreenDoesSo) {
    struct Case {
        SeedFlagRepair repair;
        int priceAfter;
        int flagAfter;
    };
    // With the flag at -1, AsStored does not seed: the list is read back from an empty store, so
    // 700 turns into 0 and the flag stays -1. ResetNegative seeds as on a first start, which keeps
    // 700 and leaves the flag at 1.
    for (const Case& c : {Case{SeedFlagRepair::AsStored, 0, -1}, Case{SeedFlagRepair::ResetNegative, 700, 1}}) {
        Prefs::UseMemory();
        Prefs::SetInt(Keys::kFirstTimeCar, -1);
        std::vector<int> prices{700};
        ProgressRules::SeedPrices(Keys::kFirstTimeCar, Keys::kCostCarz, prices, c.repair);
        EXPECT_EQ(Prefs::GetInt("costcarz0"), c.priceAfter);
        EXPECT_EQ(prices[0], c.priceAfter);
        EXPECT_EQ(Prefs::GetInt(Keys::kFirstTimeCar), c.flagAfter);
    }
}

TEST_F(GameProgressRules, ShowingALockedItemLeavesTheChoiceAlone) {
    Prefs::SetInt("costgun2", 300);
    Prefs::SetInt(Keys::kGun, 1);
    EXPECT_TRUE(ProgressRules::IsLocked(Keys::kCostGun, 2));
    EXPECT_FALSE(ProgressRules::ShowItem(Keys::kCostGun, 2, Keys::kGun));
    EXPECT_EQ(Prefs::GetInt(Keys::kGun), 1);
}

TEST_F(GameProgressRules, MaskAndBandLocksCountOnlyPricesAboveZero) {
    // A negative price is where the two lock tests disagree: -5 is not zero, so NonZero locks the
    // item, but it is not above zero, so AboveZero treats it as owned.
    Prefs::SetInt("costhelmet4", -5);
    EXPECT_TRUE(ProgressRules::IsLocked(Keys::kCostHelmet, 4, LockTest::NonZero));
    EXPECT_FALSE(ProgressRules::IsLocked(Keys::kCostHelmet, 4, LockTest::AboveZero));
    EXPECT_TRUE(ProgressRules::ShowItem(Keys::kCostHelmet, 4, Keys::kHeads, LockTest::AboveZero));
    EXPECT_EQ(Prefs::GetInt(Keys::kHeads), 4);
}

TEST_F(GameProgressRules, BuyingNeedsAtLeastThePrice) {
    struct Case {
        int cash;
        BuyResult result;
        int cashAfter;
        int priceAfter;
        int choiceAfter;
    };
    // The price is 1500 in all rows. Cash equal to it is enough and leaves 0, one coin less
    // changes neither cash, price nor choice, and 4000 leaves 2500.
    const Case cases[] = {
        {1500, BuyResult::Bought, 0, 0, 2},
        {1499, BuyResult::NotEnoughCoins, 1499, 1500, 0},
        {4000, BuyResult::Bought, 2500, 0, 2},
    };
    for (const Case& c : cases) {
        // A purchase leaves price 0 and choice 2 behind, and a refusal leaves its message in the
        // log, so both are reset before the next row.
        Prefs::UseMemory();
        Log::ClearKept();
        Prefs::SetInt(Keys::kCash, c.cash);
        Prefs::SetInt("costhero2", 1500);
        EXPECT_EQ(ProgressRules::Buy(Keys::kCostHero, 2, Keys::kHero), c.result) << c.cash;
        EXPECT_EQ(Prefs::GetInt(Keys::kCash), c.cashAfter) << c.cash;
        EXPECT_EQ(Prefs::GetInt("costhero2"), c.priceAfter) << c.cash;
        EXPECT_EQ(Prefs::GetInt(Keys::kHero), c.choiceAfter) << c.cash;
        EXPECT_EQ(Log::Contains("Don't have enough money!!!"), c.result == BuyResult::NotEnoughCoins) << c.cash;
    }
}

TEST_F(GameProgressRules, BuyingAnOwnedItemCostsNothing) {
    // No price is stored for this item, so it reads as 0: the purchase succeeds, takes nothing and
    // still selects the item.
    Prefs::SetInt(Keys::kCash, 10);
    EXPECT_EQ(ProgressRules::Buy(Keys::kCostGunz, 1, Keys::kGunz), BuyResult::Bought);
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 10);
    EXPECT_EQ(Prefs::GetInt(Keys::kGunz), 1);
}

TEST_F(GameProgressRules, CoinsStopAtTheIntegerLimitsInsteadOfWrapping) {
    struct Case {
        int cash;
        int amount;
        int expected;
    };
    // The second row would pass the upper limit by 500 and the last would pass the lower one by
    // 90. Both stop at the limit, and the stored value must match the returned one.
    const Case cases[] = {
        {250, 1000, 1250},
        {kIntMax - 500, 1000, kIntMax},
        {kIntMax, kIntMax, kIntMax},
        {kIntMin + 10, -100, kIntMin},
    };
    for (const Case& c : cases) {
        Prefs::SetInt(Keys::kCash, c.cash);
        EXPECT_EQ(ProgressRules::AddCoins(c.amount), c.expected) << c.cash << " + " << c.amount;
        EXPECT_EQ(Prefs::GetInt(Keys::kCash), c.expected) << c.cash << " + " << c.amount;
    }
}

TEST_F(GameProgressRules, AWinUnlocksTheNextLevelOnlyFromTheNewestBelowTheLast) {
    struct Case {
        int selected;
        int unlocked;
        bool unlocks;
        int unlockedAfter;
    };
    // Only a win on the newest unlocked level counts, and 40 is the ceiling: 39/39 gives 40, while
    // 40/40 stays. Replaying 3 with 5 unlocked, or a selection of 6 beyond the unlocked 5, changes
    // nothing.
    const Case cases[] = {
        {3, 5, false, 5}, {5, 5, true, 6}, {39, 39, true, 40}, {40, 40, false, 40}, {6, 5, false, 5},
    };
    for (const Case& c : cases) {
        Prefs::SetInt(Keys::kSelectedLevel, c.selected);
        Prefs::SetInt(Keys::kUnlockedLevels, c.unlocked);
        EXPECT_EQ(ProgressRules::UnlockNextLevel(), c.unlocks) << c.selected << "/" << c.unlocked;
        EXPECT_EQ(Prefs::GetInt(Keys::kUnlockedLevels), c.unlockedAfter) << c.selected << "/" << c.unlocked;
        EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), c.selected);
    }
}

TEST_F(GameProgressRules, TheNextLevelButtonReplaysTheLastLevel) {
    // One step below the last level, so the first call moves to 40 and the second returns false
    // without going past it.
    Prefs::SetInt(Keys::kSelectedLevel, 39);
    EXPECT_TRUE(ProgressRules::AdvanceSelectedLevel());
    EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), 40);
    EXPECT_FALSE(ProgressRules::AdvanceSelectedLevel());
    EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), 40);
}

TEST_F(GameProgressRules, RewardedVideoCoinsByRewardName) {
    // The name is a key and its digits are not the amount: "100Coins" pays 1000, the same as
    // "1000Coins". Names that a function does not pay coins for give 0.
    EXPECT_EQ(ProgressRules::GameVideoCoins("100Coins"), 1000);
    EXPECT_EQ(ProgressRules::GameVideoCoins("1000Coins"), 1000);
    EXPECT_EQ(ProgressRules::GameVideoCoins("1500Coins"), 1500);
    EXPECT_EQ(ProgressRules::GameVideoCoins("AddLaser"), 0);
    EXPECT_EQ(ProgressRules::GameVideoCoins("500Coins"), 0) << "a coin-store reward";
    EXPECT_EQ(ProgressRules::StoreVideoCoins("500Coins"), 500);
    EXPECT_EQ(ProgressRules::StoreVideoCoins("5000Coins"), 5000);
    EXPECT_EQ(ProgressRules::StoreVideoCoins("100Diamonds"), 0);
}

}  // namespace
}  // namespace qv
