/*
 * Keeps the object tree and answers searches over it. A parent owns its children and each object
 * owns its components through unique_ptr, while an object without a parent is owned by its scene's
 * root list. Creation, activation and component attachment change the tree first and then report
 * to the engine. Tag searches read the engine's tag lists, except for "Untagged", which walks the
 * loaded scenes as name searches do.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace qv {

GameObject::GameObject(std::string name) : m_name(std::move(name)) {}

// Ownership moves into the parent's child list or the scene's roots before the engine hears of the
// object, so the returned pointer is borrowed. A child takes its parent's scene and starts
// inactive in the hierarchy if the parent is.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Get();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->m_parent = p;
        raw->m_scene = p->m_scene;
        raw->m_activeInHierarchy = p->m_activeInHierarchy;
        p->m_children.push_back(std::move(owned));
    } else {
        Scene* scene = engine.SceneForNewObjects();
        raw->m_scene = scene;
        scene->m_roots.push_back(std::move(owned));
    }
    raw->m_transform.MarkChanged();
    engine.OnObjectCreated(raw);
    // A child created under a live parent outside a batch is live at once; under a
    // parent still being built it waits for the batch like its parent.
    if (parent && !parent->gameObject()->m_live) raw->m_live = false;
    return raw;
}

GameObject::~GameObject() {
    // Children first, then our components, so handles to anything below read empty.
    while (!m_children.empty()) {
        // Taken out of the list before it is destroyed, so code run by the destructor never finds
        // a half-destroyed entry there.
        auto last = std::move(m_children.back());
        m_children.pop_back();
        last.reset();
    }
    // One at a time from the last, so a component's destructor that looks at its
    // siblings (a body finding its colliders) sees a list that is whole.
    while (!m_components.empty()) {
        auto last = std::move(m_components.back());
        m_components.pop_back();
        last.reset();
    }
    if (Engine::Alive()) Engine::Get().UnregisterTag(this, m_tag);
}

void GameObject::SetTag(std::string tag) {
    if (tag == m_tag) return;
    // Must come before the assignment: the engine needs the old tag to find the entry.
    Engine::Get().UnregisterTag(this, m_tag);
    m_tag = std::move(tag);
    Engine::Get().RegisterTag(this);
}

void GameObject::SetLayer(int layer) { m_layer = std::clamp(layer, 0, 31); }

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(m_children.size())) return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

// Each object's own flag is left alone, so a child switched off itself stays inactive when its
// parent comes back on, and so does everything below it.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    m_activeInHierarchy = parentActive && m_activeSelf;
    for (auto& child : m_children) child->RefreshActiveInHierarchy(m_activeInHierarchy);
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) return;
    // Read before the refresh overwrites it. Under an inactive parent it is false before and
    // after, though the own flag has changed.
    const bool was = m_activeInHierarchy;
    m_activeSelf = active;
    RefreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
    Engine::Get().OnActiveChanged(this, was);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, std::uint32_t hooks) {
    Component* raw = c.get();
    raw->m_gameObject = this;
    raw->m_hooks = hooks;
    m_components.push_back(std::move(c));
    Engine::Get().OnComponentAttached(raw);
}

void GameObject::SendMessage(std::string_view message, const std::any& arg) {
    if (!m_activeInHierarchy) return;
    const Ref<GameObject> self(this);
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_destroyQueued) continue;
        c->HandleMessage(message, arg);
        // The handler may have destroyed this object, and the loop condition would then read a
        // freed list.
        if (!self) return;
    }
}

void GameObject::BroadcastMessage(std::string_view message, const std::any& arg) {
    const Ref<GameObject> self(this);
    SendMessage(message, arg);
    for (std::size_t i = 0; self && i < m_children.size(); ++i) m_children[i]->BroadcastMessage(message, arg);
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    Engine::Get().ForEachObject([&](GameObject& o) {
        // The walk can't be stopped early, so the check on `found` keeps the first match.
        if (!found && o.m_name == name) found = &o;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    if (tag == "Untagged") {
        GameObject* found = nullptr;
        Engine::Get().ForEachObject([&](GameObject& o) {
            if (!found && o.m_tag == tag) found = &o;
        });
        return found;
    }
    const auto* list = Engine::Get().TagList(tag);
    if (!list) return nullptr;
    for (GameObject* o : *list) {
        // A listed object may be inactive, queued for destruction or not yet awake; such entries
        // are passed over.
        if (o->m_activeInHierarchy && !o->m_destroyQueued && o->m_live) return o;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (tag == "Untagged") {
        Engine::Get().ForEachObject([&](GameObject& o) {
            if (o.m_tag == tag) out.push_back(&o);
        });
        return out;
    }
    if (const auto* list = Engine::Get().TagList(tag)) {
        for (GameObject* o : *list) {
            if (o->m_activeInHierarchy && !o->m_destroyQueued && o->m_live) out.push_back(o);
        }
    }
    return out;
}

// Uses the same filter as FindGameObjectsWithTag without building a list; the two must change
// together to agree.
int GameObject::CountWithTag(std::string_view tag) {
    if (tag == "Untagged") return static_cast<int>(FindGameObjectsWithTag(tag).size());
    int n = 0;
    if (const auto* list = Engine::Get().TagList(tag)) {
        for (GameObject* o : *list) {
            if (o->m_activeInHierarchy && !o->m_destroyQueued && o->m_live) ++n;
        }
    }
    return n;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : m_roots) out.push_back(r.get());
    return out;
}

// Unlike Find, this also returns inactive objects. A child's whole subtree is searched before the
// next sibling, so a deeper match can win over a direct child.
GameObject* GameObject::FindInHierarchy(std::string_view name) {
    if (m_name == name) return this;
    for (const auto& child : m_children) {
        if (GameObject* found = child->FindInHierarchy(name)) return found;
    }
    return nullptr;
}

}  // namespace qv
