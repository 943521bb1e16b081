/*
 * Turns stick input into velocity and facing for the hero on foot. Start enrols the behaviour with
 * the manager as the default one; Update only records a jump press, and LocalFixedUpdate spends it
 * while it sets the body's velocity, rotation and animator speed. Input, camera, body and ground
 * state all come through the manager, so without one nothing moves.
 */
#include "game/flying/MoveBehaviour.h"

#include <algorithm>
#include <cmath>

#include "game/flying/BasicBehaviour.h"
#include "game/flying/ThirdPersonOrbitCamBasic.h"
#include "platform/animation/Animator.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace qv {

MoveBehaviour::MoveBehaviour() : GenericBehaviour(*this, "MoveBehaviour") {}

void MoveBehaviour::Awake() { WakeBehaviour(); }

void MoveBehaviour::Start() {
    BasicBehaviour* manager = Manager();
    if (!manager) return;
    manager->SubscribeBehaviour(this);
    manager->RegisterDefaultBehaviour(behaviourCode);
}

void MoveBehaviour::Update() {
    BasicBehaviour* manager = Manager();
    if (!manager) return;
    // The press is remembered until the next physics step, which may come a frame later.
    if (TouchControls::GetButtonDown(jumpButton) && manager->IsCurrentBehaviour(behaviourCode) &&
        !manager->GetTempLockStatus(behaviourCode) && manager->IsGrounded()) {
        m_jumpRequested = true;
    }
}

// Two straight pieces that meet at walkSpeed. With the defaults, 0.25 gives 2 * 0.25 / 0.5 = 1
// m/s, and 0.75 gives halfway from 2 to 6, 4 m/s, or 5.5 when sprinting. The 1e-3 floors avoid
// division by zero at a threshold of 0 or 1.
float MoveBehaviour::SpeedFor(float amount, bool sprinting) const {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0.0f) return 0.0f;
    if (amount <= walkThreshold) return walkSpeed * amount / std::max(walkThreshold, 1e-3f);
    const float top = sprinting ? sprintSpeed : runSpeed;
    return Mathf::Lerp(walkSpeed, top, (amount - walkThreshold) / std::max(1.0f - walkThreshold, 1e-3f));
}

void MoveBehaviour::LocalFixedUpdate() {
    BasicBehaviour* manager = Manager();
    Rigidbody* body = Body();
    if (!manager || !body) return;
    // Runs on each walking step, so a pitch limit set by another behaviour does not outlast it.
    if (ThirdPersonOrbitCamBasic* cam = manager->GetCamScript()) cam->ResetMaxVerticalAngle();

    const float h = manager->GetH();
    const float v = manager->GetV();
    // Camera-relative and level: looking down at the street does not slow the walk.
    Vector3 forward = Vector3::Forward();
    if (const Transform* camera = manager->CameraTransform()) forward = camera->forward();
    forward.y = 0.0f;
    // A camera pointing straight up or down has no level part to normalise, so the hero's own
    // forward stands in.
    forward = forward.SqrMagnitude() > 1e-8f ? forward.Normalized() : transform()->forward();
    const Vector3 right(forward.z, 0.0f, -forward.x);
    Vector3 direction = forward * v + right * h;
    // A diagonal push of (1, 1) has length 1.41 and is capped at 1, so diagonals are no faster.
    const float amount = std::min(1.0f, direction.Magnitude());
    if (amount > 0.0f) direction = direction.Normalized();

    const Vector3 velocity = body->velocity();
    const Vector3 planar(velocity.x, 0.0f, velocity.z);
    const Vector3 wanted = direction * SpeedFor(amount, manager->IsSprinting());
    const bool grounded = manager->IsGrounded();
    Vector3 next = grounded ? wanted : Vector3::MoveTowards(planar, wanted, airControl * Time::deltaTime());
    // Vertical speed is carried over, so falling keeps building up under gravity.
    float vertical = velocity.y;
    if (m_jumpRequested) {
        m_jumpRequested = false;
        // Launch speed from v² = 2gh: with gravity at 9.81 and a 1.5 m jump, about 5.4 m/s. The
        // request is cleared even off the ground, so it cannot fire on a later landing.
        if (grounded) vertical = std::sqrt(2.0f * std::fabs(Physics::gravity.y) * jumpHeight);
    }
    body->SetVelocity({next.x, vertical, next.z});

    if (manager->IsMoving() && amount > 0.0f) {
        const Quaternion target = Quaternion::LookRotation(direction);
        body->MoveRotation(Quaternion::Slerp(body->rotation(), target, manager->turnSmoothing));
        manager->SetLastDirection(direction);
    } else {
        manager->Repositioning();
    }
    if (Animator* animator = manager->GetAnim()) animator->SetFloat(speedFloat, amount);
}

Rigidbody* MoveBehaviour::Body() {
    if (BasicBehaviour* manager = Manager()) return manager->GetRigidBody();
    return GetComponent<Rigidbody>();
}

}  // namespace qv
