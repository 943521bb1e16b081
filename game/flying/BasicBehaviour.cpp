/*
 * Decides which behaviour drives the character and shares input, animator, camera and ground
 * checks with the behaviours. Update samples the controls; FixedUpdate and LateUpdate then pass
 * the work on. Overriding behaviours take it when there are some and no temporary lock is held;
 * otherwise it goes to enabled subscribed behaviours whose code equals currentBehaviour.
 * Subscribing only makes a behaviour known, while registering its code can make it current.
 */
#include "game/flying/BasicBehaviour.h"

#include <algorithm>

#include "game/flying/ThirdPersonOrbitCamBasic.h"
#include "platform/animation/Animator.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr float kAxisDampTime = 0.5f;
constexpr float kGroundTolerance = 0.2f;
constexpr const char* kSprintButton = "Sprint";
constexpr const char* kCurrentLevelKey = "CurrentLevel";

// A dead handle yields null and would match a null argument, so callers rule out null first.
bool Contains(const std::vector<BehaviourHandle>& list, const GenericBehaviour* behaviour) {
    return std::any_of(list.begin(), list.end(),
                       [behaviour](const BehaviourHandle& h) { return h.Get() == behaviour; });
}

}  // namespace

void BasicBehaviour::Awake() {
    // Waking empties both lists, so a behaviour has to subscribe after this point to be kept.
    behaviours.clear();
    overridingBehaviours.clear();
    anim = GetComponent<Animator>();
    hFloat = Animator::StringToHash("H");
    vFloat = Animator::StringToHash("V");
    groundedBool = Animator::StringToHash("Grounded");
    if (GameObject* rig = playerCamera.Get()) camScript = rig->GetComponent<ThirdPersonOrbitCamBasic>();
    rBody = GetComponent<Rigidbody>();
    i = Prefs::GetInt(kCurrentLevelKey);
    // The size is taken once, so IsGrounded does not follow later changes to the collider.
    if (const Collider* collider = GetComponent<Collider>()) colExtents = collider->bounds().extents;
}

void BasicBehaviour::Start() {
    // The rig may have been handed over after the manager woke (a live object wakes as it is built).
    GetCamScript();
}

void BasicBehaviour::Update() {
    h = TouchControls::GetAxis("Horizontal");
    v = TouchControls::GetAxis("Vertical");
    if (Animator* animator = anim.Get()) {
        // Only the animator's copy is damped; h and v keep the undamped axis values.
        animator->SetFloat(hFloat, h, kAxisDampTime, Time::deltaTime());
        animator->SetFloat(vFloat, v, kAxisDampTime, Time::deltaTime());
    }
    sprint = TouchControls::GetButton(kSprintButton);
    ThirdPersonOrbitCamBasic* cam = GetCamScript();
    if (IsSprinting()) {
        changedFOV = true;
        if (cam) cam->SetFOV(sprintFOV);
    } else if (changedFOV) {
        // changedFOV limits the reset to the first frame after sprinting ends, so the camera's
        // field of view is not reset on every other frame.
        if (cam) cam->ResetFOV();
        changedFOV = false;
    }
    if (Animator* animator = anim.Get()) animator->SetBool(groundedBool, IsGrounded());
}

void BasicBehaviour::FixedUpdate() {
    Prune();
    bool anyRan = false;
    // A lock sends the work to the regular list even while overrides exist. The lock's code is not
    // compared here; currentBehaviour still picks who runs.
    if (behaviourLocked > 0 || overridingBehaviours.empty()) {
        // Copies: a behaviour's work may subscribe, register or override.
        const std::vector<BehaviourHandle> list = behaviours;
        for (const BehaviourHandle& handle : list) {
            GenericBehaviour* b = handle.Get();
            // currentBehaviour is read afresh for each entry. If 1 is the default and the first
            // behaviour registers code 2 during its work, a later entry with code 2 runs in this
            // same step.
            if (b && b->component().isActiveAndEnabled() && currentBehaviour == b->GetBehaviourCode()) {
                anyRan = true;
                b->LocalFixedUpdate();
            }
        }
    } else {
        const std::vector<BehaviourHandle> list = overridingBehaviours;
        for (const BehaviourHandle& handle : list) {
            // Overriding behaviours all run, in the order they were added, without a check of
            // their code or enabled state.
            if (GenericBehaviour* b = handle.Get()) b->LocalFixedUpdate();
        }
    }
    // Nobody controlled the body in this step, so gravity is restored and the body turns to its
    // last heading. The live list is tested, so an override added during the loop above prevents
    // this.
    if (!anyRan && overridingBehaviours.empty()) {
        if (Rigidbody* body = GetRigidBody()) body->SetUseGravity(true);
        Repositioning();
    }
}

void BasicBehaviour::LateUpdate() {
    Prune();
    if (behaviourLocked > 0 || overridingBehaviours.empty()) {
        const std::vector<BehaviourHandle> list = behaviours;
        for (const BehaviourHandle& handle : list) {
            GenericBehaviour* b = handle.Get();
            if (b && b->component().isActiveAndEnabled() && currentBehaviour == b->GetBehaviourCode()) {
                b->LocalLateUpdate();
            }
        }
    } else {
        const std::vector<BehaviourHandle> list = overridingBehaviours;
        for (const BehaviourHandle& handle : list) {
            if (GenericBehaviour* b = handle.Get()) b->LocalLateUpdate();
        }
    }
}

void BasicBehaviour::SubscribeBehaviour(GenericBehaviour* behaviour) {
    if (!behaviour || Contains(behaviours, behaviour)) return;
    behaviours.push_back({Ref<Component>(&behaviour->component()), behaviour});
}

void BasicBehaviour::RegisterDefaultBehaviour(int code) {
    defaultBehaviour = code;
    currentBehaviour = code;
}

void BasicBehaviour::RegisterBehaviour(int code) {
    // Only the default gives way. With default 1, registering 2 makes 2 current, and registering 3
    // is then ignored until 2 is unregistered.
    if (currentBehaviour == defaultBehaviour) currentBehaviour = code;
}

void BasicBehaviour::UnregisterBehaviour(int code) {
    if (currentBehaviour == code) currentBehaviour = defaultBehaviour;
}

bool BasicBehaviour::OverrideWithBehaviour(GenericBehaviour* behaviour) {
    // Dead entries must go first, or the list would not look empty below and the current behaviour
    // would miss its OnOverride call.
    Prune();
    if (!behaviour || Contains(overridingBehaviours, behaviour)) return false;
    // Only the first override notifies the current behaviour; a second one joins while it is
    // already displaced. The loop walks a copy because OnOverride may change the list.
    if (overridingBehaviours.empty()) {
        for (const BehaviourHandle& handle : std::vector<BehaviourHandle>(behaviours)) {
            GenericBehaviour* b = handle.Get();
            if (b && b->component().isActiveAndEnabled() && currentBehaviour == b->GetBehaviourCode()) {
                b->OnOverride();
            }
        }
    }
    overridingBehaviours.push_back({Ref<Component>(&behaviour->component()), behaviour});
    return true;
}

bool BasicBehaviour::RevokeOverridingBehaviour(GenericBehaviour* behaviour) {
    const auto it = std::find_if(overridingBehaviours.begin(), overridingBehaviours.end(),
                                 [behaviour](const BehaviourHandle& h) { return h.Get() == behaviour; });
    if (it == overridingBehaviours.end()) return false;
    overridingBehaviours.erase(it);
    return true;
}

bool BasicBehaviour::IsOverriding(const GenericBehaviour* behaviour) const {
    if (!behaviour) {
        // This const method cannot prune, so dead handles are skipped to keep them from counting
        // as overrides.
        return std::any_of(overridingBehaviours.begin(), overridingBehaviours.end(),
                           [](const BehaviourHandle& h) { return h.Get() != nullptr; });
    }
    return Contains(overridingBehaviours, behaviour);
}

void BasicBehaviour::LockTempBehaviour(int code) {
    // Zero means unlocked and the passes test for values above 0, so a lock code must be positive.
    // After a lock by 5, a lock or unlock by 7 changes nothing until 5 unlocks.
    if (behaviourLocked == 0) behaviourLocked = code;
}

void BasicBehaviour::UnlockTempBehaviour(int code) {
    if (behaviourLocked == code) behaviourLocked = 0;
}

bool BasicBehaviour::IsSprinting() const {
    if (!sprint || !IsMoving()) return false;
    // Any live behaviour in either list can veto sprinting, even one that is disabled or not
    // current.
    for (const auto* list : {&behaviours, &overridingBehaviours}) {
        for (const BehaviourHandle& handle : *list) {
            const GenericBehaviour* b = handle.Get();
            if (b && !b->AllowSprint()) return false;
        }
    }
    return true;
}

bool BasicBehaviour::IsGrounded() const {
    const float e = colExtents.x;
    const Vector3 origin = transform()->position() + Vector3::Up() * (2.0f * e);
    RaycastHit hit;
    // Trigger volumes (mission markers, pickups) are not ground.
    if (e <= 0.0f) {
        return Physics::Raycast(origin, Vector3::Down(), hit, kGroundTolerance, Physics::kAllLayers,
                                QueryTriggerInteraction::Ignore);
    }
    // With e at 0.5 the sphere starts centred 1.0 above the position and travels 0.7, so its
    // underside ends 0.2 below the position. Starting higher keeps it from beginning inside the
    // floor.
    return Physics::SphereCast(origin, e, Vector3::Down(), hit, e + kGroundTolerance, Physics::kAllLayers,
                               QueryTriggerInteraction::Ignore);
}

void BasicBehaviour::Repositioning() {
    if (lastDirection == Vector3::Zero()) return;
    // Height is removed so that the body turns about the vertical without tilting.
    lastDirection.y = 0.0f;
    Rigidbody* body = GetRigidBody();
    // A purely vertical direction is flattened to nothing and gives LookRotation no heading to
    // face.
    if (!body || lastDirection.SqrMagnitude() < 1e-8f) return;
    const Quaternion target = Quaternion::LookRotation(lastDirection);
    // Each step covers a fraction of the remaining angle: a turnSmoothing of 0.1 turns 9 degrees
    // of a remaining 90, then 8.1 of 81.
    body->MoveRotation(Quaternion::Slerp(body->rotation(), target, turnSmoothing));
}

Rigidbody* BasicBehaviour::GetRigidBody() {
    if (!rBody) rBody = GetComponent<Rigidbody>();
    return rBody.Get();
}

ThirdPersonOrbitCamBasic* BasicBehaviour::GetCamScript() {
    // Looks again while the reference is empty, so a rig assigned late is picked up on the next
    // call.
    if (!camScript) {
        if (GameObject* rig = playerCamera.Get()) camScript = rig->GetComponent<ThirdPersonOrbitCamBasic>();
    }
    return camScript.Get();
}

Transform* BasicBehaviour::CameraTransform() const {
    GameObject* rig = playerCamera.Get();
    return rig ? rig->transform() : nullptr;
}

void BasicBehaviour::Prune() {
    auto dead = [](const BehaviourHandle& h) { return h.Get() == nullptr; };
    std::erase_if(behaviours, dead);
    std::erase_if(overridingBehaviours, dead);
}

}  // namespace qv
