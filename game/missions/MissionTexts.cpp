/*
 * Turns a level number into display text from two fixed tables: one heading per level, and a
 * shorter list of situations that repeats through the levels, with the winning conditions added.
 * Both functions map the 1-based level to an index in the same way, so a level outside the range
 * gets level 1's text instead of reading past a table.
 */
#include "game/missions/MissionTexts.h"

#include <array>
#include <string_view>

#include "platform/ui/Format.h"

namespace qv::MissionTexts {
namespace {

// The array's size is kLevelCount: raising the count without adding headings leaves empty ones at
// the end, and more headings than levels do not compile.
constexpr std::array<std::string_view, kLevelCount> kHeadings = {
    "First Patrol",   "Corner Boys",    "Harbour Lights",  "Crate Run",       "Rooftop Watch",   "Market Trouble",
    "Night Shift",    "Dockside Brawl", "Broken Signals",  "Gang Summit",     "Iron Street",     "The Long Block",
    "Smoke on Fifth", "Bridge Toll",    "Silent Alarm",    "Red Square",      "Backstreet Deal", "Storm Front",
    "Old Town Heat",  "The Warehouse",  "Cold Trail",      "Neon Mile",       "Tunnel Vision",   "Plaza Standoff",
    "High Tide",      "Blackout",       "The Fixer",       "Concrete Jungle", "Last Call",       "Crossfire",
    "Ghost Quarter",  "Steel Rain",     "Kingpin's Reach", "Burning Bridges", "Zero Hour",       "Siege of Seventh",
    "Underworld",     "The Reckoning",  "Final Stand",     "City Guardian",
};

constexpr std::array<std::string_view, 10> kSituations = {
    "Street gangs have moved into the blocks round the square.",
    "A crew is running stolen goods through the harbour tonight.",
    "The shopkeepers on the main road are paying for protection again.",
    "Someone has been stacking contraband crates along the pavement.",
    "The police scanners have gone quiet downtown; the gangs know it.",
    "Two rival crews are fighting over the plaza and the city is caught between them.",
    "A tip from the docks says the gangs are arming up for a big night.",
    "The old town's alleys belong to whoever is strongest. Show them who that is.",
    "Word on the street is that the gang bosses are watching you now.",
    "The city is holding its breath. Every block you clear gives it back.",
};

}  // namespace

std::string Heading(int level) {
    const int index = level >= 1 && level <= kLevelCount ? level - 1 : 0;
    return std::string(kHeadings[static_cast<std::size_t>(index)]);
}

std::string Briefing(int level, int coinTarget) {
    const int index = level >= 1 && level <= kLevelCount ? level - 1 : 0;
    // Level 12 has index 11 and takes situation 1, the harbour line, as level 2 does. The
    // remainder uses the table's own size, so situations can be added or removed by changing the
    // array alone.
    std::string text(kSituations[static_cast<std::size_t>(index) % kSituations.size()]);
    text += " Break every marked crate, or beat gangs for " + Format::N0(coinTarget) + " coins.";
    return text;
}

}  // namespace qv::MissionTexts
