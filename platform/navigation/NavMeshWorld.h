#pragma once
#include <DetourNavMesh.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAreaTable.h"
#include "platform/navigation/NavMeshBuildJob.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavMeshCrowd.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/navigation/NavMeshPath.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace qv {

/// The navigation state behind NavMesh: registered geometry, the built mesh with
/// its query object, the crowd, and the build in flight. It joins the frame loop
/// on first use. The crowd moves in the animation pass, ahead of the animators:
/// destinations set in Update or by routines are walked towards in the same
/// frame, and animators and LateUpdate cameras see where the agents ended up.
///
/// A background build lands (its mesh replaces the current one) only on the main
/// thread and only at points the game decides: when Land is called (every query
/// that needs the mesh calls it), or at the start of the animation pass of the
/// frame it was due in. So a run is the same frame for frame however fast the
/// worker threads are. Engine::Reset drops it all and cancels a build in flight.
///
/// Geometry registered through NavMesh belongs to the scene it was registered
/// for and leaves with it; the mesh stays. A scene opened again registers the
/// same geometry, and its build then keeps the mesh in place instead of building.
class NavMeshWorld final : public EngineSystem {
public:
    static NavMeshWorld& Get();
    ~NavMeshWorld() override;

    int Order() const override { return -200; }
    void OnAnimation(float dt) override;
    void OnSceneUnloaded(const Scene& scene) override;
    void OnReset() override;

    /// Where NavMesh::AddBox / AddTriangles put geometry now: with the scene being
    /// built or the active one, so it leaves with that scene (with no scene open,
    /// it stays until Clear).
    NavMeshGeometry& GeometryForOpeningScene();
    /// Everything registered for the open scenes, in the order the scenes first
    /// registered some (what a build takes, before NavMeshSource components).
    NavMeshGeometry RegisteredGeometry() const;
    bool Build(const NavMeshBuildSettings& settings, const std::function<void(float)>& onProgress);
    bool BuildInBackground(const NavMeshBuildSettings& settings, const std::function<void(float)>& onProgress,
                           int landingFrames);
    /// Waits for the build in flight, if any, and puts its mesh in place; true
    /// when a mesh landed.
    bool Land();
    bool building() const { return m_job != nullptr; }
    /// Frame (Time::frameCount) in which the build in flight lands at the latest.
    std::uint64_t landingFrame() const { return m_landingFrame; }
    void SetLandWhenReady(bool on) { m_landWhenReady = on; }
    void SetCacheDirectory(std::string directory);
    const std::string& cacheDirectory() const { return m_cacheDirectory; }
    /// Runs on the build thread before a background build starts its work (tests
    /// hold builds up with it to show that landing does not depend on speed).
    void SetBackgroundHook(std::function<void()> hook) { m_backgroundHook = std::move(hook); }
    void Clear();
    void ForgetCache() { m_cache.Forget(); }
    bool built() const { return m_mesh != nullptr; }
    const NavMeshBuildSettings& settings() const { return m_settings; }
    int tileCount() const { return m_tileCount; }
    int polygonCount() const { return m_polygonCount; }

    bool CalculatePath(const Vector3& from, const Vector3& to, std::uint32_t areaMask, NavMeshPath& path);
    bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, std::uint32_t areaMask) const;
    std::vector<Vector3> Vertices() const;

    /// Filter that lets through the areas in `areaMask`.
    void MakeFilter(std::uint32_t areaMask, dtQueryFilter& filter) const;
    /// Polygon nearest to `point` within `reach` (half extents) that passes the
    /// filter, and the point on it; 0 when there is none.
    dtPolyRef FindNearest(const Vector3& point, const Vector3& reach, const dtQueryFilter& filter,
                          Vector3& nearest) const;
    dtNavMeshQuery* query() const { return m_query.get(); }
    const NavMeshAreaTable& areas() const { return m_areas; }
    NavMeshCrowd& crowd() { return m_crowd; }

private:
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    /// Geometry registered for one scene (kNoScene: while none was open).
    struct SceneGeometry {
        int sceneHandle;
        NavMeshGeometry geometry;
    };
    static constexpr int kNoScene = -1;

    /// What a build asked for now would be made of.
    struct Request {
        NavMeshGeometry geometry;
        std::uint64_t key = 0;
    };

    NavMeshWorld() = default;
    /// Collects the geometry and its key; false (logged) when the settings are bad.
    bool PrepareRequest(const NavMeshBuildSettings& settings, Request& request) const;
    std::unique_ptr<NavMeshBuildJob> MakeJob(Request request, const NavMeshBuildSettings& settings) const;
    /// True when the mesh in place was made from exactly this geometry and these
    /// settings: it stays (logged), any build in flight is dropped.
    bool KeepMeshInPlace(std::uint64_t key, const NavMeshBuildSettings& settings);
    void CancelBuild();
    /// Logs how the job went and puts its mesh in place; false when it has none.
    bool Install(NavMeshBuildJob::Result result, const NavMeshBuildSettings& settings, double startedMs);
    void ReportPendingProgress(float value);
    /// Clamps a query box to the mesh bounds; false when they do not meet. Keeps a
    /// huge radius from walking millions of empty tile slots.
    bool ClampToMesh(const Vector3& center, const Vector3& halfExtents, float* outCenter, float* outHalf) const;

    std::vector<SceneGeometry> m_geometry;
    NavMeshCache m_cache;  ///< kept across resets: same geometry, same mesh
    NavMeshBuildSettings m_settings;
    NavMeshAreaTable m_areas;
    NavMeshBuilder::MeshPtr m_mesh;
    std::uint64_t m_meshKey = 0;  ///< geometry and settings the mesh in place was made from
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> m_query;
    // Declared after the mesh and the query it points into, so it is destroyed before them.
    NavMeshCrowd m_crowd;
    Vector3 m_boundsMin{};
    Vector3 m_boundsMax{};
    int m_tileCount = 0;
    int m_polygonCount = 0;
    std::unique_ptr<NavMeshBuildJob> m_job;
    NavMeshBuildSettings m_jobSettings;
    std::function<void(float)> m_jobProgress;
    float m_jobReported = -1.0f;
    double m_jobStartedMs = 0.0;
    std::uint64_t m_landingFrame = 0;
    bool m_landWhenReady = false;
    std::function<void()> m_backgroundHook;
    std::string m_cacheDirectory;  ///< kept across resets, like the in-memory copy
    bool m_saveErrorLogged = false;
    std::vector<dtPolyRef> m_pathPolys;
    std::vector<float> m_straight;
    std::vector<unsigned char> m_straightFlags;
    bool m_registered = false;
};

}  // namespace qv
