/*
 * Checks the city plan as plain data, without building a scene. The fixture plans a default city
 * with seed 42 for each test, and the tests walk its junctions, roads, blocks, buildings and spawn
 * points to see that they agree with each other and with the settings. The last test changes one
 * setting at a time and expects it to be reported as a problem.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/world/CityPlanner.h"

namespace qv {
namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a.maxX =
// 10 and b.minX = 10, 10 < 10 is false. Buildings may therefore stand wall to wall.
bool Overlap(const CityRect& a, const CityRect& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minZ < b.maxZ && b.minZ < a.maxZ;
}

class WorldCityPlanner : public ::testing::Test {
protected:
    // Must stay declared before `layout`, whose initializer reads it; members are initialized in
    // the order they are declared.
    CitySettings settings;
    CityLayout layout = CityPlanner::Plan(settings, 42);
};

TEST_F(WorldCityPlanner, RoadGraphLinksNeighbouringJunctions) {
    // A grid has one more line of junctions than blocks each way. For 3 x 3 blocks that is 16
    // junctions, with 3 x 4 roads along x and 3 x 4 along z, 24 in all.
    ASSERT_EQ(layout.junctions.size(), static_cast<std::size_t>((settings.blocksX + 1) * (settings.blocksZ + 1)));
    ASSERT_EQ(layout.roads.size(), static_cast<std::size_t>((settings.blocksX) * (settings.blocksZ + 1) +
                                                            (settings.blocksZ) * (settings.blocksX + 1)));
    for (std::size_t i = 0; i < layout.roads.size(); ++i) {
        const CityRoad& r = layout.roads[i];
        const CityJunction& from = layout.junctions[static_cast<std::size_t>(r.fromJunction)];
        const CityJunction& to = layout.junctions[static_cast<std::size_t>(r.toJunction)];
        // A road is recorded at both its ends. One along x sits in the east slot of the junction
        // it leaves and the west slot of the one it reaches; one along z uses north and south.
        EXPECT_EQ(from.roads[static_cast<std::size_t>(r.alongX ? CityHeading::East : CityHeading::North)],
                  static_cast<int>(i));
        EXPECT_EQ(to.roads[static_cast<std::size_t>(r.alongX ? CityHeading::West : CityHeading::South)],
                  static_cast<int>(i));
        EXPECT_NEAR(Vector3::Distance(r.start, r.end), settings.pitch(), 1e-3f);
    }
    // Corners meet two roads, edges three, the inside four.
    EXPECT_EQ(layout.junctions[static_cast<std::size_t>(layout.JunctionAt(0, 0))].wayCount(), 2);
    EXPECT_EQ(layout.junctions[static_cast<std::size_t>(layout.JunctionAt(1, 0))].wayCount(), 3);
    EXPECT_EQ(layout.junctions[static_cast<std::size_t>(layout.JunctionAt(1, 1))].wayCount(), 4);
    // Valid columns run from 0 to blocksX, so this is the first one outside the grid.
    EXPECT_EQ(layout.JunctionAt(settings.blocksX + 1, 0), -1);
}

TEST_F(WorldCityPlanner, BuildingsStandInsideTheirBlocksWithoutOverlapping) {
    ASSERT_GT(layout.buildings.size(), 300u);
    float tallest = 0.0f;
    for (std::size_t i = 0; i < layout.buildings.size(); ++i) {
        const CityBuilding& b = layout.buildings[i];
        const CityBlock& block = layout.blocks[static_cast<std::size_t>(b.block)];
        EXPECT_EQ(block.kind, CityBlockKind::Buildings);
        // Growing by a negative amount shrinks the block on each side, leaving the pavement ring
        // that buildings must keep clear of.
        const CityRect inner = block.rect.Grown(-settings.pavementWidth);
        // Two opposite corners are enough, because both rectangles lie along the axes.
        EXPECT_TRUE(inner.Contains(b.rect.minX, b.rect.minZ) && inner.Contains(b.rect.maxX, b.rect.maxZ)) << i;
        EXPECT_GE(b.height, settings.minBuildingHeight);
        EXPECT_LE(b.height, settings.maxBuildingHeight);
        tallest = std::max(tallest, b.height);
        // Starting at i + 1 tests each pair once and never a building against itself.
        for (std::size_t k = i + 1; k < layout.buildings.size(); ++k) {
            EXPECT_FALSE(Overlap(b.rect, layout.buildings[k].rect)) << i << " and " << k;
        }
    }
    EXPECT_GT(tallest, 4.0f * settings.minBuildingHeight) << "the city needs a skyline";
}

TEST_F(WorldCityPlanner, SpawnPointsAndSitesAreOpenStreetLevelGround) {
    ASSERT_EQ(layout.spawnPoints.size(), static_cast<std::size_t>(settings.spawnPointCount));
    for (const Vector3& p : layout.spawnPoints) {
        EXPECT_FLOAT_EQ(p.y, settings.kerbHeight);
        EXPECT_TRUE(layout.bounds.Contains(p.x, p.z));
        // The land lies on the side of the harbour line where z is greater; the island and open
        // water are on the other.
        EXPECT_GT(p.z, layout.harbourLineZ);
        // Half a unit of margin around each building, so a spawn point may not touch a wall
        // either.
        for (const CityBuilding& b : layout.buildings) EXPECT_FALSE(b.rect.Grown(0.5f).Contains(p.x, p.z));
    }
    ASSERT_EQ(layout.missionSites.size(), static_cast<std::size_t>(settings.plazaCount));
    for (const Vector3& site : layout.missionSites) {
        const CityBlock* block = nullptr;
        // Keeps the block that contains the site, or stays null when the site lies in none, which
        // the next line catches.
        for (const CityBlock& b : layout.blocks) block = b.rect.Contains(site.x, site.z) ? &b : block;
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->kind, CityBlockKind::Plaza);
    }
}

TEST_F(WorldCityPlanner, IslandLiesOffshoreInOpenWater) {
    // The island's centre has the lower z, so adding the radius gives its edge nearest the shore.
    // What remains up to the harbour line is open water.
    const float gap = layout.harbourLineZ - (layout.islandCenter.z + layout.islandRadius);
    EXPECT_GE(gap, 40.0f);
    EXPECT_LT(layout.islandCenter.z, layout.harbourLineZ);
    // Measured on the ground plane, so the height of the landing spot does not count.
    EXPECT_LT(std::hypot(layout.islandSpawn.x - layout.islandCenter.x, layout.islandSpawn.z - layout.islandCenter.z),
              layout.islandRadius);
    EXPECT_GT(layout.islandSpawn.y, layout.waterLevel);
}

TEST_F(WorldCityPlanner, SameSeedSamePlanOtherSeedAnother) {
    const CityLayout again = CityPlanner::Plan(settings, 42);
    const CityLayout other = CityPlanner::Plan(settings, 43);
    // Has to stop the test on a mismatch, since the loop indexes both lists by the same i.
    ASSERT_EQ(again.buildings.size(), layout.buildings.size());
    for (std::size_t i = 0; i < layout.buildings.size(); ++i) {
        EXPECT_EQ(again.buildings[i].rect.minX, layout.buildings[i].rect.minX);
        EXPECT_EQ(again.buildings[i].height, layout.buildings[i].height);
    }
    // A different number of buildings already settles it, and the loop is then skipped. Heights
    // are compared only when the counts are equal, so the index fits both lists.
    bool differs = other.buildings.size() != layout.buildings.size();
    for (std::size_t i = 0; !differs && i < layout.buildings.size(); ++i) {
        differs = other.buildings[i].height != layout.buildings[i].height;
    }
    EXPECT_TRUE(differs);
}

TEST(WorldCitySettings, RefusesSettingsThatCannotMakeACity) {
    const struct {
        const char* what;
        void (*change)(CitySettings&);
    } cases[] = {
        {"no blocks", [](CitySettings& s) { s.blocksX = 0; }},
        {"tiny blocks", [](CitySettings& s) { s.blockSize = 10.0f; }},
        {"no lanes", [](CitySettings& s) { s.lanesPerDirection = 0; }},
        {"NaN lane", [](CitySettings& s) { s.laneWidth = std::nanf(""); }},
        {"heights upside down", [](CitySettings& s) { s.maxBuildingHeight = s.minBuildingHeight - 1.0f; }},
        {"island on the quay", [](CitySettings& s) { s.islandOffshore = s.islandRadius; }},
        {"too few spawn points", [](CitySettings& s) { s.spawnPointCount = 11; }},
        {"no squares", [](CitySettings& s) { s.plazaCount = 0; }},
    };
    EXPECT_EQ(CitySettings{}.Problem(), "");
    for (const auto& c : cases) {
        // Each case starts from fresh defaults, so its one change is the only thing that can be
        // refused.
        CitySettings s;
        c.change(s);
        EXPECT_NE(s.Problem(), "") << c.what;
    }
}

}  // namespace
}  // namespace qv
