/*
 * Passes the static walk-mesh calls on to the NavMeshWorld that Get returns and keeps no state of
 * its own. The two Add calls turn a problem text from the geometry into a logged warning and
 * false. The mesh queries land a background build before they read, so they answer from its
 * outcome and may wait for it; IsBuilding and IsBuilt skip that step, which makes them fit for
 * polling.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavMeshWorld.h"
#include "platform/services/Log.h"

namespace qv {

bool NavMesh::AddBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation, int area) {
    // An empty text means the box was taken; otherwise it holds the reason, which goes into the
    // warning.
    const std::string problem =
        NavMeshWorld::Get().GeometryForOpeningScene().AddBox(center, halfExtents, rotation, area);
    if (problem.empty()) return true;
    Log::Warning("NavMesh.AddBox: " + problem + "; the box was not added");
    return false;
}

bool NavMesh::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, int area) {
    const std::string problem = NavMeshWorld::Get().GeometryForOpeningScene().AddTriangles(vertices, indices, area);
    if (problem.empty()) return true;
    Log::Warning("NavMesh.AddTriangles: " + problem + "; nothing was added");
    return false;
}

bool NavMesh::Build(const NavMeshBuildSettings& settings, const std::function<void(float)>& onProgress) {
    return NavMeshWorld::Get().Build(settings, onProgress);
}

bool NavMesh::BuildInBackground(const NavMeshBuildSettings& settings, const std::function<void(float)>& onProgress,
                                int landingFrames) {
    return NavMeshWorld::Get().BuildInBackground(settings, onProgress, landingFrames);
}

bool NavMesh::IsBuilding() { return NavMeshWorld::Get().building(); }
void NavMesh::WaitForBuild() { NavMeshWorld::Get().Land(); }
void NavMesh::SetCacheDirectory(const std::string& directory) { NavMeshWorld::Get().SetCacheDirectory(directory); }

void NavMesh::Clear() { NavMeshWorld::Get().Clear(); }
void NavMesh::SetLandWhenReady(bool on) { NavMeshWorld::Get().SetLandWhenReady(on); }
void NavMesh::ForgetCache() { NavMeshWorld::Get().ForgetCache(); }

bool NavMesh::IsBuilt() { return NavMeshWorld::Get().built(); }

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    NavMeshWorld::Get().Land();
    // The cast keeps the bit pattern, so kAllAreas (-1) becomes 0xFFFFFFFF and lets all 32 areas
    // through.
    return NavMeshWorld::Get().CalculatePath(from, to, static_cast<std::uint32_t>(areaMask), path);
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavMeshWorld::Get().Land();
    return NavMeshWorld::Get().SamplePosition(point, hit, maxDistance, static_cast<std::uint32_t>(areaMask));
}

std::vector<Vector3> NavMesh::Vertices() {
    NavMeshWorld::Get().Land();
    return NavMeshWorld::Get().Vertices();
}

int NavMesh::TileCount() {
    // Without landing first, the count would describe the mesh about to be replaced.
    NavMeshWorld::Get().Land();
    return NavMeshWorld::Get().tileCount();
}

int NavMesh::PolygonCount() {
    NavMeshWorld::Get().Land();
    return NavMeshWorld::Get().polygonCount();
}

const NavMeshBuildSettings& NavMesh::settings() {
    NavMeshWorld::Get().Land();
    return NavMeshWorld::Get().settings();
}

}  // namespace qv
