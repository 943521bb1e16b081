#include "game/core/LevelTargetPlacer.h"

#include <algorithm>
#include <cmath>

#include "platform/math/RandomStream.h"
#include "platform/physics/Physics.h"

namespace qv {
namespace {

/// Candidates tried for one target before the best of them is taken.
constexpr int kTries = 300;
/// Metres a crate keeps from a building's or a square's edge, and from a block's corner.
constexpr float kRoofMargin = 3.0f;
constexpr float kSquareMargin = 10.0f;
constexpr float kCornerMargin = 12.0f;
/// Metres any two targets keep apart.
constexpr float kTargetSpacing = 40.0f;

int Clamped(int level) { return std::clamp(level, 1, LevelTargetPlacer::kLevels); }

float FlatDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

struct Candidate {
    LevelTargetPlacer::Site site;
    bool ok = false;
};

// A point along the middle of one of the block's four pavement strips, away from the corners.
Candidate OnPavement(const CityLayout& layout, RandomStream& random) {
    Candidate c;
    if (layout.blocks.empty()) return c;
    const CityBlock& block =
        layout.blocks[static_cast<std::size_t>(random.Range(0, static_cast<int>(layout.blocks.size())))];
    const CityRect& r = block.rect;
    const float inset = 0.5f * layout.pavementWidth;
    const int side = random.Range(0, 4);
    const bool alongX = side < 2;
    const float lo = (alongX ? r.minX : r.minZ) + kCornerMargin;
    const float hi = (alongX ? r.maxX : r.maxZ) - kCornerMargin;
    if (hi <= lo) return c;
    const float t = random.Range(lo, hi);
    const float y = layout.roadLevel + layout.kerbHeight;
    switch (side) {
        case 0: c.site.position = {t, y, r.minZ + inset}; break;
        case 1: c.site.position = {t, y, r.maxZ - inset}; break;
        case 2: c.site.position = {r.minX + inset, y, t}; break;
        default: c.site.position = {r.maxX - inset, y, t}; break;
    }
    c.site.spot = LevelTargetPlacer::Spot::Pavement;
    c.ok = true;
    return c;
}

// Somewhere in a park, inside its pavement; the squares only when the city has no park
// (their middles hold the missions' markers, the fight rings and the helicopter).
Candidate OnOpenGround(const CityLayout& layout, RandomStream& random) {
    Candidate c;
    std::vector<const CityBlock*> open;
    for (const CityBlock& block : layout.blocks) {
        if (block.kind == CityBlockKind::Park) open.push_back(&block);
    }
    if (open.empty()) {
        for (const CityBlock& block : layout.blocks) {
            if (block.kind == CityBlockKind::Plaza) open.push_back(&block);
        }
    }
    if (open.empty()) return c;
    const CityRect r = open[static_cast<std::size_t>(random.Range(0, static_cast<int>(open.size())))]->rect.Grown(
        -(layout.pavementWidth + kSquareMargin));
    if (r.width() <= 0.0f || r.depth() <= 0.0f) return c;
    c.site.position = {random.Range(r.minX, r.maxX), layout.roadLevel + layout.kerbHeight,
                       random.Range(r.minZ, r.maxZ)};
    c.site.spot = LevelTargetPlacer::Spot::Open;
    c.ok = true;
    return c;
}

// On the roof of a building no taller than the level allows.
Candidate OnRoof(const CityLayout& layout, RandomStream& random, float tallest) {
    Candidate c;
    if (layout.buildings.empty()) return c;
    const CityBuilding& building =
        layout.buildings[static_cast<std::size_t>(random.Range(0, static_cast<int>(layout.buildings.size())))];
    if (building.height > tallest) return c;
    const CityRect r = building.rect.Grown(-kRoofMargin);
    if (r.width() <= 0.0f || r.depth() <= 0.0f) return c;
    c.site.position = {random.Range(r.minX, r.maxX), layout.roadLevel + layout.kerbHeight + building.height,
                       random.Range(r.minZ, r.maxZ)};
    c.site.spot = LevelTargetPlacer::Spot::Roof;
    c.ok = true;
    return c;
}

}  // namespace

int LevelTargetPlacer::CountFor(int level) { return 3 + (Clamped(level) - 1) / 3; }

float LevelTargetPlacer::ShortestLegFor(int level) { return 150.0f + 8.0f * static_cast<float>(Clamped(level) - 1); }

float LevelTargetPlacer::LongestLegFor(int level) { return 260.0f + 12.0f * static_cast<float>(Clamped(level) - 1); }

float LevelTargetPlacer::TallestRoofFor(int level) { return 20.0f + 6.0f * static_cast<float>(Clamped(level) - 1); }

std::vector<LevelTargetPlacer::Site> LevelTargetPlacer::Place(const CityLayout& layout, const Vector3& start, int level,
                                                              std::uint32_t seed, const std::vector<Vector3>& keepClear,
                                                              const ClearCheck& clear) {
    level = Clamped(level);
    // Its own stream: the plan never disturbs, and is never disturbed by, other draws.
    RandomStream random(seed ^ (0x9E3779B9u * static_cast<std::uint32_t>(level)));
    const int count = CountFor(level);
    const float shortest = ShortestLegFor(level);
    const float longest = LongestLegFor(level);
    const float tallest = TallestRoofFor(level);
    // Later levels put more of their targets up on the roofs.
    const float roofShare = std::min(0.2f + 0.02f * static_cast<float>(level - 1), 0.6f);
    const float openShare = 0.3f;

    std::vector<Site> sites;
    Vector3 from = start;
    for (int k = 0; k < count; ++k) {
        Candidate best;
        float bestMiss = 0.0f;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            const float pick = random.Value();
            Candidate c = pick < roofShare               ? OnRoof(layout, random, tallest)
                          : pick < roofShare + openShare ? OnOpenGround(layout, random)
                                                         : OnPavement(layout, random);
            if (!c.ok) continue;
            const Vector3& at = c.site.position;
            bool crowded = FlatDistance(at, start) < 0.5f * shortest;
            for (const Site& s : sites) crowded = crowded || FlatDistance(at, s.position) < kTargetSpacing;
            for (const Vector3& p : keepClear) crowded = crowded || FlatDistance(at, p) < kKeepClearRadius;
            if (crowded || (clear && !clear(at))) continue;
            const float leg = FlatDistance(at, from);
            // How far the leg falls outside the level's range: 0 inside it.
            const float miss = std::max({shortest - leg, leg - longest, 0.0f});
            if (!best.ok || miss < bestMiss) {
                best = c;
                bestMiss = miss;
            }
            if (miss <= 0.0f) break;
        }
        if (!best.ok) break;
        sites.push_back(best.site);
        from = best.site.position;
    }
    return sites;
}

bool LevelTargetPlacer::PhysicsClear(const Vector3& foot) {
    // The surface under the foot must be the one planned (no roof plant, tree or bench
    // on it), and a crate's room above it empty.
    RaycastHit hit;
    if (!Physics::Raycast(foot + Vector3(0.0f, 6.0f, 0.0f), Vector3::Down(), hit, 7.0f, Physics::kAllLayers,
                          QueryTriggerInteraction::Ignore)) {
        return false;
    }
    if (std::abs(hit.point.y - foot.y) > 0.3f) return false;
    return Physics::OverlapSphere(foot + Vector3(0.0f, 1.2f, 0.0f), 1.0f, Physics::kAllLayers,
                                  QueryTriggerInteraction::Ignore)
        .empty();
}

}  // namespace qv
