#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace qv {

class Scene;

/// A named node of a scene: tag, layer, own active flag, a transform, ordered
/// children and components. `activeInHierarchy` is its own flag and all its
/// parents'.
class GameObject : public Object {
public:
    /// Creates an object under `parent` (world pose identity), or as a root of the
    /// scene being built, else of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform* transform() { return &m_transform; }
    const Transform* transform() const { return &m_transform; }
    Scene* scene() const { return m_scene; }
    GameObject* parent() const { return m_parent; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    /// This object or the first below it (depth first, inactive ones too) named `name`.
    GameObject* FindInHierarchy(std::string_view name);

    /// Adds a component; on a live, active object it wakes and enables at once.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    /// First T on this object or below it, depth first (inactive objects skipped unless asked).
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every T on this object and below it, depth first (inactive objects skipped unless asked).
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// First T on this object or its ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Calls the handler named `message` on every component of this object; having
    /// no receiver is fine. Inactive objects receive nothing.
    void SendMessage(std::string_view message, const std::any& arg = {});
    /// Like SendMessage, then the same for every child below, depth first.
    void BroadcastMessage(std::string_view message, const std::any& arg = {});

    /// First active object with this name in any loaded scene.
    static GameObject* Find(std::string_view name);
    /// First active object with this tag in any loaded scene.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static int CountWithTag(std::string_view tag);

    /// True once the object has entered the world (its scene finished building).
    bool live() const { return m_live; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;

    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> c, std::uint32_t hooks);
    void RefreshActiveInHierarchy(bool parentActive);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_live = false;
    bool m_destroyQueued = false;
    Transform m_transform{this};
    Scene* m_scene = nullptr;
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), HooksOf<T>());
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyQueued) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyQueued) out.push_back(t);
    }
    return out;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyQueued) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (const auto& child : m_children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->m_parent) {
        if (!includeInactive && !o->m_activeInHierarchy) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace qv
