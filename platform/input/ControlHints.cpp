/*
 * Keeps one shared map of hint texts by control name, with a version that goes up only when the
 * map's content changes, so callers can notice a change without comparing maps.
 */
#include "platform/input/ControlHints.h"

namespace qv {
namespace {

struct HintState {
    ControlHints::Map hints;
    std::uint64_t version = 0;
};

HintState& State() {
    static HintState state;
    return state;
}

}  // namespace

void ControlHints::Set(Map hints) {
    HintState& s = State();
    // Setting an equal map, or clearing an empty one, keeps the version.
    if (hints == s.hints) return;
    s.hints = std::move(hints);
    ++s.version;
}

void ControlHints::Clear() { Set({}); }

std::string ControlHints::For(std::string_view control) {
    const HintState& s = State();
    const auto it = s.hints.find(control);
    return it == s.hints.end() ? std::string() : it->second;
}

std::uint64_t ControlHints::version() { return State().version; }

}  // namespace qv
