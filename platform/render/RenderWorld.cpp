/*
 * Keeps the lists of enabled render components and turns the mesh renderers into instanced
 * batches. The lists hold plain pointers and own nothing, so a component has to leave before it is
 * destroyed. Each listed component stores its own slot, which makes a double add harmless and lets
 * everything but cameras be removed without a search. Batching gathers the visible entries, reuses
 * the stored order for that layer mask if they are unchanged, and then hands out each run of equal
 * entries.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <tuple>

#include "platform/render/RenderSettings.h"

namespace qv {
namespace {

/// Swap-and-pop removal: the moved item learns its new slot.
template <typename T>
void AddTo(std::vector<T*>& list, T* item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(item);
}

template <typename T, typename SlotOf>
void RemoveFrom(std::vector<T*>& list, T* item, int& slot, SlotOf slotOf) {
    // After a list was cleared, a slot can lie past the end or name another item. Then only the
    // slot is reset and the list stays untouched.
    if (slot < 0 || static_cast<std::size_t>(slot) >= list.size() || list[static_cast<std::size_t>(slot)] != item) {
        slot = -1;
        return;
    }
    T* last = list.back();
    list[static_cast<std::size_t>(slot)] = last;
    // Removing A from [A, B, C] moves C to index 0 and its slot from 2 to 0. When the item is
    // itself the last, this writes its own slot, so the -1 has to come afterwards.
    slotOf(last) = slot;
    list.pop_back();
    slot = -1;
}

}  // namespace

RenderWorld& RenderWorld::Get() {
    // Never destroyed: components that outlive static destruction may still leave the lists.
    static RenderWorld* world = [] {
        auto* w = new RenderWorld();
        Engine::Get().AddSystem(w);
        return w;
    }();
    return *world;
}

void RenderWorld::Add(Renderer* r) {
    if (r->m_worldSlot >= 0) return;
    // Stored on entry because Remove picks the list by this index and does not ask for the kind
    // again.
    r->m_worldList = static_cast<int>(Index(r->kind()));
    AddTo(m_renderers[static_cast<std::size_t>(r->m_worldList)], r, r->m_worldSlot);
}

void RenderWorld::Remove(Renderer* r) {
    if (r->m_worldSlot < 0) return;
    RemoveFrom(m_renderers[static_cast<std::size_t>(r->m_worldList)], r, r->m_worldSlot,
               [](Renderer* o) -> int& { return o->m_worldSlot; });
}

void RenderWorld::Add(Light* l) { AddTo(m_lights, l, l->m_worldSlot); }

void RenderWorld::Remove(Light* l) {
    RemoveFrom(m_lights, l, l->m_worldSlot, [](Light* o) -> int& { return o->m_worldSlot; });
}

void RenderWorld::Add(ParticleSystem* p) { AddTo(m_particleSystems, p, p->m_worldSlot); }

void RenderWorld::Remove(ParticleSystem* p) {
    RemoveFrom(m_particleSystems, p, p->m_worldSlot, [](ParticleSystem* o) -> int& { return o->m_worldSlot; });
}

void RenderWorld::Add(Camera* c) {
    // Cameras keep the order they were enabled in (Camera::main picks the first).
    if (c->m_worldSlot >= 0) return;
    // For a camera the slot is only a listed flag, not an index: erasing shifts the later cameras
    // without updating them.
    c->m_worldSlot = 1;
    m_cameras.push_back(c);
}

void RenderWorld::Remove(Camera* c) {
    if (c->m_worldSlot < 0) return;
    c->m_worldSlot = -1;
    std::erase(m_cameras, c);
}

std::vector<Camera*> RenderWorld::Cameras() const {
    std::vector<Camera*> out = m_cameras;
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return out;
}

// The entry and matrix buffers are members reused by each call, so fn must not call this method
// again or keep the matrices pointer after it returns.
void RenderWorld::ForEachBatch(std::uint32_t layerMask, const std::function<void(const Batch&)>& fn) {
    m_batchEntries.clear();
    for (const Renderer* r : m_renderers[Index(RendererKind::Mesh)]) {
        const Mesh* mesh = static_cast<const MeshRenderer*>(r)->mesh().get();
        const int layer = r->gameObject()->layer();
        // The range test comes before the shift, because shifting a 32-bit value by a negative
        // amount or by 32 and more is undefined.
        if (!mesh || layer < 0 || layer > 31 || !(layerMask & (1u << static_cast<unsigned>(layer)))) continue;
        const Matrix4x4* matrix = &r->transform()->localToWorldMatrix();
        const auto& materials = r->sharedMaterials();
        const int lastSubMesh = mesh->subMeshCount() - 1;
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const Material* m = materials[i].get();
            if (!m) continue;
            // With three materials on a mesh of two sub-meshes, the entries draw sub-meshes 0, 1
            // and 1.
            m_batchEntries.push_back({m->renderQueue(), m, mesh, std::min(static_cast<int>(i), lastSubMesh), matrix});
        }
    }
    auto order = std::find_if(m_batchOrders.begin(), m_batchOrders.end(),
                              [layerMask](const BatchOrder& o) { return o.layerMask == layerMask; });
    if (order == m_batchOrders.end()) {
        // The entry created first goes, however recently it was used: a fifth mask pushes out the
        // first.
        if (m_batchOrders.size() >= kBatchOrders) m_batchOrders.erase(m_batchOrders.begin());
        m_batchOrders.push_back({layerMask, {}, {}});
        order = m_batchOrders.end() - 1;
    }
    // Matrices are compared by address, not content, so an object that only moved can keep the
    // sorted order. Its current matrix is read when the batch is filled.
    if (order->gathered != m_batchEntries) {
        order->gathered = m_batchEntries;
        order->sorted = m_batchEntries;
        // By the order materials and meshes were made, not by their addresses: the draws
        // then come in the same order on every run, and so do the pixels where two
        // surfaces meet at the same depth.
        std::sort(order->sorted.begin(), order->sorted.end(), [](const BatchEntry& a, const BatchEntry& b) {
            const auto key = [](const BatchEntry& e) {
                return std::tuple(e.queue, e.material->creationOrder(), e.mesh->creationOrder(), e.subMesh);
            };
            return key(a) < key(b);
        });
    }
    const std::vector<BatchEntry>& entries = order->sorted;
    std::size_t start = 0;
    while (start < entries.size()) {
        const BatchEntry& first = entries[start];
        m_batchMatrices.clear();
        std::size_t end = start;
        // Sorting has put equal entries side by side, so a batch ends at the first difference.
        while (end < entries.size() && entries[end].material == first.material && entries[end].mesh == first.mesh &&
               entries[end].subMesh == first.subMesh) {
            m_batchMatrices.push_back(*entries[end].matrix);
            ++end;
        }
        fn(Batch{first.mesh, first.subMesh, first.material, &m_batchMatrices});
        start = end;
    }
}

void RenderWorld::OnReset() {
    // Engine::Reset has already disabled every component, which took each out of its list.
    for (auto& list : m_renderers) list.clear();
    // The stored orders point at materials, meshes and matrices of the old world.
    m_batchOrders.clear();
    m_lights.clear();
    m_cameras.clear();
    m_particleSystems.clear();
    RenderSettings::Reset();
    ParticleSystem::ResetSeeds();
}

}  // namespace qv
