// What the renderer leaves out before it draws: boxes outside the view, and boxes
// wholly behind the walls of the occlusion picture.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/render/SceneRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace qv {
namespace {

// The occlusion picture has one cell for this many pixels each way.
constexpr int kOcclusionCellPixels = 8;
// Half sizes in metres from which a placed mesh hides what stands behind it.
constexpr float kOccluderMinHalfHeight = 2.0f;
constexpr float kOccluderMinHalfWidth = 4.0f;
// Square metres (in the mesh's own units) from which a triangle goes into the occlusion picture.
constexpr float kOccluderMinTriangleArea = 12.0f;
// Metres a triangle must measure across its narrowest way: kerbs, parapets and ledges
// are long but thin, and hide next to nothing behind them.
constexpr float kOccluderMinThickness = 1.5f;

}  // namespace

bool SceneRenderer::Frustum::SeesBox(const Vector3& c, const Vector3& e) const {
    for (const auto& p : planes) {
        const float distance = p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3];
        const float reach = std::fabs(p[0]) * e.x + std::fabs(p[1]) * e.y + std::fabs(p[2]) * e.z;
        if (distance + reach < 0.0f) return false;
    }
    return true;
}

SceneRenderer::Frustum SceneRenderer::FrustumOf(const Matrix4x4& vp) {
    Frustum f{};
    const Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const float length = std::sqrt(rows[i].x * rows[i].x + rows[i].y * rows[i].y + rows[i].z * rows[i].z);
        const float inv = length > 0.0f ? 1.0f / length : 0.0f;
        f.planes[i][0] = rows[i].x * inv;
        f.planes[i][1] = rows[i].y * inv;
        f.planes[i][2] = rows[i].z * inv;
        f.planes[i][3] = rows[i].w * inv;
    }
    return f;
}

void SceneRenderer::WorldBox(const Matrix4x4& m, const Vector3& c, const Vector3& e, Vector3& outCenter,
                             Vector3& outExtents) {
    outCenter = m.MultiplyPoint3x4(c);
    outExtents = {std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                  std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                  std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z};
}

const SceneRenderer::OccluderMesh& SceneRenderer::OccluderFor(const Mesh& mesh) {
    OccluderMesh& occluder = m_occluderMeshes[&mesh];
    occluder.lastUsed = m_frame;
    if (occluder.version == mesh.version() && occluder.vertexCount == mesh.vertexCount()) return occluder;
    // Walls, roofs and slabs only: a lamp or a bench hides nothing worth the work of
    // drawing it, and its vertices are left out so they are not projected either.
    occluder.positions.clear();
    occluder.subMeshes.assign(static_cast<std::size_t>(mesh.subMeshCount()), {});
    const auto& positions = mesh.vertices();
    std::unordered_map<std::uint32_t, std::uint32_t> remap;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        OccluderMesh::Surface& surface = occluder.subMeshes[static_cast<std::size_t>(s)];
        const auto& triangles = mesh.GetTriangles(s);
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const std::uint32_t t[3] = {triangles[i], triangles[i + 1], triangles[i + 2]};
            if (t[0] >= positions.size() || t[1] >= positions.size() || t[2] >= positions.size()) continue;
            const float doubleArea =
                Vector3::Cross(positions[t[1]] - positions[t[0]], positions[t[2]] - positions[t[0]]).Magnitude();
            if (doubleArea < 2.0f * kOccluderMinTriangleArea) continue;
            // The least height of a triangle is the one over its longest side.
            const float longest = std::max({(positions[t[1]] - positions[t[0]]).Magnitude(),
                                            (positions[t[2]] - positions[t[1]]).Magnitude(),
                                            (positions[t[0]] - positions[t[2]]).Magnitude()});
            if (doubleArea < kOccluderMinThickness * longest) continue;
            for (std::uint32_t v : t) {
                const auto [it, added] = remap.try_emplace(v, static_cast<std::uint32_t>(occluder.positions.size()));
                if (added) occluder.positions.push_back(positions[v]);
                surface.indices.push_back(it->second);
            }
        }
        surface.sharedEdges = OcclusionBuffer::SharedEdges(surface.indices);
    }
    occluder.version = mesh.version();
    occluder.vertexCount = mesh.vertexCount();
    return occluder;
}

void SceneRenderer::BuildOccluders(const Frustum& frustum, int width, int height) {
    m_occlusion.Begin(m_passViewProj, std::max(width / kOcclusionCellPixels, 1),
                      std::max(height / kOcclusionCellPixels, 1));
    // Every surface of one placed mesh goes in at once, so its vertices are projected once.
    m_occluders.clear();
    for (const FrameBatch& batch : m_batches) {
        if (batch.material->shader() != ShaderKind::Standard) continue;
        const Mesh::Bounds& bounds = batch.mesh->bounds();
        for (std::size_t i = 0; i < batch.count; ++i) {
            const Matrix4x4& m = m_frameMatrices[batch.first + i];
            Vector3 c, e;
            WorldBox(m, bounds.center, bounds.extents, c, e);
            // Walls: tall and wide. Flat ground hides nothing and small things hide little.
            if (e.y < kOccluderMinHalfHeight || std::max(e.x, e.z) < kOccluderMinHalfWidth) continue;
            if (!frustum.SeesBox(c, e)) continue;
            m_occluders.push_back({batch.mesh, batch.subMesh, &m});
        }
    }
    std::sort(m_occluders.begin(), m_occluders.end(), [](const Caster& a, const Caster& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.matrix < b.matrix;
    });
    std::vector<OcclusionBuffer::TriangleList> lists;
    for (std::size_t start = 0; start < m_occluders.size();) {
        const OccluderMesh& occluder = OccluderFor(*m_occluders[start].mesh);
        std::size_t end = start;
        lists.clear();
        for (; end < m_occluders.size() && m_occluders[end].mesh == m_occluders[start].mesh &&
               m_occluders[end].matrix == m_occluders[start].matrix;
             ++end) {
            const auto subMesh = static_cast<std::size_t>(m_occluders[end].subMesh);
            if (subMesh >= occluder.subMeshes.size() || occluder.subMeshes[subMesh].indices.empty()) continue;
            lists.push_back({&occluder.subMeshes[subMesh].indices, &occluder.subMeshes[subMesh].sharedEdges});
        }
        if (!lists.empty()) m_occlusion.AddOccluder(occluder.positions, lists, *m_occluders[start].matrix);
        start = end;
    }
    m_occlusion.Finish();
}

}  // namespace qv
