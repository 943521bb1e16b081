#pragma once
#include <string>
#include <string_view>

namespace qv {

class GameObject;

/// Text paths of scene objects for scripts and logs: "Root/Child/Grandchild",
/// from the object's scene root.
///
/// A name shared by several siblings gets its 0-based index among the siblings
/// of that name ("Row[2]"); an empty name is written as its child index ("[3]").
/// Roots follow the same rule across all loaded scenes together, in load order.
/// Characters that would read as path syntax ('/', '[', ']', '\') are escaped
/// with '\'. Resolve reads the same paths back; a bare name that several
/// siblings share resolves to the first of them.
class UiPath {
public:
    /// Empty for null.
    static std::string Of(const GameObject* object);
    /// The object at `path` in the loaded scenes (active or not), or null.
    static GameObject* Resolve(std::string_view path);
};

}  // namespace qv
