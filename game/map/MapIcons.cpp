/*
 * Keeps one pool of flat icons per source and lays them out again after each frame's updates.
 * LateUpdate collects what a source marks, asks IconFor for icons 0, 1, 2 and so on, places them,
 * and hides those left over. Icons belong to places in that list, not to objects, so a car may get
 * a different icon next frame. Pools match sources by index, so sources should not be reordered
 * once icons exist.
 */
#include "game/map/MapIcons.h"

#include "game/world/Layers.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace qv {

int MapIcons::ShownCount(std::size_t source) const { return source < m_pools.size() ? m_pools[source].shown : 0; }

// LateUpdate has to size m_pools first. Colour, size and shape are read only when the material or
// icon is made, so later changes to the source miss existing icons.
GameObject* MapIcons::IconFor(std::size_t source, int index) {
    Pool& pool = m_pools[source];
    const Source& kind = sources[source];
    if (!pool.material) {
        pool.material = Material::Create(ShaderKind::Unlit, "MapIcon_" + kind.name);
        pool.material->SetColor(kind.color);
    }
    while (static_cast<int>(pool.icons.size()) <= index) {
        GameObject* icon = GameObject::Create(kind.name + "_Icon", transform());
        icon->SetLayer(kLayerMap);
        icon->transform()->SetLocalScale({kind.size, 0.2f, kind.length > 0.0f ? kind.length : kind.size});
        auto* renderer = icon->AddComponent<MeshRenderer>();
        renderer->SetMesh(Primitives::Shared(kind.shape == Shape::Disc ? PrimitiveType::Cylinder : PrimitiveType::Box));
        renderer->SetSharedMaterial(pool.material);
        renderer->SetCastShadows(false);
        pool.icons.emplace_back(icon);
    }
    GameObject* icon = pool.icons[static_cast<std::size_t>(index)].Get();
    if (!icon->activeSelf()) icon->SetActive(true);
    return icon;
}

void MapIcons::LateUpdate() {
    m_pools.resize(sources.size());
    Vector3 shift;
    if (const GameObject* plane = mapPlane.Get()) shift = plane->transform()->position();
    for (std::size_t s = 0; s < sources.size(); ++s) {
        const Source& kind = sources[s];
        m_marked.clear();
        // This assignment replaces the list, so it must come before the children and the single
        // object are appended.
        if (!kind.tag.empty()) m_marked = GameObject::FindGameObjectsWithTag(kind.tag);
        if (GameObject* parent = kind.parent.Get()) {
            for (int i = 0; i < parent->childCount(); ++i) {
                GameObject* child = parent->GetChild(i);
                if (child->activeInHierarchy()) m_marked.push_back(child);
            }
        }
        if (GameObject* one = kind.single.Get(); one && one->activeInHierarchy()) m_marked.push_back(one);

        Pool& pool = m_pools[s];
        int n = 0;
        for (GameObject* marked : m_marked) {
            GameObject* icon = IconFor(s, n++);
            const Vector3 at = marked->transform()->position();
            // The object's own height is dropped, so a car on a bridge and one below it lie
            // equally high.
            icon->transform()->SetPosition({at.x + shift.x, shift.y + kind.height, at.z + shift.z});
            const float yaw = kind.turns ? marked->transform()->eulerAngles().y : 0.0f;
            icon->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        }
        // With 5 icons shown last frame and 3 now, icons 3 and 4 are hidden.
        for (int i = n; i < pool.shown; ++i) {
            if (GameObject* icon = pool.icons[static_cast<std::size_t>(i)].Get()) icon->SetActive(false);
        }
        pool.shown = n;
    }
}

}  // namespace qv
