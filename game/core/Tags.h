#pragma once
#include <string_view>

/// Every object tag the game's logic tests or sets. Components spell tags through
/// these names so that a typo fails to compile instead of matching nothing.
namespace qv::Tags {

/// The hero's root (and the flying hero's).
inline constexpr std::string_view kPlayer = "Player";
/// Every car and bike, parked, in traffic or driven.
inline constexpr std::string_view kVehicle = "Vehicle";
/// Every pedestrian.
inline constexpr std::string_view kHuman = "Human";

}  // namespace qv::Tags
