/*
 * Holds a transition's conditions and tests them against one animator's live values. The builder
 * calls store each condition with its parameter's hash, and that hash is looked up in the
 * controller at test time, so a parameter may be declared after the condition that names it. The
 * lookup's index serves both the controller's parameter list and the values vector, which must
 * therefore keep the same order. ConditionsHold only reads the values; ConsumeTriggers is the
 * separate step that changes them once a transition fires.
 */
#include "platform/animation/AnimatorStateTransition.h"

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorHash.h"
#include "platform/math/Mathf.h"

namespace qv {
namespace {

using Type = AnimatorControllerParameterType;

// Trigger counts as a bool here because both live in boolValue. Equals and NotEqual take ints
// only, so a float parameter with either mode blocks its transition.
bool ModeFits(AnimatorConditionMode mode, Type type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot: return type == Type::Bool || type == Type::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: return type == Type::Float || type == Type::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: return type == Type::Int;
    }
    return false;
}

const char* ModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If: return "If";
        case AnimatorConditionMode::IfNot: return "IfNot";
        case AnimatorConditionMode::Greater: return "Greater";
        case AnimatorConditionMode::Less: return "Less";
        case AnimatorConditionMode::Equals: return "Equals";
        case AnimatorConditionMode::NotEqual: return "NotEqual";
    }
    return "?";
}

}  // namespace

// Does not check the parameter or its type, as no controller is at hand; ConditionsHold does that
// on each test. Equals or NotEqual added through here compare with the converted intThreshold, not
// with the float.
AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, std::string_view parameter,
                                                               float threshold) {
    m_conditions.push_back(
        {mode, std::string(parameter), AnimatorHash(parameter), threshold, Mathf::Truncate(threshold)});
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::If(std::string_view parameter) {
    return AddCondition(AnimatorConditionMode::If, parameter, 0.0f);
}
AnimatorStateTransition& AnimatorStateTransition::IfNot(std::string_view parameter) {
    return AddCondition(AnimatorConditionMode::IfNot, parameter, 0.0f);
}
AnimatorStateTransition& AnimatorStateTransition::Greater(std::string_view parameter, float threshold) {
    return AddCondition(AnimatorConditionMode::Greater, parameter, threshold);
}
AnimatorStateTransition& AnimatorStateTransition::Less(std::string_view parameter, float threshold) {
    return AddCondition(AnimatorConditionMode::Less, parameter, threshold);
}
AnimatorStateTransition& AnimatorStateTransition::Equals(std::string_view parameter, int value) {
    AddCondition(AnimatorConditionMode::Equals, parameter, static_cast<float>(value));
    // Overwrites the value that went through float, which cannot hold every int: 16777217 would
    // come back as 16777216 and match the wrong number.
    m_conditions.back().intThreshold = value;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::NotEqual(std::string_view parameter, int value) {
    AddCondition(AnimatorConditionMode::NotEqual, parameter, static_cast<float>(value));
    m_conditions.back().intThreshold = value;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::Duration(float seconds) {
    duration = seconds;
    return *this;
}

// Conditions are joined by "and", and testing stops at the first that fails, so a bad parameter
// further down the list is reported only once those before it hold. An empty list gives true,
// which leaves the exit time, if set, as the only gate.
bool AnimatorStateTransition::ConditionsHold(const AnimatorController& controller,
                                             const std::vector<AnimatorParameterValue>& values,
                                             std::string_view ownerName) const {
    for (const AnimatorCondition& c : m_conditions) {
        const int index = controller.FindParameter(c.parameterHash);
        // The size test covers a values vector shorter than the controller's parameter list, which
        // is then treated like an unknown parameter.
        if (index < 0 || static_cast<std::size_t>(index) >= values.size()) {
            // The key holds the parameter's name but not the transition, so several transitions
            // testing the same missing parameter share one key.
            controller.WarnOnce("condition:" + c.parameter,
                                "Animator on '" + std::string(ownerName) + "': a transition of controller '" +
                                    controller.name() + "' tests unknown parameter '" + c.parameter +
                                    "'; that transition never fires until the parameter is added");
            return false;
        }
        const AnimatorControllerParameter& p = controller.parameters()[static_cast<std::size_t>(index)];
        if (!ModeFits(c.mode, p.type)) {
            controller.WarnOnce("condition-type:" + c.parameter,
                                "Animator on '" + std::string(ownerName) + "': a transition of controller '" +
                                    controller.name() + "' uses " + ModeName(c.mode) + " on " +
                                    ParameterTypeName(p.type) + " parameter '" + c.parameter +
                                    "'; that transition never fires");
            return false;
        }
        const AnimatorParameterValue& v = values[static_cast<std::size_t>(index)];
        const bool isFloat = p.type == Type::Float;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.boolValue; break;
            case AnimatorConditionMode::IfNot: holds = !v.boolValue; break;
            case AnimatorConditionMode::Greater:
                // Ints are compared as floats against the unrounded threshold, so Less with 2.5
                // holds for 2 and fails for 3.
                holds = isFloat ? v.floatValue > c.threshold : static_cast<float>(v.intValue) > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = isFloat ? v.floatValue < c.threshold : static_cast<float>(v.intValue) < c.threshold;
                break;
            case AnimatorConditionMode::Equals: holds = v.intValue == c.intThreshold; break;
            case AnimatorConditionMode::NotEqual: holds = v.intValue != c.intThreshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Runs after ConditionsHold has passed as a whole. Clearing during the test would lose a trigger
// whenever a later condition failed. Bools keep their value, and any later test against the same
// values finds the trigger clear, so one trigger fires one transition.
void AnimatorStateTransition::ConsumeTriggers(const AnimatorController& controller,
                                              std::vector<AnimatorParameterValue>& values) const {
    for (const AnimatorCondition& c : m_conditions) {
        const int index = controller.FindParameter(c.parameterHash);
        if (index < 0 || static_cast<std::size_t>(index) >= values.size()) continue;
        if (controller.parameters()[static_cast<std::size_t>(index)].type == Type::Trigger) {
            values[static_cast<std::size_t>(index)].boolValue = false;
        }
    }
}

}  // namespace qv
