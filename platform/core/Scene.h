#pragma once
#include <memory>
#include <string>
#include <vector>

namespace qv {

class GameObject;

/// A loaded scene: a name and its ordered root objects. Built by the builder
/// registered under its name (see SceneManager).
class Scene {
public:
    explicit Scene(std::string name, int handle) : m_name(std::move(name)), m_handle(handle) {}

    const std::string& name() const { return m_name; }
    int handle() const { return m_handle; }
    bool isLoaded() const { return m_loaded; }
    int rootCount() const { return static_cast<int>(m_roots.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;

    std::string m_name;
    int m_handle;
    bool m_loaded = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace qv
