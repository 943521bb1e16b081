#pragma once
#include <string>
#include <string_view>

namespace qv {

class GameObject;

/// Names scene objects the way automation scripts write them.
///
/// A plain path is a UiPath: names from a scene root joined with '/'
/// (`Canvas/Menu/Play`); `Name[k]` is the k-th (0-based) sibling called Name, for
/// names that repeat; `[k]` is the k-th child whatever its name, for empty names;
/// '\' escapes a '/', '[', ']' or '\' inside a name. Roots are counted over all
/// loaded scenes together, in load order. Paths reach inactive objects too. Three
/// prefixes search instead, and only see active objects: `tag:NAME` (first object
/// with that tag), `find:NAME` (first object with that name anywhere) and
/// `type:NAME` (object of the first component of that class, like
/// `type:Qorvan_GameManager`).
class ObjectPath {
public:
    /// The object named, or nullptr.
    static GameObject* Resolve(std::string_view query);
    /// What is wrong with how the query is written, or "" when it is well formed.
    static std::string Validate(std::string_view query);
    /// A path that Resolve turns back into `object`.
    static std::string Of(const GameObject* object);
    /// True for the tag:, find: and type: forms.
    static bool IsSearch(std::string_view query);
};

}  // namespace qv
