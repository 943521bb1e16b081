#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace qv {

/// What the desktop program draws, without walking the scene: renderers, lights,
/// cameras and particle systems add themselves here when enabled on an active
/// object and leave when disabled, deactivated or destroyed, so every list holds
/// exactly the live, enabled ones. Order within a list is not meaningful, except
/// for cameras (by depth, then in the order they were enabled).
class RenderWorld : public EngineSystem {
public:
    static RenderWorld& Get();

    /// One mesh renderer to draw.
    struct RenderItem {
        const Renderer* renderer;
        const Matrix4x4* localToWorld;
        const Mesh* mesh;
        const std::vector<std::shared_ptr<Material>>* materials;
        int layer;
    };
    /// Every mesh and skinned mesh renderer that has a mesh and whose object's layer
    /// is in `layerMask`.
    template <typename Fn>
    void ForEachRenderer(Fn&& fn, std::uint32_t layerMask = 0xFFFFFFFFu) const;

    /// Mesh renderers that share a mesh, sub-mesh and material: one instanced draw.
    struct Batch {
        const Mesh* mesh;
        int subMesh;
        const Material* material;
        /// World matrix of every instance.
        const std::vector<Matrix4x4>* matrices;
    };
    /// Groups the mesh renderers on `layerMask` layers by (material, mesh, sub-mesh),
    /// in render-queue order (sky, opaque, then blended). Material i of a renderer
    /// draws sub-mesh i (the last sub-mesh when there are more materials). Skinned
    /// renderers are not batched: draw them from ForEachRenderer. Blended batches are
    /// not sorted by distance; a camera that needs that sorts them itself.
    void ForEachBatch(std::uint32_t layerMask, const std::function<void(const Batch&)>& fn);

    template <typename Fn>
    void ForEachLine(Fn&& fn) const {
        for (Renderer* r : m_renderers[Index(RendererKind::Line)]) fn(static_cast<const LineRenderer&>(*r));
    }
    template <typename Fn>
    void ForEachTrail(Fn&& fn) const {
        for (Renderer* r : m_renderers[Index(RendererKind::Trail)]) fn(static_cast<const TrailRenderer&>(*r));
    }
    /// Every enabled particle system whose renderer is enabled too: fn(system, renderer).
    template <typename Fn>
    void ForEachParticleSystem(Fn&& fn) const;
    template <typename Fn>
    void ForEachLight(Fn&& fn) const {
        for (const Light* l : m_lights) fn(*l);
    }

    /// Enabled cameras by depth, lowest first (equal depths in the order they were enabled).
    std::vector<Camera*> Cameras() const;
    /// Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& EnabledCameras() const { return m_cameras; }

    std::size_t RendererCount(RendererKind kind) const { return m_renderers[Index(kind)].size(); }
    std::size_t LightCount() const { return m_lights.size(); }
    std::size_t ParticleSystemCount() const { return m_particleSystems.size(); }

    // Called by the components themselves on enable and disable.
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);

    void OnReset() override;

private:
    RenderWorld() = default;
    static constexpr std::size_t Index(RendererKind kind) { return static_cast<std::size_t>(kind); }

    struct BatchEntry {
        int queue;
        const Material* material;
        const Mesh* mesh;
        int subMesh;
        const Matrix4x4* matrix;
        bool operator==(const BatchEntry&) const = default;
    };
    /// The entries of one layer mask as last gathered, and the same sorted into batches.
    struct BatchOrder {
        std::uint32_t layerMask = 0;
        std::vector<BatchEntry> gathered;
        std::vector<BatchEntry> sorted;
    };

    std::array<std::vector<Renderer*>, 5> m_renderers;
    std::vector<Light*> m_lights;
    std::vector<Camera*> m_cameras;
    std::vector<ParticleSystem*> m_particleSystems;

    std::vector<BatchEntry> m_batchEntries;
    /// The world mostly stands as it was: the last order of each mask serves again while
    /// nothing was added, removed or changed (a few masks: the screen's and the maps').
    static constexpr std::size_t kBatchOrders = 4;
    std::vector<BatchOrder> m_batchOrders;
    std::vector<Matrix4x4> m_batchMatrices;
};

template <typename Fn>
void RenderWorld::ForEachRenderer(Fn&& fn, std::uint32_t layerMask) const {
    for (RendererKind kind : {RendererKind::Mesh, RendererKind::SkinnedMesh}) {
        for (const Renderer* r : m_renderers[Index(kind)]) {
            const Mesh* mesh = kind == RendererKind::Mesh ? static_cast<const MeshRenderer*>(r)->mesh().get()
                                                          : static_cast<const SkinnedMeshRenderer*>(r)->mesh().get();
            const int layer = r->gameObject()->layer();
            if (!mesh || layer < 0 || layer > 31 || !(layerMask & (1u << static_cast<unsigned>(layer)))) continue;
            const RenderItem item{r, &r->transform()->localToWorldMatrix(), mesh, &r->sharedMaterials(), layer};
            fn(item);
        }
    }
}

template <typename Fn>
void RenderWorld::ForEachParticleSystem(Fn&& fn) const {
    for (const ParticleSystem* p : m_particleSystems) {
        const ParticleSystemRenderer* r = p->renderer();
        if (r && r->isActiveAndEnabled()) fn(*p, *r);
    }
}

}  // namespace qv
