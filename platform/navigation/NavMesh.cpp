#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavMeshWorld.h"
#include "platform/services/Log.h"

namespace qv {

bool NavMesh::AddBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation, int area) {
    const std::string problem = NavMeshWorld::Get().staticGeometry().AddBox(center, halfExtents, rotation, area);
    if (problem.empty()) return true;
    Log::Warning("NavMesh.AddBox: " + problem + "; the box was not added");
    return false;
}

bool NavMesh::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, int area) {
    const std::string problem = NavMeshWorld::Get().staticGeometry().AddTriangles(vertices, indices, area);
    if (problem.empty()) return true;
    Log::Warning("NavMesh.AddTriangles: " + problem + "; nothing was added");
    return false;
}

bool NavMesh::Build(const NavMeshBuildSettings& settings, const std::function<void(float)>& onProgress) {
    return NavMeshWorld::Get().Build(settings, onProgress);
}

void NavMesh::Clear() { NavMeshWorld::Get().Clear(); }
void NavMesh::ForgetCache() { NavMeshWorld::Get().ForgetCache(); }

bool NavMesh::IsBuilt() { return NavMeshWorld::Get().built(); }

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    return NavMeshWorld::Get().CalculatePath(from, to, static_cast<std::uint32_t>(areaMask), path);
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    return NavMeshWorld::Get().SamplePosition(point, hit, maxDistance, static_cast<std::uint32_t>(areaMask));
}

std::vector<Vector3> NavMesh::Vertices() { return NavMeshWorld::Get().Vertices(); }

int NavMesh::TileCount() { return NavMeshWorld::Get().tileCount(); }

int NavMesh::PolygonCount() { return NavMeshWorld::Get().polygonCount(); }

const NavMeshBuildSettings& NavMesh::settings() { return NavMeshWorld::Get().settings(); }

}  // namespace qv
