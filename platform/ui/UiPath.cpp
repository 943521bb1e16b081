/*
 * Turns an object's place in the hierarchy into text and finds the object again from that text. Of
 * climbs from the object to its root, writing one segment per level; Resolve reads the segments
 * from the root down. Both take their order from Siblings, so indices agree only while names and
 * sibling order stay the same.
 */
#include "platform/ui/UiPath.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace qv {
namespace {

// Without a parent, the roots of all loaded scenes form one list. If the first scene has 3 roots,
// the second scene's first root is at position 3.
std::vector<GameObject*> Siblings(const GameObject* parent) {
    std::vector<GameObject*> out;
    if (parent) {
        for (const auto& c : parent->children()) out.push_back(c.get());
        return out;
    }
    for (const Scene* scene : Engine::Get().LoadedScenes()) {
        for (const auto& root : scene->roots()) out.push_back(root.get());
    }
    return out;
}

// Must cover each character NextSegment treats specially, or a name containing it would not
// survive the round trip.
bool IsSyntax(char c) { return c == '/' || c == '[' || c == ']' || c == '\\'; }

std::string Escape(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (IsSyntax(c)) out += '\\';
        out += c;
    }
    return out;
}

// An unnamed object is written as its position among all siblings, a named one with an index only
// if the name repeats. Children A, B, A become A[0], B and A[1].
std::string Segment(const GameObject& object) {
    const std::vector<GameObject*> siblings = Siblings(object.parent());
    if (object.name().empty()) {
        const auto at = std::find(siblings.begin(), siblings.end(), &object);
        return "[" + std::to_string(at - siblings.begin()) + "]";
    }
    int sameName = 0;
    int index = 0;
    for (const GameObject* s : siblings) {
        if (s == &object) index = sameName;
        if (s->name() == object.name()) ++sameName;
    }
    std::string out = Escape(object.name());
    if (sameName > 1) out += "[" + std::to_string(index) + "]";
    return out;
}

struct ParsedSegment {
    std::string name;
    std::optional<int> index;
};

// One segment up to an unescaped '/'; advances `rest` and says whether a '/' followed.
// Nothing when malformed.
std::optional<ParsedSegment> NextSegment(std::string_view& rest, bool& slashFollows) {
    ParsedSegment seg;
    std::size_t i = 0;
    for (; i < rest.size() && rest[i] != '/'; ++i) {
        const char c = rest[i];
        if (c == '\\') {
            if (i + 1 >= rest.size()) return std::nullopt;
            seg.name += rest[++i];
        } else if (c == '[') {
            const std::size_t close = rest.find(']', i);
            if (close == std::string_view::npos) return std::nullopt;
            int index = -1;
            const auto r = std::from_chars(rest.data() + i + 1, rest.data() + close, index);
            // The number must fill the brackets, so [], [2x] and an overflowing value are
            // malformed; from_chars accepts a minus sign, hence the check for negatives.
            if (r.ec != std::errc() || r.ptr != rest.data() + close || index < 0) return std::nullopt;
            seg.index = index;
            i = close + 1;
            if (i < rest.size() && rest[i] != '/') return std::nullopt;
            break;
        } else if (c == ']') {
            return std::nullopt;
        } else {
            seg.name += c;
        }
    }
    slashFollows = i < rest.size();
    rest = slashFollows ? rest.substr(i + 1) : std::string_view{};
    return seg;
}

}  // namespace

std::string UiPath::Of(const GameObject* object) {
    if (!object) return {};
    std::vector<std::string> parts;
    for (const GameObject* o = object; o; o = o->parent()) parts.push_back(Segment(*o));
    std::string out;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += *it;
    }
    return out;
}

GameObject* UiPath::Resolve(std::string_view path) {
    GameObject* current = nullptr;
    bool atRoot = true;
    bool more = !path.empty();
    while (more) {
        const std::optional<ParsedSegment> seg = NextSegment(path, more);
        // An empty segment matches nothing, so "/A", "A//B" and "A/" all give null.
        if (!seg || (seg->name.empty() && !seg->index)) return nullptr;
        const std::vector<GameObject*> siblings = Siblings(atRoot ? nullptr : current);
        GameObject* next = nullptr;
        if (seg->name.empty()) {
            const auto index = static_cast<std::size_t>(*seg->index);
            if (index < siblings.size()) next = siblings[index];
        } else {
            // k drops only on a name match, thanks to the short-circuit. For A[1] among A, B, A,
            // the first A takes k from 1 to 0 and the second is chosen.
            int k = seg->index.value_or(0);
            for (GameObject* s : siblings) {
                if (s->name() == seg->name && k-- == 0) {
                    next = s;
                    break;
                }
            }
        }
        if (!next) return nullptr;
        current = next;
        atRoot = false;
    }
    return current;
}

}  // namespace qv
