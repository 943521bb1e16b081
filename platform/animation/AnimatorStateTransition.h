#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorParameter.h"

namespace qv {

class AnimatorController;

enum class AnimatorConditionMode {
    If,        ///< bool or trigger is set
    IfNot,     ///< bool or trigger is clear
    Greater,   ///< float or int above the threshold
    Less,      ///< float or int below the threshold
    Equals,    ///< int equal to the threshold
    NotEqual,  ///< int different from the threshold
};

/// One test of a transition against a parameter.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    int parameterHash = 0;
    float threshold = 0.0f;
    /// Exact value for Equals / NotEqual (and Greater / Less on ints).
    int intThreshold = 0;
};

/// A way from one state (or from any state) to another. It fires on the first
/// pass in which all its conditions hold and, with an exit time, the source state
/// has reached that time (see AnimatorLayerPlayback for the exact rule). Firing
/// clears the triggers its conditions name, then cross-fades over `duration`.
class AnimatorStateTransition {
public:
    /// Only leave once the source state's normalised time reaches exitTime.
    bool hasExitTime = false;
    /// Normalised time of the source state; below 1 on a looping state it is tried every loop.
    float exitTime = 1.0f;
    /// Cross-fade length in seconds (0 switches at once).
    float duration = 0.25f;
    /// Normalised time the destination starts at.
    float offset = 0.0f;
    /// Any-state transitions only: may restart the state that is already playing.
    bool canTransitionToSelf = false;

    AnimatorStateTransition& If(std::string_view parameter);
    AnimatorStateTransition& IfNot(std::string_view parameter);
    AnimatorStateTransition& Greater(std::string_view parameter, float threshold);
    AnimatorStateTransition& Less(std::string_view parameter, float threshold);
    AnimatorStateTransition& Equals(std::string_view parameter, int value);
    AnimatorStateTransition& NotEqual(std::string_view parameter, int value);
    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, std::string_view parameter, float threshold);

    /// Sets exit time (and hasExitTime) in one call.
    AnimatorStateTransition& ExitTime(float normalizedTime);
    /// Sets the cross-fade duration in seconds.
    AnimatorStateTransition& Duration(float seconds);

    const std::vector<AnimatorCondition>& conditions() const { return m_conditions; }
    /// Index of the destination state in its controller; -1 when the name was unknown.
    int destinationState() const { return m_destination; }

    /// True when every condition holds. Conditions naming an unknown parameter, or a
    /// parameter of the wrong kind, never hold (and are reported once).
    bool ConditionsHold(const AnimatorController& controller, const std::vector<AnimatorParameterValue>& values,
                        std::string_view ownerName) const;
    /// Clears the triggers that the conditions test.
    void ConsumeTriggers(const AnimatorController& controller, std::vector<AnimatorParameterValue>& values) const;

private:
    friend class AnimatorController;

    std::vector<AnimatorCondition> m_conditions;
    int m_destination = -1;
};

}  // namespace qv
