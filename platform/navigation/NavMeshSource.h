#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMesh.h"

namespace qv {

class NavMeshGeometry;

enum class NavMeshSourceShape { Box, Mesh };

/// Marks the static geometry of its object for the walk mesh: a box (by default
/// the object's unit cube) or a triangle mesh, in the object's local space, walkable
/// as its area or an obstacle (NavMesh::kNotWalkableArea). NavMesh::Build reads
/// every enabled source on an active object, so a scene builder can add sources
/// while it places objects and build at the end; moving the object later changes
/// nothing until the next build.
class NavMeshSource : public Component {
public:
    NavMeshSourceShape shape() const { return m_shape; }
    /// A box of `size` metres (before the object's scale) around local `center`.
    void SetBox(const Vector3& center, const Vector3& size);
    /// Triangles in local space; walkable faces wind clockwise seen from above.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    int area() const { return m_area; }
    /// Refused (logged) outside 0..31.
    void SetArea(int area);

    /// Adds this source, placed by the object's transform, to `geometry`. Bad
    /// data is logged with the object's name and left out.
    void Collect(NavMeshGeometry& geometry) const;

private:
    NavMeshSourceShape m_shape = NavMeshSourceShape::Box;
    Vector3 m_center{};
    Vector3 m_size = Vector3::One();
    std::vector<Vector3> m_vertices;
    std::vector<int> m_indices;
    int m_area = NavMesh::kWalkableArea;
};

}  // namespace qv
