#pragma once
#include <functional>
#include <string>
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
/// Geometry registered here belongs to the scene being built (or else the active
/// scene) and leaves with it. The mesh outlives scene loads (a mesh still on its
/// way too); a build asked for with exactly the geometry and settings of the mesh
/// in place keeps that mesh (logged) instead of building it again, so opening the
/// same scene again costs no build.
///
/// A big scene builds in the background (BuildInBackground): the scene opens and
/// plays while worker threads build, and the mesh lands (replaces the current one)
/// at the start of the animation pass `landingFrames` frames after the request, or
/// earlier when something needs it: CalculatePath, SamplePosition, Vertices,
/// TileCount, PolygonCount, settings, WaitForBuild and an agent's SetDestination
/// or Warp wait for the build at that moment. IsBuilt and IsBuilding never wait.
/// Where it lands never depends on how fast the threads are, so a run replays
/// frame for frame.
///
/// With a cache directory set, every mesh built is also kept there (one file,
/// named after its geometry and settings) and the next run loads it instead of
/// building.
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
    /// Frames a background build has before it must land: 2 s at 60 frames a
    /// second, time for a city on a few cores.
    static constexpr int kLandingFrames = 120;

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
    /// mesh stays as it was. A background build of the same mesh is waited for
    /// instead; one of other geometry or settings is cancelled.
    static bool Build(const NavMeshBuildSettings& settings = {}, const std::function<void(float)>& onProgress = {});
    /// Collects the geometry now and builds from it on worker threads while the
    /// game goes on (see above for when the mesh lands). `onProgress` runs on the
    /// main thread, once a frame while the value grows (0 at once, 1 when the mesh
    /// lands); its values follow the real work, so use them for a loading bar, not
    /// for game logic. Asking again for the same mesh keeps the work in flight and
    /// counts `landingFrames` from the new request; a build of anything else, or
    /// Clear, cancels it. False
    /// (logged) when the settings are bad; other failures are logged when it
    /// lands, and the previous mesh then stays.
    static bool BuildInBackground(const NavMeshBuildSettings& settings = {},
                                  const std::function<void(float)>& onProgress = {},
                                  int landingFrames = kLandingFrames);
    /// Real-time play (the windowed program): a background build lands at the first
    /// animation pass after its threads finish, never waiting for them at the
    /// landing frame, so a slow build never freezes the window (until then agents
    /// wait and the queries above still wait when called). Runs then depend on
    /// thread speed; scripted and headless runs leave it off to replay frame for frame.
    static void SetLandWhenReady(bool on);
    /// True from BuildInBackground until its mesh lands or it is cancelled.
    static bool IsBuilding();
    /// Lands the build in flight now, waiting for it if need be (a loading screen
    /// that ends calls it). Nothing happens when there is none.
    static void WaitForBuild();
    /// Where built meshes are kept between runs; empty (the default) keeps none.
    /// A file that can't be written is logged once and play goes on.
    static void SetCacheDirectory(const std::string& directory);
    /// Drops the mesh and the geometry registered here; agents leave the mesh.
    static void Clear();
    /// A mesh is in place now (false while the first one is still building).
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
