#pragma once
#include <string_view>

/// Names by which screens ask for a rewarded video.
namespace qv::RewardNames {

// Watched in the game scenes
inline constexpr std::string_view k1500Coins = "1500Coins";
inline constexpr std::string_view k1000Coins = "1000Coins";
/// Pays 1000 coins, like "1000Coins".
inline constexpr std::string_view k100Coins = "100Coins";

// Watched in the city: each refills one power's charges
inline constexpr std::string_view kAddLaser = "AddLaser";
inline constexpr std::string_view kSuperKick = "SuperKick";
inline constexpr std::string_view kAddRock = "AddRock";
inline constexpr std::string_view kAddRoll = "AddRoll";

// Watched in the side-missions panel: each opens one side mission's lock
inline constexpr std::string_view kRobbery = "Robbery";
inline constexpr std::string_view kGangster = "Gangster";
inline constexpr std::string_view kPoliceChase = "PoliceChase";

// Watched in the coin store
inline constexpr std::string_view k500Coins = "500Coins";
inline constexpr std::string_view k3000Coins = "3000Coins";
inline constexpr std::string_view k5000Coins = "5000Coins";
inline constexpr std::string_view k100Diamonds = "100Diamonds";
inline constexpr std::string_view k1500Diamonds = "1500Diamonds";
/// Unlocks hero 3.
inline constexpr std::string_view kJoker = "Joker";

}  // namespace qv::RewardNames
