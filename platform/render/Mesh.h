#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CreationOrder.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

/// Up to four bones moving one vertex, weights summing to 1.
struct BoneWeight {
    int boneIndex[4] = {0, 0, 0, 0};
    float weight[4] = {1.0f, 0.0f, 0.0f, 0.0f};
};

/// Geometry shared by many renderers: vertex streams, one index list per sub-mesh
/// (sub-mesh i is drawn with a renderer's material i), and local bounds. Triangles
/// are wound clockwise seen from their front. Every change bumps `version()`, so
/// the desktop program re-uploads only meshes that changed.
class Mesh {
public:
    /// Axis-aligned box in the mesh's own space.
    struct Bounds {
        Vector3 center{};
        /// Half the size on each axis.
        Vector3 extents{};

        Vector3 min() const { return center - extents; }
        Vector3 max() const { return center + extents; }
        Vector3 size() const { return extents * 2.0f; }
    };

    explicit Mesh(std::string name = "Mesh") : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// Meshes made earlier come first in this order, the same on every run.
    std::uint64_t creationOrder() const { return m_creationOrder.value(); }

    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    const std::vector<Color>& colors() const { return m_colors; }
    const std::vector<BoneWeight>& boneWeights() const { return m_boneWeights; }
    /// Inverse of each bone's rest pose relative to the mesh (skinned meshes).
    const std::vector<Matrix4x4>& bindposes() const { return m_bindposes; }
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }

    /// Replaces the positions and recomputes the bounds. Streams of another length
    /// (normals, uv, colours, weights) no longer match and are dropped.
    void SetVertices(std::vector<Vector3> vertices);
    /// A stream whose length is not the vertex count is refused (logged).
    void SetNormals(std::vector<Vector3> normals);
    void SetUV(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> colors);
    void SetBoneWeights(std::vector<BoneWeight> weights);
    void SetBindposes(std::vector<Matrix4x4> bindposes);

    int subMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
    /// Sets how many index lists there are (at least 1); new ones start empty.
    void SetSubMeshCount(int count);
    /// Triangle indices of one sub-mesh; an unknown sub-mesh gives an empty list.
    const std::vector<std::uint32_t>& GetTriangles(int subMesh = 0) const;
    /// Refused (logged) when the count is not a multiple of 3 or an index is past
    /// the vertices; the previous list stays.
    bool SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    /// All indices of all sub-meshes.
    std::size_t indexCount() const;

    const Bounds& bounds() const { return m_bounds; }
    void RecalculateBounds();
    /// Smooth normals: the area-weighted average of the faces around each vertex.
    void RecalculateNormals();
    /// Empties every stream and index list.
    void Clear();

    std::uint64_t version() const { return m_version; }

private:
    void Touch() { ++m_version; }
    bool StreamFits(std::size_t length, const char* stream) const;

    CreationOrder m_creationOrder;
    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<Color> m_colors;
    std::vector<BoneWeight> m_boneWeights;
    std::vector<Matrix4x4> m_bindposes;
    std::vector<std::vector<std::uint32_t>> m_subMeshes{1};
    Bounds m_bounds;
    std::uint64_t m_version = 1;
};

}  // namespace qv
