#pragma once
#include <string_view>

/// Every key the game keeps in the progress store (Prefs). Components read and
/// write the store directly; they spell the keys through these names so that a
/// typo fails to compile instead of reading a silent 0.
///
/// Integers unless marked as strings. A key that was never written reads 0 (or "").
namespace qv::ProgressKeys {

// Currency
/// The player's coins.
inline constexpr std::string_view kCash = "Cash";
/// The player's gems; shown, never spent.
inline constexpr std::string_view kDiamond = "Diamond";
/// Highest coin-store video button that can be pressed (0-based, inclusive).
inline constexpr std::string_view kUnlockedVideoBtns = "UnlockedVideoBtns";

// Chosen hero, gear, car and weapon (0-based indices into the screen's lists)
inline constexpr std::string_view kHero = "Hero";
/// Skin of hero 0.
inline constexpr std::string_view kGun = "Gun";
/// Mask of hero 0.
inline constexpr std::string_view kHeads = "heads";
/// Band of hero 0.
inline constexpr std::string_view kBands = "bands";
/// Car the summon-car power brings.
inline constexpr std::string_view kCarz = "Carz";
/// The hero's gun.
inline constexpr std::string_view kGunz = "Gunz";

// Price families: prefix + item index ("costhero12"); the price while locked, 0 once owned.
inline constexpr std::string_view kCostHero = "costhero";
inline constexpr std::string_view kCostCarz = "costcarz";
inline constexpr std::string_view kCostGun = "costgun";
inline constexpr std::string_view kCostHelmet = "costhelmet";
inline constexpr std::string_view kCostBand = "costband";
inline constexpr std::string_view kCostGunz = "costgunz";

// Car paint: prefix + car index ("carbody2"); strings "#RRGGBBAA", absent for the factory paint.
inline constexpr std::string_view kCarBody = "carbody";
inline constexpr std::string_view kCarRims = "carrims";

// Seeding flags: 1 once the family's prices have been written.
inline constexpr std::string_view kFirstTimeHero = "firsttimeH";
inline constexpr std::string_view kFirstTimeCar = "firsttimezcar";
/// Skin, mask and band prices.
inline constexpr std::string_view kFirstTimeGear = "firsttime";
/// Weapon prices.
inline constexpr std::string_view kFirstTimeWeapon = "firsttimez";

// Level progress (1-based level numbers)
/// Highest level that may be played.
inline constexpr std::string_view kUnlockedLevels = "unlockedlevels";
/// The level being played.
inline constexpr std::string_view kSelectedLevel = "selectedlevel";

// Tutorial and first-play flags
/// 1 once the wrestling intro has been won; until then every gameplay start runs it.
inline constexpr std::string_view kFirstPlayWrestling = "First_Play_Wrestling";
/// 1 once the bomb blast mission has been started.
inline constexpr std::string_view kFirstPlayM1 = "First_Play_M1";
/// 1 once the kill civilians mission has been started.
inline constexpr std::string_view kFirstPlayM3 = "First_Play_M3";

// Ability charges (uses left; refilled to 2 when the ability bar starts at 0 or below)
inline constexpr std::string_view kLaser = "Laser";
inline constexpr std::string_view kSuperKick = "Super_Kick";
inline constexpr std::string_view kRocks = "Rocks";
inline constexpr std::string_view kRolls = "Rolls";

// Side-mission launch flags: 1 when the gameplay scene was opened for that side mission.
inline constexpr std::string_view kRobbery = "Robbery";
inline constexpr std::string_view kGangsterChase = "Gangster_Chase";
inline constexpr std::string_view kPoliceChase = "Police_Chase";

// Daily reward
/// 1 once the daily-reward keys have been initialised.
inline constexpr std::string_view kFirstDay = "FirstDay";
/// Daily rewards claimed so far.
inline constexpr std::string_view kDay = "Day";
/// String: local time of the last claim in 100-nanosecond ticks since 1 January of year 1.
inline constexpr std::string_view kLastRewarded = "LastRewarded";

// Advert consent
/// 1 when the player has accepted advert consent.
inline constexpr std::string_view kConsentAd = "ConsentAd";

// Game identifier
/// String: the configured game identifier.
inline constexpr std::string_view kGameId = "GameId";

}  // namespace qv::ProgressKeys
