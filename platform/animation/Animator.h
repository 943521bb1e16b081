#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorLayerPlayback.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/Avatar.h"
#include "platform/animation/AvatarIK.h"
#include "platform/animation/Pose.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

/// When an animator advances.
enum class AnimatorUpdateMode {
    /// In the frame's animation pass, by the scaled frame time.
    Normal,
    /// In every physics step, by the fixed step, before the physics system moves
    /// bodies; root-motion deltas then cover exactly one step, so a body driven by
    /// deltaPosition / Time::deltaTime() gets the clip's speed.
    AnimatePhysics,
};

/// Plays a character's animation controller: keeps the parameter values, runs the
/// state machine, fires animation events, produces root motion and holds the IK
/// goals and pose for drawing.
///
/// Each pass (see AnimatorUpdateMode for when), while enabled and active:
///   1. parameters and states advance (AnimatorLayerPlayback), by game time x speed;
///   2. due animation events fire: the function bound with BindEvent, else
///      SendMessage(eventName) to this object;
///   3. OnAnimatorMove runs on every enabled component of the object; then, when
///      applyRootMotion is on and no root-motion handler is registered, the
///      built-in root motion moves the transform;
///   4. OnAnimatorIK(0) runs on every enabled component of the object.
/// An animator with no controller runs no pass. Disabling keeps the state (a
/// re-enabled animator carries on where it stopped).
///
/// A component that moves the body itself from the deltas (the hero on physics)
/// calls SetRootMotionHandler(this) once, e.g. in Awake; while it lives and is
/// enabled the built-in motion is skipped and it may still call
/// ApplyBuiltinRootMotion when it wants the clip to move the transform.
///
/// Unknown parameter or state names are logged once per name per controller and
/// the call does nothing.
class Animator : public Component {
public:
    Animator();

    void OnDisable() override;

    /// The id of a parameter or state name, for the id overloads.
    static int StringToHash(std::string_view name);

    /// Starts the controller afresh: parameters at their defaults, default state at time 0.
    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& controller() const { return m_controller; }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    /// Moves the parameter towards `value` with a critically damped spring that
    /// takes about `dampTime` seconds; `deltaTime` is the caller's step.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    /// Stays set until a transition testing it fires (which clears it) or ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    /// Jumps to a state at once, at `normalizedTime`, cancelling any cross-fade.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    void Play(int stateId, int layer = 0, float normalizedTime = 0.0f);
    /// Cross-fades to a state over `duration` seconds (0 = at once).
    void CrossFade(std::string_view stateName, float duration, int layer = 0, float normalizedTimeOffset = 0.0f);
    void CrossFade(int stateId, float duration, int layer = 0, float normalizedTimeOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// The state fading in; not valid when no cross-fade runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// Blend weight of the state fading in (0..1; 0 without a cross-fade).
    float GetNextStateWeight(int layer = 0) const;
    int layerCount() const { return 1; }

    /// Playback multiplier of the whole animator (>= 0).
    float speed() const { return m_speed; }
    void SetSpeed(float speed);
    bool applyRootMotion() const { return m_applyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_applyRootMotion = apply; }
    AnimatorUpdateMode updateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }

    /// World-space movement of the last pass (metres).
    const Vector3& deltaPosition() const { return m_deltaPosition; }
    /// World-space turn of the last pass: new rotation = deltaRotation * old rotation.
    const Quaternion& deltaRotation() const { return m_deltaRotation; }
    /// Moves and turns the transform by the last pass's deltas.
    void ApplyBuiltinRootMotion();
    /// Registers the component that takes the root motion itself (nullptr clears).
    void SetRootMotionHandler(Component* handler) { m_rootMotionHandler = handler; }
    /// True while a registered handler lives and is enabled.
    bool hasRootMotionHandler() const;

    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    /// 0..1 (clamped)
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    /// 0..1 (clamped)
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
    const AvatarIKGoalState& Goal(AvatarIKGoal goal) const { return m_ik[static_cast<std::size_t>(goal)]; }

    const std::shared_ptr<const Avatar>& avatar() const { return m_avatar; }
    void SetAvatar(std::shared_ptr<const Avatar> avatar) { m_avatar = std::move(avatar); }

    /// Calls `function` when the event named `eventName` fires (instead of sending a message).
    void BindEvent(std::string_view eventName, std::function<void()> function);
    void UnbindEvent(std::string_view eventName);

    /// The pose to draw for a layer: the current state's, blended into the next one's.
    void EvaluatePose(Pose& out, int layer = 0) const;

private:
    friend class AnimationSystem;

    // One pass; `components` is the system's scratch list.
    void Animate(float deltaTime, std::vector<Ref<Component>>& components);
    void FireEvents(const AnimatorController& controller);
    void SyncParameters();
    bool CheckLayer(int layer, const char* call) const;
    // The live value of a parameter, or nullptr after reporting why there is none.
    AnimatorParameterValue* Find(int id, std::string_view name, AnimatorControllerParameterType type, const char* call);
    const AnimatorParameterValue* Find(int id, std::string_view name, AnimatorControllerParameterType type,
                                       const char* call) const;
    int FindStateFor(int id, std::string_view name, const char* call) const;
    void WarnNoController(const char* call) const;

    void SetFloatValue(int id, std::string_view name, float value);
    void DampFloatValue(int id, std::string_view name, float value, float dampTime, float deltaTime);
    void SetTriggerValue(int id, std::string_view name, bool value, const char* call);
    void PlayState(int id, std::string_view name, int layer, float normalizedTime);
    void CrossFadeState(int id, std::string_view name, float duration, int layer, float offset);

    std::shared_ptr<AnimatorController> m_controller;
    std::vector<AnimatorParameterValue> m_values;
    AnimatorLayerPlayback m_layer;
    float m_speed = 1.0f;
    bool m_applyRootMotion = false;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    Vector3 m_deltaPosition;
    Quaternion m_deltaRotation = Quaternion::Identity();
    Ref<Component> m_rootMotionHandler;
    std::array<AvatarIKGoalState, kAvatarIKGoalCount> m_ik{};
    std::shared_ptr<const Avatar> m_avatar;
    std::map<std::string, std::function<void()>, std::less<>> m_boundEvents;
    std::vector<AnimatorLayerPlayback::FiredEvent> m_firedEvents;
    mutable bool m_warnedNoController = false;
};

}  // namespace qv
