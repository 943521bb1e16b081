/*
 * Turns the city settings and a seed into a complete layout, as plain data without creating any
 * objects. It works in stages on one CityLayout: the junction and road grid comes first, blocks
 * fill the gaps between roads, buildings fill the blocks, then the harbour and the spawn points
 * are placed. Later stages read what earlier ones stored, so their order matters. The grid is
 * centred on the origin with the road surface at height 0, north is +z, and the harbour lies to
 * the south.
 */
#include "game/world/CityPlanner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/math/RandomStream.h"

namespace qv {
namespace {

// Matches the 3.5 m per floor of CityMaterials::kFacadeTile, so that walls rounded to whole floors
// end between rows of windows.
constexpr float kFloorHeight = 3.5f;
constexpr float kLotMin = 16.0f;
constexpr float kLotMax = 42.0f;
// Taken off each side of a lot, which leaves 3 m between the buildings of two neighbouring lots.
constexpr float kBuildingGap = 1.5f;
// Must equal the length of CityMaterials::WallTints, which the tint indexes.
constexpr int kTintCount = 8;

/// Splits `rect` into lots of kLotMin..kLotMax metres, cutting the longer side at a
/// random point each time.
void SplitLots(const CityRect& rect, float maxSide, RandomStream& rng, std::vector<CityRect>& out) {
    const bool cutX = rect.width() >= rect.depth();
    const float side = cutX ? rect.width() : rect.depth();
    // The longer side decides, so a finished lot fits within maxSide both ways. Below twice
    // kLotMin no cut could leave two lots of the minimum size.
    if (side <= maxSide || side < 2.0f * kLotMin) {
        out.push_back(rect);
        return;
    }
    // Keeps both parts at least kLotMin long and neither under 30%. A 50 m side gives 16 / 50 =
    // 0.32, so the cut falls between 16 and 34 m; a 60 m side uses 0.3 and cuts between 18 and 42
    // m. Since the side is at least 32 m here, `lo` never exceeds 0.5.
    const float lo = std::max(kLotMin / side, 0.3f);
    const float t = rng.Range(lo, 1.0f - lo);
    CityRect a = rect;
    CityRect b = rect;
    if (cutX) {
        a.maxX = b.minX = rect.minX + side * t;
    } else {
        a.maxZ = b.minZ = rect.minZ + side * t;
    }
    // Both halves draw from the same stream, so swapping these calls would change the city of a
    // given seed.
    SplitLots(a, maxSide, rng, out);
    SplitLots(b, maxSide, rng, out);
}

/// Picks `count` blocks that lie far apart (farthest-point sampling), avoiding the
/// outer ring so squares sit inside the city.
std::vector<int> SpreadBlocks(const CityLayout& layout, int blocksX, int blocksZ, int count, RandomStream& rng) {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(layout.blocks.size()); ++i) {
        const CityBlock& b = layout.blocks[static_cast<std::size_t>(i)];
        // A grid under three blocks in either direction has no inside, so there the outer blocks
        // qualify too.
        const bool inner = blocksX < 3 || blocksZ < 3 ||
                           (b.gridX > 0 && b.gridZ > 0 && b.gridX < blocksX - 1 && b.gridZ < blocksZ - 1);
        if (inner) candidates.push_back(i);
    }
    std::vector<int> chosen;
    if (candidates.empty()) return chosen;
    chosen.push_back(candidates[static_cast<std::size_t>(rng.Range(0, static_cast<int>(candidates.size())))]);
    // Stops early when the candidates run out, so fewer than `count` blocks may come back.
    while (static_cast<int>(chosen.size()) < count && chosen.size() < candidates.size()) {
        int best = -1;
        float bestDistance = -1.0f;
        for (int c : candidates) {
            if (std::find(chosen.begin(), chosen.end(), c) != chosen.end()) continue;
            float nearest = 1e30f;
            for (int k : chosen) {
                const Vector3 d = layout.blocks[static_cast<std::size_t>(c)].rect.center() -
                                  layout.blocks[static_cast<std::size_t>(k)].rect.center();
                // Squared distance is enough for comparing. For each candidate only the nearest
                // chosen block counts, and the candidate whose nearest one is farthest away wins
                // the round.
                nearest = std::min(nearest, d.x * d.x + d.z * d.z);
            }
            // A little noise so different seeds pick different squares.
            nearest *= rng.Range(0.85f, 1.0f);
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = c;
            }
        }
        if (best < 0) break;
        chosen.push_back(best);
    }
    return chosen;
}

// Junctions come first, because roads copy their end points from them and store themselves in
// them.
void PlanRoads(const CitySettings& s, CityLayout& layout) {
    const float pitch = s.pitch();
    // Half the grid's extent, negated: 4 blocks at a pitch of 100 m put the junctions at -200,
    // -100, 0, 100 and 200.
    const float x0 = -0.5f * pitch * static_cast<float>(s.blocksX);
    const float z0 = -0.5f * pitch * static_cast<float>(s.blocksZ);
    layout.junctionsX = s.blocksX + 1;
    layout.junctionsZ = s.blocksZ + 1;
    // Rows outside, columns inside: this has to match the index z * junctionsX + x that JunctionAt
    // computes.
    for (int z = 0; z < layout.junctionsZ; ++z) {
        for (int x = 0; x < layout.junctionsX; ++x) {
            CityJunction j;
            j.gridX = x;
            j.gridZ = z;
            j.position = {x0 + pitch * static_cast<float>(x), 0.0f, z0 + pitch * static_cast<float>(z)};
            layout.junctions.push_back(j);
        }
    }
    // Expects `to` to be the neighbour east or north of `from`. The road is entered at both ends
    // under opposite headings, and headings without a road, as on the city's edge, keep -1.
    auto link = [&](int from, int to, bool alongX) {
        CityRoad road;
        road.fromJunction = from;
        road.toJunction = to;
        road.alongX = alongX;
        road.start = layout.junctions[static_cast<std::size_t>(from)].position;
        road.end = layout.junctions[static_cast<std::size_t>(to)].position;
        const int index = static_cast<int>(layout.roads.size());
        layout.roads.push_back(road);
        auto& fromRoads = layout.junctions[static_cast<std::size_t>(from)].roads;
        auto& toRoads = layout.junctions[static_cast<std::size_t>(to)].roads;
        fromRoads[static_cast<std::size_t>(alongX ? CityHeading::East : CityHeading::North)] = index;
        toRoads[static_cast<std::size_t>(alongX ? CityHeading::West : CityHeading::South)] = index;
    };
    for (int z = 0; z < layout.junctionsZ; ++z) {
        for (int x = 0; x + 1 < layout.junctionsX; ++x)
            link(layout.JunctionAt(x, z), layout.JunctionAt(x + 1, z), true);
    }
    for (int x = 0; x < layout.junctionsX; ++x) {
        for (int z = 0; z + 1 < layout.junctionsZ; ++z)
            link(layout.JunctionAt(x, z), layout.JunctionAt(x, z + 1), false);
    }
    const float half = 0.5f * layout.roadWidth;
    // The grid is symmetric about the origin, so the far edges are the near ones negated. Half a
    // road is added because the outermost centre lines lie on the grid's edge.
    layout.bounds = {x0 - half, z0 - half, -x0 + half, -z0 + half};
}

void PlanBlocks(const CitySettings& s, CityLayout& layout, RandomStream& rng) {
    const float half = 0.5f * layout.roadWidth;
    for (int z = 0; z < s.blocksZ; ++z) {
        for (int x = 0; x < s.blocksX; ++x) {
            const Vector3 sw = layout.junctions[static_cast<std::size_t>(layout.JunctionAt(x, z))].position;
            CityBlock b;
            b.gridX = x;
            b.gridZ = z;
            // Starts at the kerb of the roads to the west and south. The block meets the opposite
            // kerbs exactly when the pitch equals blockSize plus roadWidth.
            b.rect = {sw.x + half, sw.z + half, sw.x + half + s.blockSize, sw.z + half + s.blockSize};
            layout.blocks.push_back(b);
        }
    }
    // Squares are chosen before parks, which then take only blocks still marked for buildings.
    for (int index : SpreadBlocks(layout, s.blocksX, s.blocksZ, s.plazaCount, rng)) {
        layout.blocks[static_cast<std::size_t>(index)].kind = CityBlockKind::Plaza;
        layout.missionSites.push_back(layout.blocks[static_cast<std::size_t>(index)].rect.center(layout.kerbHeight));
    }
    // A share of all blocks, squares included: 0.1 of 48 blocks is 4.8, rounded to 5 parks.
    const int parks = static_cast<int>(std::lround(s.parkShare * static_cast<float>(layout.blocks.size())));
    // Random picks may hit blocks already taken. The limit on tries ends the loop when too few
    // free blocks are left, with fewer parks as the result.
    for (int placed = 0, tries = 0; placed < parks && tries < 1000; ++tries) {
        CityBlock& b = layout.blocks[static_cast<std::size_t>(rng.Range(0, static_cast<int>(layout.blocks.size())))];
        if (b.kind != CityBlockKind::Buildings) continue;
        b.kind = CityBlockKind::Park;
        ++placed;
    }
}

void PlanBuildings(const CitySettings& s, CityLayout& layout, RandomStream& rng) {
    // Downtown sits near the middle, a little off centre so each seed has its own skyline.
    const float spread = 0.15f * layout.bounds.width();
    const float downtownX = rng.Range(-spread, spread);
    // Never south of the middle, so the tallest part does not drift towards the harbour.
    const float downtownZ = rng.Range(0.0f, spread);
    // The distance at which centrality falls to 0. The bounds still cover only the road grid here,
    // since PlanHarbour adds the promenade later.
    const float reach = 0.6f * std::max(layout.bounds.width(), layout.bounds.depth());
    for (int i = 0; i < static_cast<int>(layout.blocks.size()); ++i) {
        const CityBlock& block = layout.blocks[static_cast<std::size_t>(i)];
        if (block.kind != CityBlockKind::Buildings) continue;
        const Vector3 c = block.rect.center();
        const float distance = std::hypot(c.x - downtownX, c.z - downtownZ);
        // 1 at the heart of downtown, 0 at `reach` and beyond: 120 m away with a reach of 300 m
        // gives 0.6.
        const float centrality = Mathf::Clamp01(1.0f - distance / reach);
        std::vector<CityRect> lots;
        // The pavement ring is taken off first. Close to downtown lots may grow to 42 * 1.2 = 50.4
        // m, giving the towers broader footprints.
        SplitLots(block.rect.Grown(-s.pavementWidth), centrality > 0.6f ? kLotMax * 1.2f : kLotMax, rng, lots);
        for (const CityRect& lot : lots) {
            // Now and then a lot stays open: a yard or a car park between buildings.
            if (rng.Value() < 0.06f) continue;
            CityBuilding b;
            b.rect = lot.Grown(-kBuildingGap);
            // A lot cut to the 16 m minimum still leaves 13 m, so this drops lots from blocks that
            // were too narrow to begin with.
            if (b.rect.width() < 8.0f || b.rect.depth() < 8.0f) continue;
            // Squaring keeps tall buildings close to the centre: with heights of 10 to 100 m,
            // centrality 0.5 allows 10 + 90 * 0.25 = 32.5 m, not 55 m.
            const float peak =
                s.minBuildingHeight + (s.maxBuildingHeight - s.minBuildingHeight) * centrality * centrality;
            float height = rng.Range(s.minBuildingHeight, std::max(s.minBuildingHeight, peak));
            // A few buildings stand out above their neighbours, up to 12 in 100 at the very centre
            // and none at the edge.
            if (rng.Value() < 0.12f * centrality) height = std::min(s.maxBuildingHeight, height * 1.4f);
            // Whole floors: 32 m is 9.14 floors, rounded to 9, so 31.5 m. If rounding falls below
            // the minimum, the minimum is used as it is.
            b.height = std::max(s.minBuildingHeight, std::round(height / kFloorHeight) * kFloorHeight);
            b.block = i;
            const float glassChance = b.height > 45.0f ? 0.65f : 0.08f;
            const float pick = rng.Value();
            // One draw split into three bands. Above 45 m: glass below 0.65, brick below 0.65 +
            // 0.35 * 0.45 = 0.81, concrete above. Lower buildings: 8% glass, about 41% brick and
            // 51% concrete.
            b.style = pick < glassChance                                  ? CityBuildingStyle::Glass
                      : pick < glassChance + (1.0f - glassChance) * 0.45f ? CityBuildingStyle::Brick
                                                                          : CityBuildingStyle::Concrete;
            b.tint = rng.Range(0, kTintCount);
            layout.buildings.push_back(b);
        }
    }
}

void PlanHarbour(const CitySettings& s, CityLayout& layout, RandomStream& rng) {
    // Measured from the southern edge of the roads, so it must be read before bounds.minZ is moved
    // out to the quay below.
    layout.harbourLineZ = layout.bounds.minZ - s.promenadeDepth;
    layout.harbourMinX = layout.bounds.minX;
    layout.harbourMaxX = layout.bounds.maxX;
    layout.bounds.minZ = layout.harbourLineZ;
    const float side = 0.3f * layout.bounds.width();
    layout.islandRadius = s.islandRadius;
    // islandOffshore runs from the quay edge to the island's centre, so the open water between
    // them is narrower by about the island's radius.
    layout.islandCenter = {rng.Range(-side, side), 0.0f, layout.harbourLineZ - s.islandOffshore};
    // The landing pad faces the city, on the island's high ground.
    layout.islandSpawn = layout.islandCenter + Vector3{0.0f, 1.8f, 0.35f * s.islandRadius};
}

/// Street-level points on the pavements: one on the promenade, then the middle of a
/// block side each, going round the blocks in a seeded order so they spread out.
void PlanSpawnPoints(const CitySettings& s, CityLayout& layout, RandomStream& rng) {
    // Halfway between the quay edge and the southern kerb. bounds.minZ already lies at the quay by
    // now, so the kerb is worked out from the first junction: z = -200 with 16 m roads gives -208,
    // and a quay at -228 puts the point at -218.
    const float promenadeZ =
        0.5f * (layout.harbourLineZ + layout.junctions.front().position.z - 0.5f * layout.roadWidth);
    layout.spawnPoints.push_back({0.0f, layout.kerbHeight, promenadeZ});
    std::vector<int> order(layout.blocks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // A Fisher-Yates shuffle: each step swaps the last open slot with a random one up to and
    // including itself.
    for (std::size_t i = order.size(); i > 1; --i) {
        std::swap(order[i - 1], order[static_cast<std::size_t>(rng.Range(0, static_cast<int>(i)))]);
    }
    const float inset = 0.5f * s.pavementWidth;
    // Each pass gives a block at most one point, so all blocks get a first point before a second.
    // Four passes use up the four sides, which limits the total to 4 per block plus the promenade.
    for (int side = 0; static_cast<int>(layout.spawnPoints.size()) < s.spawnPointCount && side < 4; ++side) {
        for (int index : order) {
            if (static_cast<int>(layout.spawnPoints.size()) >= s.spawnPointCount) break;
            const CityRect r = layout.blocks[static_cast<std::size_t>(index)].rect;
            // Adding the block index makes neighbours in a row use different sides, and adding the
            // pass keeps a block from repeating one: block 6 takes south, west, north, then east.
            const int face = (side + index) % 4;
            const Vector3 c = r.center(layout.kerbHeight);
            const Vector3 points[4] = {{c.x, c.y, r.maxZ - inset},
                                       {r.maxX - inset, c.y, c.z},
                                       {c.x, c.y, r.minZ + inset},
                                       {r.minX + inset, c.y, c.z}};
            layout.spawnPoints.push_back(points[face]);
        }
    }
}

}  // namespace

// The sizes are copied into the layout first because the stages read roadWidth and kerbHeight from
// there.
CityLayout CityPlanner::Plan(const CitySettings& settings, std::uint32_t seed) {
    CityLayout layout;
    layout.seed = seed;
    layout.laneWidth = settings.laneWidth;
    layout.lanesPerDirection = settings.lanesPerDirection;
    layout.roadWidth = settings.roadWidth();
    layout.kerbHeight = settings.kerbHeight;
    layout.pavementWidth = settings.pavementWidth;
    // Each part draws from its own stream, so changing how one is planned leaves the others as they were.
    RandomStream blocksRng(seed ^ 0x9e3779b9u);
    RandomStream buildingsRng(seed ^ 0x85ebca6bu);
    RandomStream harbourRng(seed ^ 0xc2b2ae35u);
    RandomStream spawnRng(seed ^ 0x27d4eb2fu);
    PlanRoads(settings, layout);
    PlanBlocks(settings, layout, blocksRng);
    // Has to run before PlanHarbour, which enlarges the bounds that the building heights are
    // measured against; PlanSpawnPoints in turn needs the harbour line.
    PlanBuildings(settings, layout, buildingsRng);
    PlanHarbour(settings, layout, harbourRng);
    PlanSpawnPoints(settings, layout, spawnRng);
    return layout;
}

}  // namespace qv
