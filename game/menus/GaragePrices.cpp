/*
 * Wraps the shared price rules with handling for negative stored prices, whose meaning depends on
 * the lock test: unusable under NonZero, already owned otherwise.
 */
#include "game/menus/GaragePrices.h"

#include <string>

#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {

void GaragePrices::Load(std::string_view owner, std::string_view seededFlag, std::string_view prefix,
                        std::vector<int>& prices, SeedFlagRepair repair, LockTest test) {
    // Copied first because SeedPrices overwrites the list with the stored values.
    const std::vector<int> scenePrices = prices;
    ProgressRules::SeedPrices(seededFlag, prefix, prices, repair);
    // Under the other test a negative price marks an owned item and must survive.
    if (test != LockTest::NonZero) return;
    for (std::size_t n = 0; n < prices.size(); ++n) {
        if (prices[n] >= 0) continue;
        const std::string key = ProgressRules::PriceKey(prefix, static_cast<int>(n));
        Log::Warning(std::string(owner) + ": stored price \"" + key + "\" is " + std::to_string(prices[n]) +
                     ", which no one can pay; selling the item for its price of " + std::to_string(scenePrices[n]) +
                     " coins again");
        // List and store are corrected together: a stored -1 on an item priced 5000 becomes 5000
        // in both.
        prices[n] = scenePrices[n];
        Prefs::SetInt(key, prices[n]);
    }
}

BuyResult GaragePrices::Buy(std::string_view prefix, int index, std::string_view choiceKey, LockTest test) {
    // Handled before the purchase, as subtracting a negative price would add coins.
    if (Prefs::GetInt(ProgressRules::PriceKey(prefix, index)) < 0) {
        ProgressRules::ShowItem(prefix, index, choiceKey, test);
        return BuyResult::Bought;
    }
    return ProgressRules::Buy(prefix, index, choiceKey, test);
}

}  // namespace qv
