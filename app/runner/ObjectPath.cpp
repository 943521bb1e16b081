/*
 * Translates between scene objects and the text that scripts name them with. Queries starting with
 * a search prefix go to the engine's lookups and the rest to UiPath. Validate looks only at the
 * spelling and never at the scene, so it can run before a scene is loaded. Of adjusts the paths
 * UiPath writes where they would read back as a search.
 */
#include "app/runner/ObjectPath.h"

#include <charconv>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiPath.h"

namespace qv {
namespace {

// What is wrong with one path segment (read up to an unescaped '/'), or "".
// Follows the grammar UiPath::Resolve reads.
std::string SegmentProblem(std::string_view path, std::size_t& i) {
    // `i` is left on the '/' that ends the segment, or at the end of the path: for "Menu[2]/Play"
    // it stops at 7.
    bool named = false;
    bool indexed = false;
    for (; i < path.size() && path[i] != '/'; ++i) {
        const char c = path[i];
        if (indexed) return "nothing may follow [k] in a segment";
        if (c == '\\') {
            // Steps over the escaped character, so the '/' in "a\/b" does not end the segment.
            if (++i >= path.size()) return "a '\\' at the end escapes nothing";
            named = true;
        } else if (c == '[') {
            const std::size_t close = path.find(']', i);
            if (close == std::string_view::npos) return "a '[' is missing its ']'";
            int index = -1;
            const auto r = std::from_chars(path.data() + i + 1, path.data() + close, index);
            // Digits have to fill the brackets: "[]" and "[2x]" fail, as do a negative index and
            // one too large for an int.
            if (r.ec != std::errc() || r.ptr != path.data() + close || index < 0) {
                return "'" + std::string(path.substr(i, close - i + 1)) + "' should be [k] with k a whole number";
            }
            indexed = true;
            // Moves to the ']', which the loop's own step then passes.
            i = close;
        } else if (c == ']') {
            return "a ']' without its '['";
        } else {
            named = true;
        }
    }
    return named || indexed ? "" : "an empty segment";
}

}  // namespace

bool ObjectPath::IsSearch(std::string_view query) {
    return query.starts_with("tag:") || query.starts_with("find:") || query.starts_with("type:");
}

std::string ObjectPath::Validate(std::string_view query) {
    if (query.empty()) return "an empty object path";
    if (IsSearch(query)) {
        if (query.substr(query.find(':') + 1).empty()) return "'" + std::string(query) + "' needs a name after the ':'";
        return "";
    }
    // The loop's step skips the '/' the last segment stopped on. In "A/" that leaves an empty
    // second segment, so a trailing slash is an error.
    for (std::size_t i = 0;; ++i) {
        if (const std::string problem = SegmentProblem(query, i); !problem.empty()) {
            return "'" + std::string(query) + "' is not a path (" + problem +
                   "); write Name, Name[k] or [k] between '/'";
        }
        if (i >= query.size()) return "";
    }
}

GameObject* ObjectPath::Resolve(std::string_view query) {
    if (query.starts_with("tag:")) return GameObject::FindWithTag(query.substr(4));
    if (query.starts_with("find:")) return GameObject::Find(query.substr(5));
    if (query.starts_with("type:")) {
        Component* component = Engine::Get().FindComponentByTypeName(query.substr(5));
        return component ? component->gameObject() : nullptr;
    }
    return UiPath::Resolve(query);
}

std::string ObjectPath::Of(const GameObject* object) {
    std::string path = UiPath::Of(object);
    // Only a path that starts with a search prefix needs rewriting, since Resolve tests the
    // prefixes before it tries UiPath.
    if (!object || !IsSearch(path)) return path;
    // A root named like a search ("tag:x") goes by its index among all roots instead.
    const GameObject* root = object;
    while (root->parent()) root = root->parent();
    // Keeps counting from one scene to the next, because a leading [k] numbers the roots of all
    // loaded scenes together.
    int index = 0;
    for (const Scene* scene : Engine::Get().LoadedScenes()) {
        for (const auto& r : scene->roots()) {
            if (r.get() == root) {
                // Finds the end of the root's segment, taking two characters at a backslash so
                // that an escaped '/' in the name is not mistaken for the separator. With the root
                // third overall, "tag:x/Play" becomes "[2]/Play".
                std::size_t slash = 0;
                while (slash < path.size() && path[slash] != '/') slash += path[slash] == '\\' ? 2 : 1;
                return "[" + std::to_string(index) + "]" + (slash < path.size() ? path.substr(slash) : "");
            }
            ++index;
        }
    }
    return path;
}

}  // namespace qv
