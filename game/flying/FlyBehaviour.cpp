/*
 * Switches flight on and off and moves the hero while it lasts. FlyToggle changes the fly flag,
 * the body's gravity and the manager's current behaviour together, and Update ends flight when the
 * flag and the manager disagree. While flight is current, the manager calls LocalFixedUpdate,
 * which applies drag and then has FlyManagement turn, pose and accelerate the body.
 */
#include "game/flying/FlyBehaviour.h"

#include <algorithm>
#include <cmath>

#include "game/flying/BasicBehaviour.h"
#include "game/flying/ThirdPersonOrbitCamBasic.h"
#include "platform/animation/Animator.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr int kAxisUp = 1;
constexpr int kAxisForward = 2;

}  // namespace

// Passes itself as the component that the manager's handles watch to tell whether this behaviour
// still exists.
FlyBehaviour::FlyBehaviour() : GenericBehaviour(*this, "FlyBehaviour") {}

void FlyBehaviour::Awake() { WakeBehaviour(); }

void FlyBehaviour::Start() {
    flyBool = Animator::StringToHash("Fly");
    col = GetComponent<CapsuleCollider>();
    BasicBehaviour* manager = Manager();
    if (!manager) return;
    manager->SubscribeBehaviour(this);
    // A toggle that reached the hero before it was ever shown switched flight on
    // before the walking behaviour registered itself as the default and took over;
    // claim the hero again so flight and gravity agree.
    if (fly) manager->RegisterBehaviour(behaviourCode);
}

void FlyBehaviour::Update() {
    BasicBehaviour* manager = Manager();
    if (!manager) return;
    // A lock held under the default behaviour's code does not block the button, because FlyToggle
    // releases that one itself.
    if (TouchControls::GetButtonDown(flyButton) && !manager->IsOverriding() &&
        !manager->GetTempLockStatus(manager->GetDefaultBehaviour())) {
        FlyToggle();
    }
    if (fly && !manager->IsCurrentBehaviour(behaviourCode)) {
        // Flight was switched on but another behaviour moves the hero: flight is off,
        // and so must its weightlessness be, or the hero would walk on air.
        fly = false;
        if (Rigidbody* body = Body()) body->SetUseGravity(true);
        StandUpright();
    }
    if (Animator* animator = manager->GetAnim()) animator->SetBool(flyBool, fly);
}

void FlyBehaviour::FlyToggle() {
    fly = !fly;
    BasicBehaviour* manager = Manager();
    if (manager) manager->UnlockTempBehaviour(manager->GetDefaultBehaviour());
    // Works without a manager too, since Body then searches this object.
    if (Rigidbody* body = Body()) body->SetUseGravity(!fly);
    if (!manager) return;
    if (fly) {
        // Takes effect only while the default behaviour is current; otherwise the next Update
        // finds the mismatch and ends flight.
        manager->RegisterBehaviour(behaviourCode);
    } else {
        StandUpright();
        if (ThirdPersonOrbitCamBasic* cam = manager->GetCamScript()) cam->ResetTargetOffsets();
        manager->UnregisterBehaviour(behaviourCode);
    }
}

void FlyBehaviour::LocalFixedUpdate() {
    BasicBehaviour* manager = Manager();
    if (!manager) return;
    if (ThirdPersonOrbitCamBasic* cam = manager->GetCamScript()) cam->SetMaxVerticalAngle(flyMaxVerticalAngle);
    // At a step of 0.02 s and drag 30 the body keeps 1 - 0.6 = 0.4 of its velocity. Past 1/30 s
    // the factor would turn negative and reverse the motion, hence the floor at 0.
    if (Rigidbody* body = Body()) {
        // Air resistance of our own, so that the body's drag setting stays the walking one.
        body->SetVelocity(body->velocity() * std::max(0.0f, 1.0f - m_flightDrag * Time::deltaTime()));
    }
    const float h = manager->GetH();
    const float v = manager->GetV();
    FlyManagement(h, v);
    if (Animator* animator = manager->GetAnim()) {
        // The stronger axis counts, whatever its sign: h = -0.8 and v = 0.3 give 0.8.
        animator->SetFloat(speedFloat, std::min(1.0f, std::max(std::fabs(h), std::fabs(v))));
    }
}

// Only the capsule changes; the fly flag and gravity stay as they are during an override.
void FlyBehaviour::OnOverride() { StandUpright(); }

Vector3 FlyBehaviour::FlyManagement(float h, float v) {
    BasicBehaviour* manager = Manager();
    Rigidbody* body = Body();
    if (!manager || !body) return Vector3::Zero();
    const Transform* camera = manager->CameraTransform();
    const Vector3 forward = camera ? camera->forward().Normalized() : transform()->forward();
    // Stays horizontal at any camera pitch but shrinks with it: at 60 degrees its length is 0.5,
    // so sideways thrust is halved.
    const Vector3 right(forward.z, 0.0f, -forward.x);
    const Vector3 direction = forward * v + right * h;

    // Looking straight down with only sideways input gives a zero direction, which has no rotation
    // to turn to.
    if (manager->IsMoving() && direction != Vector3::Zero()) {
        const Quaternion target = Quaternion::LookRotation(direction);
        body->MoveRotation(Quaternion::Slerp(body->rotation(), target, manager->turnSmoothing));
        manager->SetLastDirection(direction);
    }
    if (std::fabs(h) > kFlightPoseDeadZone || std::fabs(v) > kFlightPoseDeadZone) {
        if (CapsuleCollider* capsule = Capsule()) capsule->SetDirection(kAxisForward);
    } else {
        manager->Repositioning();
        StandUpright();
    }
    const float sprintScale = manager->IsSprinting() ? sprintFactor : 1.0f;
    // The defaults give 4 x 125 = 500 m/s² at full forward stick, and 1000 while sprinting.
    // Acceleration mode leaves the body's mass out.
    body->AddForce(direction * (flySpeed * kAccelerationScale * sprintScale), ForceMode::Acceleration);
    return direction;
}

// A negative drag would make the step factor exceed 1 and speed the hero up without input.
void FlyBehaviour::SetFlightDrag(float drag) { m_flightDrag = std::max(0.0f, drag); }

CapsuleCollider* FlyBehaviour::Capsule() {
    if (!col) col = GetComponent<CapsuleCollider>();
    return col.Get();
}

Rigidbody* FlyBehaviour::Body() {
    if (BasicBehaviour* manager = Manager()) return manager->GetRigidBody();
    return GetComponent<Rigidbody>();
}

void FlyBehaviour::StandUpright() {
    if (CapsuleCollider* capsule = Capsule()) capsule->SetDirection(kAxisUp);
}

}  // namespace qv
