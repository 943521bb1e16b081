#pragma once
#include <string>

/// What the game says about each level: the heading typed on the level-selection
/// screen and the briefing typed when the level starts in the city.
namespace qv::MissionTexts {

/// Levels that have a heading and a briefing.
inline constexpr int kLevelCount = 40;

/// The heading of `level` (1-based); levels outside 1..kLevelCount get level 1's.
std::string Heading(int level);
/// The briefing of `level`: what is going on, then what wins it (every marked crate
/// broken, or `coinTarget` coins counted from fights).
std::string Briefing(int level, int coinTarget);

}  // namespace qv::MissionTexts
