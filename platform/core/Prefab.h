#pragma once
#include <functional>
#include <string>

namespace qv {

class GameObject;

/// A template: a named factory that builds a fresh object tree each time it is
/// instantiated. The root it returns keeps its own active flag, so a copy of a
/// hidden template stays hidden.
struct Prefab {
    std::string name;
    std::function<GameObject*()> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace qv
