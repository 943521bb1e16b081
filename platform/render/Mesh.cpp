/*
 * Holds mesh geometry and keeps its parts consistent as they are replaced. Positions come first:
 * the other per-vertex streams and the triangle indices are checked against the current vertex
 * count, so they are set after SetVertices. Refused input is logged and leaves the old data and
 * version as they were. Bounds follow the positions automatically, while normals are rebuilt only
 * when RecalculateNormals is called.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

#include "platform/services/Log.h"

namespace qv {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    const std::size_t n = vertices.size();
    m_vertices = std::move(vertices);
    // Going from 4 vertices to 6 drops 4 normals, but a stream of matching length is kept even
    // though the positions moved, so a deformed mesh needs its normals set or recalculated again.
    if (m_normals.size() != n) m_normals.clear();
    if (m_uv.size() != n) m_uv.clear();
    if (m_colors.size() != n) m_colors.clear();
    if (m_boneWeights.size() != n) m_boneWeights.clear();
    RecalculateBounds();
    // RecalculateBounds returns early for an empty mesh without bumping the version, so this call
    // is what records that change.
    Touch();
}

// An empty stream fits only a mesh without vertices, so passing one does not remove a stream from
// a filled mesh.
bool Mesh::StreamFits(std::size_t length, const char* stream) const {
    if (length == m_vertices.size()) return true;
    Log::Warning("mesh '" + m_name + "': " + std::to_string(length) + " " + stream + " for " +
                 std::to_string(m_vertices.size()) + " vertices; give one per vertex (set the vertices first)");
    return false;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!StreamFits(normals.size(), "normals")) return;
    m_normals = std::move(normals);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    if (!StreamFits(uv.size(), "uvs")) return;
    m_uv = std::move(uv);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!StreamFits(colors.size(), "colours")) return;
    m_colors = std::move(colors);
    Touch();
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    if (!StreamFits(weights.size(), "bone weights")) return;
    m_boneWeights = std::move(weights);
    Touch();
}

void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) {
    m_bindposes = std::move(bindposes);
    Touch();
}

void Mesh::SetSubMeshCount(int count) {
    // Shrinking discards lists from the end. Zero and negative counts become 1, so sub-mesh 0
    // always exists.
    m_subMeshes.resize(static_cast<std::size_t>(std::max(count, 1)));
    Touch();
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<std::uint32_t> kEmpty;
    if (subMesh < 0 || subMesh >= subMeshCount()) return kEmpty;
    return m_subMeshes[static_cast<std::size_t>(subMesh)];
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        Log::Warning("mesh '" + m_name + "': no sub-mesh " + std::to_string(subMesh) + " (it has " +
                     std::to_string(subMeshCount()) + "); raise the sub-mesh count first");
        return false;
    }
    // Every check runs before the list is replaced. Seven indices leave a remainder of 1 and are
    // refused; an empty list passes and clears the sub-mesh.
    if (indices.size() % 3 != 0) {
        Log::Warning("mesh '" + m_name + "': " + std::to_string(indices.size()) +
                     " indices is not whole triangles; triangles kept as they were");
        return false;
    }
    const std::uint32_t vertexCountU = static_cast<std::uint32_t>(m_vertices.size());
    for (std::uint32_t i : indices) {
        if (i >= vertexCountU) {
            Log::Warning("mesh '" + m_name + "': index " + std::to_string(i) + " is past its " +
                         std::to_string(vertexCountU) + " vertices; triangles kept as they were");
            return false;
        }
    }
    m_subMeshes[static_cast<std::size_t>(subMesh)] = std::move(indices);
    Touch();
    return true;
}

std::size_t Mesh::indexCount() const {
    std::size_t n = 0;
    for (const auto& s : m_subMeshes) n += s.size();
    return n;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box unless the mesh reaches it. With
    // x running from 2 to 6, the centre is 4 and the extent 2.
    Vector3 lo = m_vertices.front();
    Vector3 hi = lo;
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds.center = (lo + hi) * 0.5f;
    m_bounds.extents = (hi - lo) * 0.5f;
    Touch();
}

void Mesh::RecalculateNormals() {
    // One sum per vertex across all sub-meshes, so shading stays smooth where two of them share a
    // vertex. Vertices at the same position but with different indices are summed apart, which
    // keeps a hard edge.
    std::vector<Vector3> sums(m_vertices.size(), Vector3::Zero());
    for (const auto& indices : m_subMeshes) {
        for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vector3& a = m_vertices[indices[t]];
            const Vector3& b = m_vertices[indices[t + 1]];
            const Vector3& c = m_vertices[indices[t + 2]];
            // Clockwise from the front: (b - a) x (c - a) points out of the front face.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // The cross product is left unnormalised because its length is twice the triangle's
            // area, which supplies the weighting: right triangles with legs of 1 and 2 add lengths
            // of 1 and 4.
            for (std::size_t k = 0; k < 3; ++k) sums[indices[t + k]] += face;
        }
    }
    for (Vector3& n : sums) n = n.Normalized();
    m_normals = std::move(sums);
    Touch();
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_boneWeights.clear();
    m_bindposes.clear();
    // One empty list remains, so SetTriangles works on sub-mesh 0 straight after clearing.
    m_subMeshes.assign(1, {});
    m_bounds = {};
    Touch();
}

}  // namespace qv
