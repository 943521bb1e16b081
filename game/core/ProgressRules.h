#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// What a seeding flag below 0 means to the screen that seeds its prices.
enum class SeedFlagRepair {
    /// Taken as it reads (the hero screen): a negative flag counts as seeded.
    AsStored,
    /// Written back to 0 first (car, gear and weapon screens), so the prices are seeded.
    ResetNegative,
};

/// How a screen decides from a stored price that an item is still locked.
enum class LockTest {
    /// Any price but 0 (heroes, cars, skins, weapons).
    NonZero,
    /// Prices above 0 only (masks and bands).
    AboveZero,
};

enum class BuyResult { Bought, NotEnoughCoins };

/// The store side of coins, garage prices and level progress, shared by every
/// screen that touches those keys. Garage items are priced under prefix + index
/// ("costhero12"): the price while locked, 0 once owned. Screens show their own
/// labels and pop-ups from what these return.
class ProgressRules {
public:
    /// Levels above this are never unlocked or selected by play.
    static constexpr int kLastLevel = 40;

    /// PriceKey("costhero", 12) is "costhero12": plain decimal digits, no padding.
    static std::string PriceKey(std::string_view prefix, int index);

    /// When a selection screen starts: writes `prices` under the family the first
    /// time (guarded by `seededFlag`), then reads every stored price back into
    /// `prices`, so owned items read 0. Until a screen has seeded its family once,
    /// every item of it reads 0 and counts as owned.
    static void SeedPrices(std::string_view seededFlag, std::string_view prefix, std::vector<int>& prices,
                           SeedFlagRepair repair);

    static bool IsLocked(std::string_view prefix, int index, LockTest test = LockTest::NonZero);
    /// Showing item `index`: an owned item becomes the choice under `choiceKey`;
    /// a locked one leaves the choice alone. True when the item is owned.
    static bool ShowItem(std::string_view prefix, int index, std::string_view choiceKey,
                         LockTest test = LockTest::NonZero);
    /// Buying item `index` at its stored price. Short of coins nothing changes and
    /// "Don't have enough money!!!" is logged; otherwise the price leaves "Cash", the
    /// item is owned and, shown again, becomes the choice.
    static BuyResult Buy(std::string_view prefix, int index, std::string_view choiceKey,
                         LockTest test = LockTest::NonZero);

    /// Adds `amount` to "Cash" and returns the new balance. The balance stops at the
    /// limits of a 32-bit integer instead of wrapping round to a negative number.
    static int AddCoins(int amount);
    /// Coin arithmetic for every count of coins (mission payouts, a level's tally):
    /// the result stops at the limits of a 32-bit integer as the balance does.
    static int SaturatedSum(int a, int b);
    static int SaturatedProduct(int a, int b);

    /// After a won level: when "selectedlevel" equals "unlockedlevels" and fewer than
    /// kLastLevel are unlocked, one more level is unlocked. True when it was.
    static bool UnlockNextLevel();
    /// The next-level button: "selectedlevel" moves on by one below kLastLevel; the
    /// last level is replayed. True when it moved.
    static bool AdvanceSelectedLevel();

    /// Coins a rewarded video pays in the game scenes; 0 for rewards that are not coins.
    static int GameVideoCoins(std::string_view rewardName);
    /// Coins a rewarded video pays in the coin store; 0 for rewards that are not coins.
    static int StoreVideoCoins(std::string_view rewardName);
};

}  // namespace qv
