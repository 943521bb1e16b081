#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

/// Triangles the walk mesh is built from, each with the area id it gives the
/// surface (or the not-walkable id for obstacles). Upright boxes also keep their
/// volume, so the builder can clear the inside of a building instead of leaving a
/// walkable island sealed in it. Front faces wind clockwise seen from outside, as
/// the renderer's meshes do; only upward-facing triangles can be walked on.
class NavMeshGeometry {
public:
    /// The solid inside of an upright box: its footprint corners (in order round
    /// the box) and its height range.
    struct Volume {
        Vector3 corners[4];
        float bottom = 0.0f;
        float top = 0.0f;
        bool walkable = false;
    };

    /// Empty when the box was added, else why it was refused.
    std::string AddBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation, int area);
    /// Empty when the triangles were added, else why they were refused (nothing is added then).
    std::string AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, int area);
    /// Adds everything of `other` after what is here (indices moved along).
    void Append(const NavMeshGeometry& other);
    void Clear();

    bool empty() const { return m_areas.empty(); }
    /// x, y, z of every vertex.
    const std::vector<float>& vertices() const { return m_vertices; }
    /// Three vertex indices per triangle.
    const std::vector<int>& triangles() const { return m_triangles; }
    /// Area id of each triangle.
    const std::vector<std::uint8_t>& areas() const { return m_areas; }
    const std::vector<Volume>& volumes() const { return m_volumes; }
    int triangleCount() const { return static_cast<int>(m_areas.size()); }
    Vector3 boundsMin() const { return m_min; }
    Vector3 boundsMax() const { return m_max; }
    /// Bit i set when some triangle can be walked on as area i.
    std::uint32_t walkableAreas() const { return m_walkableAreas; }

private:
    int AddVertex(const Vector3& v);

    std::vector<float> m_vertices;
    std::vector<int> m_triangles;
    std::vector<std::uint8_t> m_areas;
    std::vector<Volume> m_volumes;
    Vector3 m_min{};
    Vector3 m_max{};
    std::uint32_t m_walkableAreas = 0;
};

}  // namespace qv
