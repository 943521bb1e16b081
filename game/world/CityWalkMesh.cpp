/*
 * Feeds city geometry to the shared NavMesh and starts its build. Boxes and triangles arrive
 * relative to the city centre, are tested against the covered square in that space, and only then
 * shifted by m_origin. Geometry has to be registered before either build call; both builds pass
 * the same Settings and turn a refusal into a logged error and false.
 */
#include "game/world/CityWalkMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"
#include "platform/navigation/NavMesh.h"
#include "platform/services/Log.h"

namespace qv {

void CityWalkMesh::AddBox(const Vector3& min, const Vector3& max, int area) {
    // Clipping works on x and z; height is left alone. With a half extent of 100, a box from x 90
    // to 120 becomes 90 to 100.
    const float minX = std::max(min.x, -m_halfExtent);
    const float maxX = std::min(max.x, m_halfExtent);
    const float minZ = std::max(min.z, -m_halfExtent);
    const float maxZ = std::min(max.z, m_halfExtent);
    // Catches boxes wholly outside the square, whose clipped minimum reaches or passes the
    // maximum, as well as flat or inverted ones.
    if (minX >= maxX || minZ >= maxZ || min.y >= max.y) return;
    const Vector3 lo = Vector3{minX, min.y, minZ} + m_origin;
    const Vector3 hi = Vector3{maxX, max.y, maxZ} + m_origin;
    if (NavMesh::AddBox((lo + hi) * 0.5f, (hi - lo) * 0.5f, Quaternion::Identity(), area)) ++m_registered;
}

void CityWalkMesh::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, int area) {
    // One corner inside keeps the whole mesh, uncut. An empty vertex list has no such corner and
    // is dropped.
    const bool inside = std::any_of(vertices.begin(), vertices.end(), [&](const Vector3& v) {
        return std::fabs(v.x) <= m_halfExtent && std::fabs(v.z) <= m_halfExtent;
    });
    if (!inside) return;
    std::vector<Vector3> world(vertices);
    for (Vector3& v : world) v += m_origin;
    if (NavMesh::AddTriangles(world, indices, area)) ++m_registered;
}

NavMeshBuildSettings CityWalkMesh::Settings() {
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.35f;
    settings.agentHeight = 1.8f;
    settings.maxClimb = 0.4f;
    settings.maxSlope = 40.0f;
    settings.cellSize = 0.4f;
    settings.cellHeight = 0.2f;
    settings.tileSize = 128;
    return settings;
}

bool CityWalkMesh::Build(const std::function<void(float)>& onProgress) {
    if (!NavMesh::Build(Settings(), onProgress)) {
        Log::Error("the city's walk mesh did not build; pedestrians and fighters will stand still (see the log above)");
        return false;
    }
    return true;
}

bool CityWalkMesh::BuildInBackground(const std::function<void(float)>& onProgress) {
    if (!NavMesh::BuildInBackground(Settings(), onProgress)) {
        Log::Error(
            "the city's walk mesh did not start building; pedestrians and fighters will stand still (see above)");
        return false;
    }
    return true;
}

}  // namespace qv
