/*
 * Checks the settings one by one and returns a message for the first that is out of range, or an
 * empty string if they pass. Order matters: the limits on pavementWidth, plazaCount and
 * islandOffshore are computed from fields checked before them.
 */
#include "game/world/CitySettings.h"

#include <cmath>

namespace qv {
namespace {

// Comparisons with NaN are false, so without this a NaN would slip through the range tests.
bool Finite(float v) { return std::isfinite(v); }

}  // namespace

std::string CitySettings::Problem() const {
    if (blocksX < 1 || blocksZ < 1 || blocksX > 40 || blocksZ > 40)
        return "blocksX and blocksZ must be 1..40 (got " + std::to_string(blocksX) + " x " + std::to_string(blocksZ) +
               ")";
    if (!Finite(blockSize) || blockSize < 30.0f || blockSize > 400.0f) return "blockSize must be 30..400 m";
    if (lanesPerDirection < 1 || lanesPerDirection > 4) return "lanesPerDirection must be 1..4";
    if (!Finite(laneWidth) || laneWidth < 2.5f || laneWidth > 5.0f) return "laneWidth must be 2.5..5 m";
    if (!Finite(pavementWidth) || pavementWidth < 1.5f || pavementWidth > blockSize * 0.25f)
        return "pavementWidth must be at least 1.5 m and at most a quarter of blockSize";
    if (!Finite(kerbHeight) || kerbHeight < 0.0f || kerbHeight > 0.35f) return "kerbHeight must be 0..0.35 m";
    if (!Finite(parkShare) || parkShare < 0.0f || parkShare > 0.5f) return "parkShare must be 0..0.5";
    // The + 1 lets a single-block city have its one square (1 / 2 + 1 = 1); 9 x 9 blocks allow up
    // to 41.
    if (plazaCount < 1 || plazaCount > blocksX * blocksZ / 2 + 1) return "plazaCount must be 1..half the blocks";
    if (!Finite(minBuildingHeight) || !Finite(maxBuildingHeight) || minBuildingHeight < 4.0f ||
        maxBuildingHeight < minBuildingHeight || maxBuildingHeight > 500.0f)
        return "building heights must satisfy 4 <= minBuildingHeight <= maxBuildingHeight <= 500 m";
    if (!Finite(promenadeDepth) || promenadeDepth < 10.0f || promenadeDepth > 200.0f)
        return "promenadeDepth must be 10..200 m";
    if (!Finite(islandRadius) || islandRadius < 20.0f || islandRadius > 300.0f) return "islandRadius must be 20..300 m";
    // The distance runs to the island's centre, so the radius is added: 75 m needs at least 115 m.
    if (!Finite(islandOffshore) || islandOffshore < islandRadius + 40.0f || islandOffshore > 2000.0f)
        return "islandOffshore must leave at least 40 m of water between the quay and the island (and be at most 2 km)";
    if (!Finite(lampSpacing) || lampSpacing < 10.0f) return "lampSpacing must be at least 10 m";
    if (spawnPointCount < 12 || spawnPointCount > 1000) return "spawnPointCount must be 12..1000";
    if (!Finite(navMeshHalfExtent) || navMeshHalfExtent < 20.0f) return "navMeshHalfExtent must be at least 20 m";
    return {};
}

}  // namespace qv
