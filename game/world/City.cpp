/*
 * Answers position queries on the stored layout with linear scans that ignore height.
 */
#include "game/world/City.h"

namespace qv {
namespace {

// Squared distances sort the same way as true ones, so no square root is needed.
float FlatDistanceSq(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

int City::NearestJunction(const Vector3& point) const {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < static_cast<int>(m_layout.junctions.size()); ++i) {
        const float d = FlatDistanceSq(point, m_layout.junctions[static_cast<std::size_t>(i)].position);
        // The `best < 0` test accepts the first junction whatever its distance; the strict
        // comparison keeps the lower index on a tie.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int City::NearestSpawnPoint(const Vector3& point) const {
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < static_cast<int>(m_layout.spawnPoints.size()); ++i) {
        const float d = FlatDistanceSq(point, m_layout.spawnPoints[static_cast<std::size_t>(i)]);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int City::BlockAt(const Vector3& point) const {
    for (int i = 0; i < static_cast<int>(m_layout.blocks.size()); ++i) {
        // The first match wins, so overlapping rectangles would give the lower index.
        if (m_layout.blocks[static_cast<std::size_t>(i)].rect.Contains(point.x, point.z)) return i;
    }
    return -1;
}

}  // namespace qv
