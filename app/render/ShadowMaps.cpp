// The sun's shadow maps: a resting map of what stands still, drawn seldom, and the
// frame's map, the resting one copied with what moves drawn on top.
#include <cmath>

#include "app/render/SceneRenderer.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"

namespace qv {
namespace {

// The sun's shadow covers this many metres around a point this far ahead of the camera.
constexpr float kShadowRadius = 72.0f;
constexpr float kShadowAhead = 45.0f;
// The resting map serves while the point it was drawn around stays this close (metres);
// the margin between this and the radius is what the camera's view may lose at the edge.
constexpr float kRestingReuseDistance = 10.0f;
// The frame's map is used again for this many frames while nothing forces a new one:
// what moves trails its shadow by a frame at worst.
constexpr std::uint64_t kShadowReuseFrames = 2;

}  // namespace

void SceneRenderer::AllocateShadowMaps() {
    FreeShadowMaps();
    for (ShadowTarget* target : {&m_restingShadow, &m_frameShadows[0], &m_frameShadows[1]}) {
        glGenTextures(1, &target->texture);
        glBindTexture(GL_TEXTURE_2D, target->texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_shadowSize, m_shadowSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &target->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target->texture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_shadowAllocated = m_shadowSize;
    m_restingCasters.Invalidate();
    m_frameShadowHasMovers = false;
    m_frameShadowRegions.Forget();
}

void SceneRenderer::FreeShadowMaps() {
    for (ShadowTarget* target : {&m_restingShadow, &m_frameShadows[0], &m_frameShadows[1]}) {
        if (target->fbo) glDeleteFramebuffers(1, &target->fbo);
        if (target->texture) glDeleteTextures(1, &target->texture);
        *target = {};
    }
    m_shadowAllocated = 0;
}

template <typename Pick>
void SceneRenderer::DrawCasters(const ShadowTarget& target, const Matrix4x4& viewProj, bool clear, Pick&& pick,
                                TexelRect* moversDrawn) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, m_shadowSize, m_shadowSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
    // A frame of one texel stays at the far depth: lookups clamped to the edge read it,
    // so whatever lies outside the map is lit without a test in the shader.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, m_shadowSize - 2, m_shadowSize - 2);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Faces turned away from the sun lie behind its lit faces on closed shapes: the
    // map comes out the same without rasterising them.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    m_shadow.Use();
    glUniformMatrix4fv(m_shadow.Location("uViewProj"), 1, GL_FALSE, viewProj.m);
    const Frustum frustum = FrustumOf(viewProj);
    // Casters are grouped by mesh alone: depth needs no material, so one draw serves them all.
    std::size_t start = 0;
    while (start < m_casters.size()) {
        const Caster& first = m_casters[start];
        const Mesh::Bounds& bounds = first.mesh->bounds();
        m_visible.clear();
        std::size_t end = start;
        for (; end < m_casters.size() && m_casters[end].mesh == first.mesh && m_casters[end].subMesh == first.subMesh;
             ++end) {
            if (!pick(m_casters[end])) continue;
            const Matrix4x4& m = *m_casters[end].matrix;
            Vector3 c, e;
            WorldBox(m, bounds.center, bounds.extents, c, e);
            if (!frustum.SeesBox(c, e)) continue;
            m_visible.push_back(m);
            if (moversDrawn && !m_restingCasters.InRestingMap(m_casters[end].index)) {
                moversDrawn->Add(TexelRect::Covering(viewProj, c, e, m_shadowSize));
            }
        }
        start = end;
        if (m_visible.empty()) continue;
        const auto& gpu = m_cache.MeshFor(*first.mesh, m_instanceBuffer);
        if (first.subMesh >= static_cast<int>(gpu.subMeshes.size())) continue;
        const auto [firstIndex, count] = gpu.subMeshes[static_cast<std::size_t>(first.subMesh)];
        if (count == 0) continue;
        UploadInstances(m_visible.data(), m_visible.size());
        glBindVertexArray(gpu.vao);
        PointInstances(0);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(firstIndex) * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(m_visible.size()));
        ++m_stats.drawCalls;
        ++m_stats.shadowDrawCalls;
        m_stats.triangles += static_cast<int>(m_visible.size()) * (count / 3);
        m_stats.shadowTriangles += static_cast<int>(m_visible.size()) * (count / 3);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::RenderShadowMap(const Camera& camera, const Light* sun) {
    if (!sun || sun->shadows() == LightShadows::None) return;
    m_sun.shadowMode = sun->shadows() == LightShadows::Hard ? 1 : 2;
    if (m_shadowAllocated != m_shadowSize) AllocateShadowMaps();

    const Vector3 eye = camera.transform()->position();
    Vector3 flatForward = camera.transform()->forward();
    flatForward.y = 0.0f;
    flatForward = flatForward.SqrMagnitude() > 1e-6f ? flatForward.Normalized() : Vector3::Forward();
    Vector3 center = eye + flatForward * kShadowAhead;
    center.y = 0.0f;

    const bool restingHolds = m_restingCasters.RestingMapHolds() && m_resting.size == m_shadowSize &&
                              (center - m_resting.center).Magnitude() < kRestingReuseDistance &&
                              Vector3::Dot(m_sun.direction, m_resting.sunDirection) > 0.99999f;
    if (!restingHolds) {
        const Vector3 up = std::fabs(m_sun.direction.y) > 0.99f ? Vector3::Forward() : Vector3::Up();
        Matrix4x4 view = Matrix4x4::LookAt(center - m_sun.direction * 300.0f, center, up);
        // Snap the centre to whole shadow texels so edges do not crawl as the camera moves.
        const float texel = 2.0f * kShadowRadius / static_cast<float>(m_shadowSize);
        const Vector3 origin = view.MultiplyPoint3x4(Vector3::Zero());
        const Vector3 snapped(std::round(origin.x / texel) * texel, std::round(origin.y / texel) * texel, origin.z);
        view = Matrix4x4::Translate(snapped - origin) * view;
        const Matrix4x4 proj =
            Matrix4x4::Ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 600.0f);
        m_resting = {m_shadowSize, center, m_sun.direction, proj * view};
        m_restingCasters.StartRestingMap();
        DrawCasters(m_restingShadow, m_resting.viewProj, true,
                    [&](const Caster& caster) { return m_restingCasters.InRestingMap(caster.index); });
    }
    m_sun.viewProj = m_resting.viewProj;

    if (!m_restingCasters.AnyOutsideRestingMap()) {
        // Nothing moves: the resting map is the frame's map.
        m_sampledShadow = m_restingShadow.texture;
        m_frameShadowHasMovers = false;
        return;
    }
    if (m_frameShadowHasMovers && m_frameShadowGeneration == m_restingCasters.generation() &&
        m_frame - m_frameShadowFrame < kShadowReuseFrames) {
        m_sampledShadow = m_frameShadows[m_frameShadow].texture;
        return;
    }
    m_frameShadow ^= 1;
    const ShadowTarget& target = m_frameShadows[m_frameShadow];
    const std::uint64_t generation = m_restingCasters.generation();
    TexelRect movers;
    if (!restingHolds) {
        // The resting map is still being drawn: copying it now would wait for it. Every
        // caster goes into this map instead; depth keeps the nearest whatever the order,
        // so it comes out as the copy with the movers on top would.
        DrawCasters(
            target, m_resting.viewProj, true, [](const Caster&) { return true; }, &movers);
    } else {
        // The map holds the resting map already, but for where its movers were drawn at
        // its last use: only those texels are copied (software GL copies on this thread).
        const TexelRect restore = m_frameShadowRegions.ToRestore(m_frameShadow, generation, m_shadowSize);
        if (!restore.empty()) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m_restingShadow.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo);
            glDisable(GL_SCISSOR_TEST);
            glBlitFramebuffer(restore.x0, restore.y0, restore.x1, restore.y1, restore.x0, restore.y0, restore.x1,
                              restore.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
        DrawCasters(
            target, m_resting.viewProj, false,
            [&](const Caster& caster) { return !m_restingCasters.InRestingMap(caster.index); }, &movers);
    }
    m_frameShadowRegions.Drawn(m_frameShadow, generation, movers);
    m_frameShadowGeneration = generation;
    m_frameShadowFrame = m_frame;
    m_frameShadowHasMovers = true;
    m_sampledShadow = target.texture;
}

}  // namespace qv
