#pragma once
#include <DetourNavMesh.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAreaTable.h"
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
/// its query object, and the crowd. It joins the frame loop on first use. The
/// crowd moves in the animation pass, ahead of the animators: destinations set in
/// Update or by routines are walked towards in the same frame, and animators and
/// LateUpdate cameras see where the agents ended up. Engine::Reset drops it all.
class NavMeshWorld final : public EngineSystem {
public:
    static NavMeshWorld& Get();

    int Order() const override { return -200; }
    void OnAnimation(float dt) override;
    void OnReset() override;

    NavMeshGeometry& staticGeometry() { return m_staticGeometry; }
    bool Build(const NavMeshBuildSettings& settings, const std::function<void(float)>& onProgress);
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

    NavMeshWorld() = default;
    /// Clamps a query box to the mesh bounds; false when they do not meet. Keeps a
    /// huge radius from walking millions of empty tile slots.
    bool ClampToMesh(const Vector3& center, const Vector3& halfExtents, float* outCenter, float* outHalf) const;

    NavMeshGeometry m_staticGeometry;
    NavMeshCache m_cache;  ///< kept across resets: same geometry, same mesh
    NavMeshBuildSettings m_settings;
    NavMeshAreaTable m_areas;
    NavMeshBuilder::MeshPtr m_mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> m_query;
    // Declared after the mesh and the query it points into, so it is destroyed before them.
    NavMeshCrowd m_crowd;
    Vector3 m_boundsMin{};
    Vector3 m_boundsMax{};
    int m_tileCount = 0;
    int m_polygonCount = 0;
    std::vector<dtPolyRef> m_pathPolys;
    std::vector<float> m_straight;
    std::vector<unsigned char> m_straightFlags;
    bool m_registered = false;
};

}  // namespace qv
