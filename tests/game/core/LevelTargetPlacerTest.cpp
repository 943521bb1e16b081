/*
 * Checks where a level's targets are placed in a planned city. The city comes from a fixed seed,
 * and the tests look at rules instead of exact coordinates: the number of targets, the length of
 * each leg, reachable ground, distance between targets and repeatable results. The last test adds
 * places to avoid and a probe that can refuse a spot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/core/LevelTargetPlacer.h"
#include "game/world/CityPlanner.h"

namespace qv {
namespace {

using Site = LevelTargetPlacer::Site;
using Spot = LevelTargetPlacer::Spot;

// Distance over the ground only. Height is left out, so a target on a roof is not counted as
// farther away than one at its foot.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class LevelTargetPlan : public ::testing::Test {
protected:
    // These three members depend on one another and are initialised in the order of declaration:
    // the settings feed the layout, and the layout gives the start. Reordering them would read a
    // member before it is built.
    CitySettings settings;
    CityLayout layout = CityPlanner::Plan(settings, 20260101u);
    Vector3 start = layout.spawnPoints.at(1);

    std::vector<Site> Plan(int level, std::uint32_t seed = 7u, const std::vector<Vector3>& keepClear = {},
                           const LevelTargetPlacer::ClearCheck& clear = {}) const {
        return LevelTargetPlacer::Place(layout, start, level, seed, keepClear, clear);
    }

    // The crate stands where the hero can get to: on a pavement strip, inside a park or
    // square, or on a roof no taller than the level allows, at that surface's height.
    ::testing::AssertionResult Reachable(const Site& site, int level) const {
        // Pavements, parks and building feet share this level, so a roof's height is this plus the
        // building's own height.
        const float ground = layout.roadLevel + layout.kerbHeight;
        const Vector3& p = site.position;
        if (site.spot == Spot::Roof) {
            for (const CityBuilding& b : layout.buildings) {
                // Both the outline and the height have to match, within a millimetre, so a crate
                // floating above a roof or sunk into it finds no building.
                if (b.rect.Contains(p.x, p.z) && std::abs(p.y - (ground + b.height)) < 1e-3f) {
                    if (b.height > LevelTargetPlacer::TallestRoofFor(level))
                        return ::testing::AssertionFailure() << "roof of " << b.height << " m";
                    return ::testing::AssertionSuccess();
                }
            }
            return ::testing::AssertionFailure() << "no roof at " << p.x << "," << p.z;
        }
        if (std::abs(p.y - ground) > 1e-3f) return ::testing::AssertionFailure() << "height " << p.y;
        for (const CityBlock& block : layout.blocks) {
            if (!block.rect.Contains(p.x, p.z)) continue;
            // Growing by a negative width shrinks the block by the pavement on each side. A point
            // inside the block but outside the shrunk rectangle is therefore on the pavement
            // strip: with a strip of 4 m, a point 3 m from the edge is on it and one 5 m in is
            // not.
            const bool onPavement = !block.rect.Grown(-layout.pavementWidth).Contains(p.x, p.z);
            if (site.spot == Spot::Pavement && onPavement) return ::testing::AssertionSuccess();
            if (site.spot == Spot::Open && !onPavement && block.kind != CityBlockKind::Buildings)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "wrong ground at " << p.x << "," << p.z;
        }
        return ::testing::AssertionFailure() << "on no block: " << p.x << "," << p.z;
    }
};

TEST_F(LevelTargetPlan, LevelsGrowInCountLegsAndRoofs) {
    struct Case {
        int level;
        int count;
    };
    // The counts fit 3 + (level - 1) / 3 in whole numbers: level 4 gives 4 and level 10 gives 6.
    // Levels below 1 count as the first, and 99 gets no more than level 40.
    const Case cases[] = {{-3, 3}, {1, 3}, {3, 3}, {4, 4}, {10, 6}, {40, 16}, {99, 16}};
    for (const Case& c : cases) EXPECT_EQ(LevelTargetPlacer::CountFor(c.level), c.count) << c.level;
    // Starts at 2 because each level is compared with the one before. The growth has to be strict,
    // so a limit that stays flat between two levels fails.
    for (int level = 2; level <= LevelTargetPlacer::kLevels; ++level) {
        EXPECT_GT(LevelTargetPlacer::ShortestLegFor(level), LevelTargetPlacer::ShortestLegFor(level - 1));
        EXPECT_GT(LevelTargetPlacer::LongestLegFor(level), LevelTargetPlacer::LongestLegFor(level - 1));
        EXPECT_GT(LevelTargetPlacer::TallestRoofFor(level), LevelTargetPlacer::TallestRoofFor(level - 1));
    }
}

TEST_F(LevelTargetPlan, EveryLevelIsARoundOfReachableSpotsALegApart) {
    for (int level : {1, 2, 7, 20, 40}) {
        const std::vector<Site> sites = Plan(level);
        ASSERT_EQ(static_cast<int>(sites.size()), LevelTargetPlacer::CountFor(level)) << "level " << level;
        // Legs are measured in visiting order, the first from the hero's start and each later one
        // from the target before it. Reordering the sites would change the legs and could break
        // their limits.
        Vector3 from = start;
        float walk = 0.0f;
        for (std::size_t i = 0; i < sites.size(); ++i) {
            EXPECT_TRUE(Reachable(sites[i], level)) << "level " << level << " target " << i;
            const float leg = Flat(from, sites[i].position);
            EXPECT_GE(leg, LevelTargetPlacer::ShortestLegFor(level) - 1e-3f) << "level " << level << " target " << i;
            EXPECT_LE(leg, LevelTargetPlacer::LongestLegFor(level) + 1e-3f) << "level " << level << " target " << i;
            // Compares with all earlier targets and not just the previous one, since a round may
            // lead back close to an old spot while its legs are long enough.
            for (std::size_t j = 0; j < i; ++j) EXPECT_GE(Flat(sites[i].position, sites[j].position), 40.0f);
            walk += leg;
            from = sites[i].position;
        }
        // Even the first level is a walk of several hundred metres, not a few steps.
        EXPECT_GE(walk, 450.0f) << "level " << level;
    }
}

TEST_F(LevelTargetPlan, SameLevelSameSpotsAnotherLevelOthers) {
    const std::vector<Site> first = Plan(5);
    const std::vector<Site> again = Plan(5);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Compared exactly, without tolerance: the same city, start, level and seed must give the
        // very same positions.
        EXPECT_EQ(first[i].position, again[i].position) << i;
        EXPECT_EQ(first[i].spot, again[i].spot) << i;
    }
    // One plan changes only the level and the other only the seed, so each of the two has to
    // influence the result by itself.
    for (const std::vector<Site>& other : {Plan(6), Plan(5, 8u)}) {
        ASSERT_FALSE(other.empty());
        EXPECT_GT(Flat(other.front().position, first.front().position), 1.0f);
    }
}

TEST_F(LevelTargetPlan, KeepsClearOfSetPiecesAndOfWhatTheProbeRefuses) {
    // Refuse every spot the free plan picked and keep the squares' middles clear.
    const std::vector<Site> free = Plan(9);
    // The mission sites are points to keep away from; each target must stay at least
    // kKeepClearRadius from them.
    std::vector<Vector3> keepClear = layout.missionSites;
    int probes = 0;
    // Refuses a foot position within a centimetre of a spot in the free plan, which forces the
    // placer to find others. The counter shows that the probe was really asked.
    const auto clear = [&](const Vector3& foot) {
        ++probes;
        for (const Site& s : free) {
            if (Flat(s.position, foot) < 0.01f) return false;
        }
        return true;
    };
    const std::vector<Site> sites = Plan(9, 7u, keepClear, clear);
    // Refusals must not cost targets: the placer has to find a substitute for each refused spot.
    ASSERT_EQ(sites.size(), free.size());
    EXPECT_GT(probes, 0);
    for (const Site& s : sites) {
        for (const Site& refused : free) EXPECT_GT(Flat(s.position, refused.position), 0.01f);
        for (const Vector3& p : keepClear) EXPECT_GE(Flat(s.position, p), LevelTargetPlacer::kKeepClearRadius);
    }
    // A city with nowhere to stand gives no targets rather than crates in the air.
    EXPECT_TRUE(Plan(3, 7u, {}, [](const Vector3&) { return false; }).empty());
}

}  // namespace
}  // namespace qv
