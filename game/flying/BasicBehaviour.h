#pragma once
#include <string>
#include <vector>

#include "game/flying/GenericBehaviour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class Animator;
class Rigidbody;
class ThirdPersonOrbitCamBasic;

/// A subscribed behaviour, held weakly: reads empty once its component is destroyed.
struct BehaviourHandle {
    Ref<Component> owner;
    GenericBehaviour* behaviour = nullptr;

    GenericBehaviour* Get() const { return owner.Get() ? behaviour : nullptr; }
};

/// The flying hero's behaviour manager. Every frame it reads the stick and the
/// sprint key, keeps the animation parameters "H", "V" and "Grounded" up to date
/// and widens the camera's field of view while sprinting. Every physics step it
/// runs the work of exactly one movement behaviour: the current one (by code), or
/// the overriding ones while any override and no temporary lock is held. With
/// nothing to run, gravity comes back on and the hero levels out.
///
/// Registry rules: only the default behaviour can hand over to another one
/// (RegisterBehaviour), only the current one can hand back (UnregisterBehaviour),
/// and one code at a time may hold the temporary lock.
class BasicBehaviour : public Component {
public:
    /// The flying hero's camera rig; its forward is the flight direction.
    Ref<GameObject> playerCamera;
    /// Fraction of the remaining turn applied per physics step.
    float turnSmoothing = 0.06f;
    /// Field of view (degrees) while sprinting.
    float sprintFOV = 100.0f;
    /// Kept for the scene; the sprint input read is the key "o".
    std::string sprintButton = "Sprint";
    /// Stick axes of this frame.
    float h = 0.0f;
    float v = 0.0f;
    /// Code of the behaviour that moves the hero.
    int currentBehaviour = 0;
    /// Code of the default (walking) behaviour.
    int defaultBehaviour = 0;
    /// Code of the behaviour holding the temporary lock; 0 when none does.
    int behaviourLocked = 0;
    /// Last non-zero movement direction.
    Vector3 lastDirection{};
    Ref<Animator> anim;
    /// The orbit camera on playerCamera.
    Ref<ThirdPersonOrbitCamBasic> camScript;
    /// The sprint key is held this frame.
    bool sprint = false;
    /// The sprint field of view is applied.
    bool changedFOV = false;
    int hFloat = 0;
    int vFloat = 0;
    /// Every subscribed behaviour, in subscription order.
    std::vector<BehaviourHandle> behaviours;
    /// Behaviours that currently override the others.
    std::vector<BehaviourHandle> overridingBehaviours;
    Ref<Rigidbody> rBody;
    int groundedBool = 0;
    /// Half extents of the collider's bounds when the manager woke.
    Vector3 colExtents{};
    /// The stored "CurrentLevel".
    int i = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void SubscribeBehaviour(GenericBehaviour* behaviour);
    /// Makes `code` the default and the current behaviour.
    void RegisterDefaultBehaviour(int code);
    /// `code` becomes current, only while the default behaviour is current.
    void RegisterBehaviour(int code);
    /// Back to the default behaviour, only while `code` is current.
    void UnregisterBehaviour(int code);
    /// `behaviour` overrides the others; the ones moving the hero get OnOverride. False when it already did.
    bool OverrideWithBehaviour(GenericBehaviour* behaviour);
    /// Ends an override; false when `behaviour` was not overriding.
    bool RevokeOverridingBehaviour(GenericBehaviour* behaviour);
    /// With no behaviour: whether any overrides; otherwise whether that one does.
    bool IsOverriding(const GenericBehaviour* behaviour = nullptr) const;
    bool IsCurrentBehaviour(int code) const { return currentBehaviour == code; }
    /// True when the temporary lock is held by a code other than `code`.
    bool GetTempLockStatus(int code = 0) const { return behaviourLocked != 0 && behaviourLocked != code; }
    /// Takes the temporary lock for `code` when nobody holds it.
    void LockTempBehaviour(int code);
    /// Releases the lock when `code` holds it.
    void UnlockTempBehaviour(int code);

    bool IsMoving() const { return h != 0.0f || v != 0.0f; }
    bool IsHorizontalMoving() const { return h != 0.0f; }
    /// The key "o" is held, the stick is off centre and every behaviour allows it.
    bool IsSprinting() const;
    /// A sphere cast just below the feet hits something solid.
    bool IsGrounded() const;
    /// Turns the body, level, towards the last movement direction (a share per call).
    void Repositioning();
    Vector3 GetLastDirection() const { return lastDirection; }
    void SetLastDirection(const Vector3& direction) { lastDirection = direction; }

    float GetH() const { return h; }
    float GetV() const { return v; }
    int GetDefaultBehaviour() const { return defaultBehaviour; }
    /// The body, looked up now when the manager has not woken yet.
    Rigidbody* GetRigidBody();
    Animator* GetAnim() const { return anim.Get(); }
    /// The orbit camera, looked up now when it was not known at waking.
    ThirdPersonOrbitCamBasic* GetCamScript();
    /// The camera rig's transform, or null without one.
    Transform* CameraTransform() const;

private:
    void Prune();
};

}  // namespace qv
