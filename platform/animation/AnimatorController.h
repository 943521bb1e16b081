#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimatorParameter.h"
#include "platform/animation/AnimatorState.h"
#include "platform/animation/AnimatorStateTransition.h"

namespace qv {

/// A character's animation state machine, built in code by the asset scripts and
/// shared (std::shared_ptr) by every animator that plays it: parameters with
/// their defaults, states, transitions between them and from any state, and the
/// state an animator starts in. One layer (index 0).
///
/// Parameters and states added after animators took the controller reach them
/// too (new parameters start at their defaults). References returned by
/// AddState / AddTransition stay valid as long as the controller lives.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = "AnimatorController");

    const std::string& name() const { return m_name; }

    void AddFloat(std::string_view name, float defaultValue = 0.0f);
    void AddBool(std::string_view name, bool defaultValue = false);
    void AddInt(std::string_view name, int defaultValue = 0);
    void AddTrigger(std::string_view name);

    /// Adds a state; the first one added is the default until SetDefaultState. A
    /// second state of the same name is refused and the first one returned.
    AnimatorState& AddState(std::string_view name, float lengthSeconds, bool loop, float speed = 1.0f);
    /// A transition out of `from`, tried after the ones added before it. Unknown
    /// names are reported; such a transition never fires.
    AnimatorStateTransition& AddTransition(std::string_view from, std::string_view to);
    /// A transition tried from whatever state is playing, before that state's own.
    AnimatorStateTransition& AddAnyStateTransition(std::string_view to);
    void SetDefaultState(std::string_view name);

    int layerCount() const { return 1; }

    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    /// Index of the parameter with this name id, or -1.
    int FindParameter(int nameHash) const;
    /// Index of the state with this name id, or -1.
    int FindState(int nameHash) const;
    int stateCount() const { return static_cast<int>(m_states.size()); }
    const AnimatorState& state(int index) const { return *m_states[static_cast<std::size_t>(index)]; }
    AnimatorState* FindState(std::string_view name);
    /// Index of the state animators start in, or -1 while there are no states.
    int defaultState() const { return m_defaultState; }
    const std::vector<std::unique_ptr<AnimatorStateTransition>>& anyStateTransitions() const {
        return m_anyStateTransitions;
    }

    /// Logs `message` as a warning the first time `key` is reported for this
    /// controller, so a misspelt name costs one line, not one per frame per enemy.
    void WarnOnce(std::string_view key, const std::string& message) const;

private:
    void AddParameter(std::string_view name, AnimatorControllerParameterType type, float f, int i, bool b);

    std::string m_name;
    std::vector<AnimatorControllerParameter> m_parameters;
    std::unordered_map<int, int> m_parameterByHash;
    std::vector<std::unique_ptr<AnimatorState>> m_states;
    std::unordered_map<int, int> m_stateByHash;
    std::vector<std::unique_ptr<AnimatorStateTransition>> m_anyStateTransitions;
    // Transitions whose source state was unknown: kept so the caller's reference stays valid.
    std::vector<std::unique_ptr<AnimatorStateTransition>> m_orphanTransitions;
    int m_defaultState = -1;
    mutable std::set<std::string, std::less<>> m_warned;
};

}  // namespace qv
