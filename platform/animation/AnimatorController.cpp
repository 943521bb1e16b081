/*
 * Builds the tables of a state machine and answers lookups in them. Parameters and states sit in
 * vectors in the order they were added, and beside each vector a map leads from the id that
 * AnimatorHash gives a name to the index in that vector. Entries are only ever appended, so an
 * index once handed out keeps its meaning. Transitions turn their state names into indices during
 * the call, which is why states have to be added first. Bad names are logged, and the adding calls
 * still return a usable reference.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/AnimatorHash.h"
#include "platform/services/Log.h"

namespace qv {

AnimatorController::AnimatorController(std::string name) : m_name(std::move(name)) {}

void AnimatorController::AddFloat(std::string_view name, float defaultValue) {
    AddParameter(name, AnimatorControllerParameterType::Float, defaultValue, 0, false);
}
void AnimatorController::AddBool(std::string_view name, bool defaultValue) {
    AddParameter(name, AnimatorControllerParameterType::Bool, 0.0f, 0, defaultValue);
}
void AnimatorController::AddInt(std::string_view name, int defaultValue) {
    AddParameter(name, AnimatorControllerParameterType::Int, 0.0f, defaultValue, false);
}
void AnimatorController::AddTrigger(std::string_view name) {
    AddParameter(name, AnimatorControllerParameterType::Trigger, 0.0f, 0, false);
}

// Each public Add method fills the one default that fits its type and passes zero or false for the
// others. A refused declaration changes nothing, even when its type or default differs from the
// first.
void AnimatorController::AddParameter(std::string_view name, AnimatorControllerParameterType type, float f, int i,
                                      bool b) {
    const int hash = AnimatorHash(name);
    // Uniqueness is judged by id, because lookups receive only the id and could not tell two names
    // with the same one apart.
    if (const auto it = m_parameterByHash.find(hash); it != m_parameterByHash.end()) {
        const AnimatorControllerParameter& existing = m_parameters[static_cast<std::size_t>(it->second)];
        if (existing.name == name) {
            Log::Warning("animation controller '" + m_name + "': parameter '" + std::string(name) +
                         "' is declared twice; the first declaration (" + ParameterTypeName(existing.type) +
                         ") is kept");
        } else {
            Log::Error("animation controller '" + m_name + "': parameter '" + std::string(name) +
                       "' has the same id as '" + existing.name + "'; rename one of them");
        }
        return;
    }
    // The index is the size before the push: with two parameters stored, the third is mapped to 2
    // and then lands there. Pushing first would leave the map one too high.
    m_parameterByHash.emplace(hash, static_cast<int>(m_parameters.size()));
    m_parameters.push_back({std::string(name), hash, type, f, i, b});
}

AnimatorState& AnimatorController::AddState(std::string_view name, float lengthSeconds, bool loop, float speed) {
    const int hash = AnimatorHash(name);
    if (const auto it = m_stateByHash.find(hash); it != m_stateByHash.end()) {
        AnimatorState& existing = *m_states[static_cast<std::size_t>(it->second)];
        Log::Error("animation controller '" + m_name + "': state '" + std::string(name) +
                   (existing.name() == name ? "' is added twice" : "' has the same id as '" + existing.name() + "'") +
                   "; the first one is kept");
        // The length, loop flag and speed passed in are dropped here. After an id clash the caller
        // holds a state with another name, and further set-up goes to that one.
        return existing;
    }
    m_stateByHash.emplace(hash, static_cast<int>(m_states.size()));
    // Each state has its own heap allocation, so growth of the vector moves only the pointers and
    // earlier references hold.
    m_states.push_back(std::make_unique<AnimatorState>(std::string(name), lengthSeconds, loop, speed));
    if (m_defaultState < 0) m_defaultState = 0;
    return *m_states.back();
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string_view from, std::string_view to) {
    auto transition = std::make_unique<AnimatorStateTransition>();
    // The index is fixed now. If it is -1, adding the state later does not repair it.
    transition->m_destination = FindState(AnimatorHash(to));
    if (transition->m_destination < 0) {
        Log::Error("animation controller '" + m_name + "': transition " + std::string(from) + " -> " + std::string(to) +
                   " leads to an unknown state; add the state first");
    }
    // Taken before the move below, which empties the unique_ptr but leaves the object at the same
    // address.
    AnimatorStateTransition& ref = *transition;
    const int source = FindState(AnimatorHash(from));
    if (source < 0) {
        Log::Error("animation controller '" + m_name + "': transition " + std::string(from) + " -> " + std::string(to) +
                   " starts from an unknown state; it is ignored");
        m_orphanTransitions.push_back(std::move(transition));
    } else {
        m_states[static_cast<std::size_t>(source)]->m_transitions.push_back(std::move(transition));
    }
    return ref;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string_view to) {
    auto transition = std::make_unique<AnimatorStateTransition>();
    transition->m_destination = FindState(AnimatorHash(to));
    if (transition->m_destination < 0) {
        Log::Error("animation controller '" + m_name + "': any-state transition to '" + std::string(to) +
                   "' leads to an unknown state; add the state first");
    }
    m_anyStateTransitions.push_back(std::move(transition));
    return *m_anyStateTransitions.back();
}

void AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(AnimatorHash(name));
    if (index < 0) {
        // The sign of m_defaultState is tested before state() is called, since -1 would index
        // outside the vector.
        Log::Error("animation controller '" + m_name + "': default state '" + std::string(name) +
                   "' does not exist; the default stays " +
                   (m_defaultState >= 0 ? "'" + state(m_defaultState).name() + "'" : std::string("unset")));
        return;
    }
    m_defaultState = index;
}

int AnimatorController::FindParameter(int nameHash) const {
    const auto it = m_parameterByHash.find(nameHash);
    return it == m_parameterByHash.end() ? -1 : it->second;
}

int AnimatorController::FindState(int nameHash) const {
    const auto it = m_stateByHash.find(nameHash);
    return it == m_stateByHash.end() ? -1 : it->second;
}

// The match rests on the id alone; the stored name is not compared.
AnimatorState* AnimatorController::FindState(std::string_view name) {
    const int index = FindState(AnimatorHash(name));
    return index < 0 ? nullptr : m_states[static_cast<std::size_t>(index)].get();
}

void AnimatorController::WarnOnce(std::string_view key, const std::string& message) const {
    // The transparent comparator lets a string_view be looked up without building a string, so
    // repeated reports allocate nothing here.
    if (m_warned.contains(key)) return;
    m_warned.emplace(key);
    Log::Warning(message);
}

}  // namespace qv
