#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/assets/HumanoidPose.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qv {

class Animator;
class AnimatorController;
class Transform;

/// Poses the primitive humanoid every frame (after animation): from the object's
/// Animator state and normalised time when it has one, else from `state` and its own
/// clock. A right-hand IK goal, when its weight is above 0, is drawn as a marker.
///
/// Which pose an animator state shows is worked out once per state (by name, see
/// RuleFor) and kept while the animator stays in it; joints whose rotation does not
/// change from one frame to the next are not written again.
class HumanoidPoser : public Component {
public:
    /// How an animator state picks its pose.
    struct Rule {
        enum class Kind : std::uint8_t {
            /// always `pose`
            Fixed,
            /// `pose`, or the finisher for the hero's strikes in the final blow's slow motion
            Strike,
            /// a fighter's stance: strafe, run, walk or guard by its parameters
            Locomotion,
            /// the hero on foot: run, walk or idle by its forward speed
            Grounded,
        };
        Kind kind = Kind::Fixed;
        HumanoidPose::State pose = HumanoidPose::State::Idle;
        /// a strike of the hero's own controller
        bool heroStrike = false;
    };

    /// Used when there is no Animator.
    std::string state = "Idle";
    /// seconds of one loop of `state` (or the whole of a one-shot)
    float stateLength = 1.0f;

    /// Switches `state` and starts it from its beginning.
    void Play(std::string_view newState);
    float normalizedTime() const { return m_time / (stateLength > 0.0f ? stateLength : 1.0f); }

    /// The rule for a state of the hero's or a fighter's controller (named `controllerName`).
    static Rule RuleFor(std::string_view animatorState, std::string_view controllerName);
    /// The pose a rule gives with the animator's parameters as they are now.
    static HumanoidPose::State PoseOf(const Rule& rule, const Animator* animator);

    void Awake() override;
    void LateUpdate() override;

private:
    std::array<Transform*, HumanoidPose::kJointCount> m_joints{};
    Transform* m_hips = nullptr;
    Transform* m_ikMarker = nullptr;
    Vector3 m_hipsRest;
    float m_time = 0.0f;
    // `state` as last resolved, and its pose.
    std::string m_resolvedState;
    HumanoidPose::State m_statePose = HumanoidPose::State::Idle;
    // The animator state last seen and its rule; the controller is held so that its
    // address cannot be taken by another one while we remember it.
    std::shared_ptr<const AnimatorController> m_ruleController;
    int m_ruleStateHash = 0;
    Rule m_rule;
    HumanoidPose::JointPose m_pose;
};

}  // namespace qv
