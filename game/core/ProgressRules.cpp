/*
 * Works out coin balances, item ownership and level progress directly against Prefs, holding no
 * state of its own. A price key carries both cost and ownership: SeedPrices writes it, IsLocked
 * reads it, and Buy zeroes it before handing over to ShowItem, which stores the choice. Coin sums
 * go through Saturate.
 */
#include "game/core/ProgressRules.h"

#include <cstdint>
#include <limits>

#include "game/core/ProgressKeys.h"
#include "game/core/RewardNames.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

// Callers widen to 64 bits before the arithmetic, so nothing overflows ahead of the clamp. A
// balance of 2147483000 plus 1000 gives 2147484000, which comes back as 2147483647.
int Saturate(std::int64_t value) {
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    return static_cast<int>(value < kMin ? kMin : (value > kMax ? kMax : value));
}

}  // namespace

std::string ProgressRules::PriceKey(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

void ProgressRules::SeedPrices(std::string_view seededFlag, std::string_view prefix, std::vector<int>& prices,
                               SeedFlagRepair repair) {
    // Must come before the test for 0: with ResetNegative a flag of -1 becomes 0 and the prices
    // are written, while with AsStored it goes straight to the read-back.
    if (repair == SeedFlagRepair::ResetNegative && Prefs::GetInt(seededFlag) < 0) Prefs::SetInt(seededFlag, 0);
    if (Prefs::GetInt(seededFlag) == 0) {
        for (std::size_t i = 0; i < prices.size(); ++i) {
            Prefs::SetInt(PriceKey(prefix, static_cast<int>(i)), prices[i]);
        }
        Prefs::SetInt(seededFlag, 1);
    }
    // With item 1 bought, defaults of {0, 500, 800} come back as {0, 0, 800}.
    for (std::size_t i = 0; i < prices.size(); ++i) prices[i] = Prefs::GetInt(PriceKey(prefix, static_cast<int>(i)));
}

bool ProgressRules::IsLocked(std::string_view prefix, int index, LockTest test) {
    const int price = Prefs::GetInt(PriceKey(prefix, index));
    // A stored -5 is locked under NonZero but owned under AboveZero.
    return test == LockTest::AboveZero ? price > 0 : price != 0;
}

bool ProgressRules::ShowItem(std::string_view prefix, int index, std::string_view choiceKey, LockTest test) {
    if (IsLocked(prefix, index, test)) return false;
    Prefs::SetInt(choiceKey, index);
    return true;
}

BuyResult ProgressRules::Buy(std::string_view prefix, int index, std::string_view choiceKey, LockTest test) {
    const std::string key = PriceKey(prefix, index);
    const int price = Prefs::GetInt(key);
    const int cash = Prefs::GetInt(ProgressKeys::kCash);
    // An exact match is enough: 500 coins buy an item priced 500 and leave 0.
    if (cash < price) {
        Log::Info("Don't have enough money!!!");
        return BuyResult::NotEnoughCoins;
    }
    // 64-bit so a damaged (negative) price cannot overflow the balance.
    Prefs::SetInt(ProgressKeys::kCash, Saturate(std::int64_t{cash} - price));
    // Zeroed before ShowItem, whose lock test would otherwise still see the old price and leave
    // the choice unchanged.
    Prefs::SetInt(key, 0);
    ShowItem(prefix, index, choiceKey, test);
    return BuyResult::Bought;
}

int ProgressRules::SaturatedSum(int a, int b) { return Saturate(std::int64_t{a} + b); }

int ProgressRules::SaturatedProduct(int a, int b) { return Saturate(std::int64_t{a} * b); }

int ProgressRules::AddCoins(int amount) {
    const int cash = SaturatedSum(Prefs::GetInt(ProgressKeys::kCash), amount);
    Prefs::SetInt(ProgressKeys::kCash, cash);
    return cash;
}

bool ProgressRules::UnlockNextLevel() {
    const int unlocked = Prefs::GetInt(ProgressKeys::kUnlockedLevels);
    // With 7 unlocked, winning level 7 stores 8, while replaying level 3 changes nothing.
    if (unlocked >= kLastLevel || Prefs::GetInt(ProgressKeys::kSelectedLevel) != unlocked) return false;
    Prefs::SetInt(ProgressKeys::kUnlockedLevels, unlocked + 1);
    return true;
}

bool ProgressRules::AdvanceSelectedLevel() {
    const int selected = Prefs::GetInt(ProgressKeys::kSelectedLevel);
    if (selected >= kLastLevel) return false;
    Prefs::SetInt(ProgressKeys::kSelectedLevel, selected + 1);
    return true;
}

int ProgressRules::GameVideoCoins(std::string_view rewardName) {
    if (rewardName == RewardNames::k1500Coins) return 1500;
    if (rewardName == RewardNames::k1000Coins || rewardName == RewardNames::k100Coins) return 1000;
    return 0;
}

// The caller picks the table for its scene: k3000Coins pays here but gives 0 from GameVideoCoins.
int ProgressRules::StoreVideoCoins(std::string_view rewardName) {
    if (rewardName == RewardNames::k500Coins) return 500;
    if (rewardName == RewardNames::k1500Coins) return 1500;
    if (rewardName == RewardNames::k3000Coins) return 3000;
    if (rewardName == RewardNames::k5000Coins) return 5000;
    return 0;
}

}  // namespace qv
