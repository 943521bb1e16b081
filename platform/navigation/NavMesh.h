#pragma once
#include <functional>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

namespace qv {

/// The walk mesh that pedestrians and fighters move on. A scene builder registers
/// the static geometry (here, or with NavMeshSource components), then calls
/// Build once it is all placed; agents enabled before the build join the crowd
/// when it finishes. Areas are ids 0..31 given to surfaces; masks have bit i set
/// for area i. Geometry of area kNotWalkableArea blocks but is never walked on.
///
/// The mesh outlives scene loads: a scene with its own streets clears it, adds its
/// geometry and builds again.
///
/// End points of paths and agent destinations count as on the mesh when a walkable
/// surface lies within kEndpointReach of them: 1 m sideways, 2 m up or down.
class NavMesh {
public:
    static constexpr int kAllAreas = -1;
    static constexpr int kWalkableArea = 0;
    static constexpr int kNotWalkableArea = 1;
    static constexpr int kMaxAreas = 32;
    static constexpr Vector3 kEndpointReach{1.0f, 2.0f, 1.0f};

    /// Registers a solid box (a building, a wall, a platform). Its upward faces are
    /// walkable as `area` unless area is kNotWalkableArea. False (logged) on bad input.
    static bool AddBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                       int area = kWalkableArea);
    /// Registers a triangle mesh in world space; faces wind clockwise seen from
    /// above to be walkable. False (logged, nothing added) on bad input.
    static bool AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                             int area = kWalkableArea);
    /// Builds the mesh from everything registered here and every enabled
    /// NavMeshSource on an active object. Tiles build on worker threads while the
    /// calling thread waits; `onProgress` runs on the calling thread with 0..1 as
    /// they finish, so a loading screen can draw. On failure (logged) the previous
    /// mesh stays as it was.
    static bool Build(const NavMeshBuildSettings& settings = {}, const std::function<void(float)>& onProgress = {});
    /// Drops the mesh and the geometry registered here; agents leave the mesh.
    static void Clear();
    static bool IsBuilt();
    /// Forgets the kept copy of the last mesh, so the next Build with the same
    /// geometry builds from scratch (benchmarks of the cold build use it).
    static void ForgetCache();

    /// Path from `from` to `to` over areas in `areaMask`. True for a complete or a
    /// partial path (`to` unreachable: the path ends at the nearest reachable point);
    /// false, with an invalid path, when either end is off the mesh.
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    /// Nearest walkable point of an area in `areaMask` within `maxDistance` metres
    /// of `point` (straight-line distance). False, with hit.hit false, when none.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    /// Corner points of every walk-mesh polygon (for bounds and debug views).
    static std::vector<Vector3> Vertices();
    static int TileCount();
    static int PolygonCount();
    /// Settings of the mesh that is built now.
    static const NavMeshBuildSettings& settings();
};

}  // namespace qv
