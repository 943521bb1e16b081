/*
 * Collects boxes, flat quads and whole meshes into one shared set of vertex arrays, with a
 * separate index list for each sub-mesh. The adding methods append vertices through Add and then
 * write triangles that refer to them by absolute position in those arrays. Finish copies the
 * result into a Mesh and drops the index lists that stayed empty. It leaves the builder unchanged,
 * so more pieces can be added afterwards.
 */
#include "game/world/CityMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

namespace qv {

// At least one index list exists even for a count of zero or less.
CityMeshBuilder::CityMeshBuilder(int subMeshCount)
    : m_indices(static_cast<std::size_t>(subMeshCount < 1 ? 1 : subMeshCount)) {}

// The four arrays grow together, so one index addresses a whole vertex. Vertices should enter only
// through here.
std::uint32_t CityMeshBuilder::Add(Vector3 p, Vector3 n, Vector2 uv, Color c) {
    m_positions.push_back(p);
    m_normals.push_back(n);
    m_uvs.push_back(uv);
    m_colors.push_back(c);
    return static_cast<std::uint32_t>(m_positions.size() - 1);
}

void CityMeshBuilder::AddBox(int subMesh, Vector3 min, Vector3 max, Color color, Vector2 tile, int wholeCells,
                             std::uint8_t skip) {
    assert(subMesh >= 0 && subMesh < subMeshCount());
    auto& indices = m_indices[static_cast<std::size_t>(subMesh)];
    const Vector3 center = (min + max) * 0.5f;
    // Expects min to be no greater than max on each axis; a negative half size would turn the
    // faces inside out.
    const Vector3 half = (max - min) * 0.5f;
    const std::array<Vector3, 6> normals = {Vector3::Back(),  Vector3::Forward(), Vector3::Left(),
                                            Vector3::Right(), Vector3::Up(),      Vector3::Down()};
    // Each face gets four vertices of its own, since corners shared between faces could not keep
    // flat normals. With the default skip a box has 20 vertices.
    for (const Vector3& n : normals) {
        if ((skip & kNoBottom) && n.y < 0.0f) continue;
        if ((skip & kNoTop) && n.y > 0.0f) continue;
        // Seen from in front of the face (looking along -n), `right` and `up` span it.
        const Vector3 up = (n.y != 0.0f) ? Vector3::Forward() : Vector3::Up();
        const Vector3 right = Vector3::Cross(up, -n);
        // `right` points along a negative axis on some faces, hence the absolute value.
        const float width = 2.0f * std::fabs(Vector3::Dot(right, half));
        float tileX = tile.x;
        const float tileY = n.y != 0.0f ? tile.x : tile.y;
        if (wholeCells > 0 && n.y == 0.0f) {
            const float cell = tile.x / static_cast<float>(wholeCells);
            // A 20 m wall with 12 m tiles of 4 windows has 3 m cells: 20 / 3 rounds to 7 windows,
            // so the tile becomes 20 / 7 * 4 = 11.43 m. Walls too narrow for half a cell still
            // show one window.
            tileX = width / std::max(1.0f, std::round(width / cell)) * static_cast<float>(wholeCells);
        }
        // The three directions are perpendicular unit axes, so their sum is a vector of plus and
        // minus ones that picks a corner of the box.
        auto corner = [&](float r, float u) { return center + Vector3::Scale(n + right * r + up * u, half); };
        const Vector3 pbl = corner(-1, -1);
        const Vector3 ptl = corner(-1, 1);
        const Vector3 ptr = corner(1, 1);
        const Vector3 pbr = corner(1, -1);
        // Side faces start their uvs at the bottom-left corner so floors line up with
        // the ground; tops and bottoms use world x and z so paving runs on across pieces.
        auto uvOf = [&](Vector3 p) {
            if (n.y != 0.0f) return Vector2{p.x / tileX, p.z / tileY};
            return Vector2{Vector3::Dot(right, p - pbl) / tileX, Vector3::Dot(up, p - pbl) / tileY};
        };
        const Vector2 tbl = uvOf(pbl);
        const Vector2 ttl = uvOf(ptl);
        const Vector2 ttr = uvOf(ptr);
        const Vector2 tbr = uvOf(pbr);
        const std::uint32_t bl = Add(pbl, n, tbl, color);
        const std::uint32_t tl = Add(ptl, n, ttl, color);
        const std::uint32_t tr = Add(ptr, n, ttr, color);
        const std::uint32_t br = Add(pbr, n, tbr, color);
        // Both triangles run clockwise seen from the front. AddTop uses the same order, and
        // changing one alone would make its faces vanish under back-face culling.
        indices.insert(indices.end(), {bl, tl, tr, bl, tr, br});
    }
}

void CityMeshBuilder::AddTop(int subMesh, float minX, float minZ, float maxX, float maxZ, float y, Color color,
                             float tile) {
    assert(subMesh >= 0 && subMesh < subMeshCount());
    const Vector3 n = Vector3::Up();
    // Seen from above with +z up the screen, +x is to the right.
    const std::uint32_t bl = Add({minX, y, minZ}, n, {minX / tile, minZ / tile}, color);
    const std::uint32_t tl = Add({minX, y, maxZ}, n, {minX / tile, maxZ / tile}, color);
    const std::uint32_t tr = Add({maxX, y, maxZ}, n, {maxX / tile, maxZ / tile}, color);
    const std::uint32_t br = Add({maxX, y, minZ}, n, {maxX / tile, minZ / tile}, color);
    m_indices[static_cast<std::size_t>(subMesh)].insert(m_indices[static_cast<std::size_t>(subMesh)].end(),
                                                        {bl, tl, tr, bl, tr, br});
}

// No component of `scale` may be zero, because the normals are divided by it.
void CityMeshBuilder::AddMesh(int subMesh, const Mesh& mesh, Vector3 offset, Vector3 scale, Color color) {
    assert(subMesh >= 0 && subMesh < subMeshCount());
    // Taken before any vertex is added: with 100 vertices present, index 3 of the source becomes
    // 103.
    const std::uint32_t first = static_cast<std::uint32_t>(m_positions.size());
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uv();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Normals scale inversely to stay perpendicular to a stretched surface: (0.71, 0.71, 0)
        // under scale (1, 4, 1) becomes about (0.97, 0.24, 0). Missing normals point up.
        const Vector3 n =
            i < normals.size()
                ? Vector3::Scale(normals[i], {1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z}).Normalized()
                : Vector3::Up();
        Add(offset + Vector3::Scale(vertices[i], scale), n, i < uvs.size() ? uvs[i] : Vector2::Zero(), color);
    }
    auto& indices = m_indices[static_cast<std::size_t>(subMesh)];
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        for (std::uint32_t index : mesh.GetTriangles(s)) indices.push_back(first + index);
    }
}

// An index out of range counts as empty here, while the adding methods assert.
bool CityMeshBuilder::IsEmpty(int subMesh) const {
    return subMesh < 0 || subMesh >= subMeshCount() || m_indices[static_cast<std::size_t>(subMesh)].empty();
}

std::shared_ptr<Mesh> CityMeshBuilder::Finish(const std::string& name, std::vector<int>& usedSubMeshes) const {
    usedSubMeshes.clear();
    for (int s = 0; s < subMeshCount(); ++s) {
        if (!IsEmpty(s)) usedSubMeshes.push_back(s);
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(m_positions);
    mesh->SetNormals(m_normals);
    mesh->SetUV(m_uvs);
    mesh->SetColors(m_colors);
    // If lists 1 and 3 have triangles, they become sub-meshes 0 and 1 and usedSubMeshes is {1, 3}.
    // An empty builder still yields one empty sub-mesh, with usedSubMeshes left empty.
    mesh->SetSubMeshCount(static_cast<int>(usedSubMeshes.empty() ? 1 : usedSubMeshes.size()));
    for (std::size_t i = 0; i < usedSubMeshes.size(); ++i) {
        mesh->SetTriangles(m_indices[static_cast<std::size_t>(usedSubMeshes[i])], static_cast<int>(i));
    }
    return mesh;
}

}  // namespace qv
