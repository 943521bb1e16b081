#pragma once
#include <functional>
#include <vector>

#include "game/world/CityLayout.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace qv {

/// Walk-mesh areas of the city. Pavements, squares and parks are plain walkable
/// ground; roads are their own area so pedestrians can keep off them.
inline constexpr int kNavAreaWalkable = 0;
inline constexpr int kNavAreaObstacle = 1;
inline constexpr int kNavAreaRoad = 3;

/// Registers the city's static geometry with the walk mesh, kept within a square
/// around the city centre, and builds it with settings that suit a whole city.
/// Geometry comes in city space (the city centre at the origin) and is moved to
/// the world by `cityOrigin`.
class CityWalkMesh {
public:
    /// `halfExtent`: half the side of the square (x and z, around the city centre) the walk mesh covers.
    CityWalkMesh(const Vector3& cityOrigin, float halfExtent) : m_origin(cityOrigin), m_halfExtent(halfExtent) {}

    /// A solid box from `min` to `max`, cut to the covered square; its top is
    /// walkable as `area` unless that is kNavAreaObstacle.
    void AddBox(const Vector3& min, const Vector3& max, int area);
    /// Triangles (walkable faces wind clockwise seen from above); left out when
    /// none of their corners lies in the covered square.
    void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, int area);
    int registeredCount() const { return m_registered; }

    /// Settings for a city of pedestrians and fighters: human-sized agents on
    /// 0.4 m cells, 128-cell tiles (51 m).
    static NavMeshBuildSettings Settings();
    /// Builds the walk mesh from everything registered, waiting for it; false
    /// (logged) when it fails.
    static bool Build(const std::function<void(float)>& onProgress = {});
    /// Starts the walk mesh building on worker threads, so the city opens at once;
    /// it lands within NavMesh::kLandingFrames frames (in real-time play once it is
    /// ready), or as soon as a path or an agent needs it. When the city is opened
    /// again the mesh in place is kept and nothing is built. False (logged) when
    /// it can't start.
    static bool BuildInBackground(const std::function<void(float)>& onProgress = {});

private:
    Vector3 m_origin;
    float m_halfExtent;
    int m_registered = 0;
};

}  // namespace qv
