/*
 * Holds one shape, a box or a triangle mesh, in the object's local space, and Collect hands it to
 * a NavMeshGeometry in world space. The setters store shapes unchecked; if the geometry refuses
 * one, Collect logs the reason and carries on without it.
 */
#include "platform/navigation/NavMeshSource.h"

#include <string>
#include <utility>

#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/services/Log.h"

namespace qv {

void NavMeshSource::SetBox(const Vector3& center, const Vector3& size) {
    m_shape = NavMeshSourceShape::Box;
    m_center = center;
    m_size = size;
    m_vertices.clear();
    m_indices.clear();
}

void NavMeshSource::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    m_shape = NavMeshSourceShape::Mesh;
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
}

void NavMeshSource::SetArea(int area) {
    if (area < 0 || area >= NavMesh::kMaxAreas) {
        Log::Warning("NavMeshSource on '" + name() + "': area id " + std::to_string(area) + " is outside 0.." +
                     std::to_string(NavMesh::kMaxAreas - 1) + "; kept area " + std::to_string(m_area));
        return;
    }
    m_area = area;
}

void NavMeshSource::Collect(NavMeshGeometry& geometry) const {
    const Transform* t = transform();
    std::string problem;
    if (m_shape == NavMeshSourceShape::Box) {
        // AddBox refuses negative half extents, hence Abs: size (2, 4, 6) at scale (-1, 1, 2)
        // gives (1, 2, 6).
        const Vector3 half = Vector3::Abs(Vector3::Scale(m_size, t->lossyScale())) * 0.5f;
        problem = geometry.AddBox(t->TransformPoint(m_center), half, t->rotation(), m_area);
    } else {
        std::vector<Vector3> world;
        world.reserve(m_vertices.size());
        for (const Vector3& v : m_vertices) world.push_back(t->TransformPoint(v));
        // A mirrored object turns its faces inside out; wind them back so floors stay floors.
        const Vector3 scale = t->lossyScale();
        // Works on a copy, as the stored winding must stay as given for the next Collect, when the
        // scale may differ.
        std::vector<int> indices = m_indices;
        // The product is negative when an odd number of axes are mirrored; two mirrored axes
        // cancel out.
        if (scale.x * scale.y * scale.z < 0.0f) {
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        }
        problem = geometry.AddTriangles(world, indices, m_area);
    }
    if (!problem.empty()) {
        Log::Warning("NavMeshSource on '" + name() + "': " + problem + "; left out of the walk mesh");
    }
}

}  // namespace qv
