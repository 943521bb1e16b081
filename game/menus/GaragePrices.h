#pragma once
#include <string_view>
#include <vector>

#include "game/core/ProgressRules.h"

namespace qv {

/// The garage screens' side of the price keys, over ProgressRules: seeding with a
/// check of what comes back from the store, and buying that never pays the player.
class GaragePrices {
public:
    /// Seeds and reloads `prices` (ProgressRules::SeedPrices). A stored price below 0
    /// where that reads as locked (`test` NonZero) is no price anyone could pay: it is
    /// logged as a warning naming `owner` and replaced, in the store too, by the item's
    /// scene price, so the item is sold for what the scene asks.
    static void Load(std::string_view owner, std::string_view seededFlag, std::string_view prefix,
                     std::vector<int>& prices, SeedFlagRepair repair, LockTest test);

    /// Buys item `index` (ProgressRules::Buy). An item whose stored price is below 0
    /// (owned, for the families that test above 0) costs nothing: the coins stay as they
    /// are and the item is shown again, which makes it the choice.
    static BuyResult Buy(std::string_view prefix, int index, std::string_view choiceKey, LockTest test);
};

}  // namespace qv
