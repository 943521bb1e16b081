/*
 * Turns a requested world velocity into a limited change of heading and a set of animator
 * parameters. Move does both in one call and leaves the position alone; the two amounts it
 * computes are kept for the getters.
 */
#include "game/traffic/ThirdPersonCharacter1.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace qv {

void ThirdPersonCharacter1::Awake() { m_Animator = GetComponent<Animator>(); }

void ThirdPersonCharacter1::Move(Vector3 velocity, bool crouch, bool jump) {
    velocity.y = 0.0f;
    // NaN or infinity would otherwise spread into the rotation; it counts as standing still.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.z)) velocity = Vector3::Zero();
    const Vector3 local = transform()->InverseTransformDirection(velocity);
    const float speed = velocity.Magnitude();
    m_TurnAmount = speed > 1e-4f ? std::atan2(local.x, local.z) : 0.0f;
    // A stroll of 1.4 m/s straight ahead gives 1.4 / 2.0 = 0.7; moving sideways or backwards gives
    // 0.
    m_ForwardAmount = m_RunSpeed > 0.0f ? std::clamp(local.z / m_RunSpeed, 0.0f, 1.0f) : 0.0f;

    // Turn faster the slower the body goes, like a walker turning on the spot.
    const float turnSpeed = m_StationaryTurnSpeed + (m_MovingTurnSpeed - m_StationaryTurnSpeed) * m_ForwardAmount;
    // At the defaults the limit runs from 180 degrees per second at forward 0 to 360 at forward 1,
    // so a 0.02 s frame on the spot allows 3.6 degrees.
    const float maxTurn = turnSpeed * Time::deltaTime();
    const float wanted = m_TurnAmount * Mathf::kRad2Deg;
    const float turn = std::clamp(wanted, -maxTurn, maxTurn);
    if (turn != 0.0f) {
        Vector3 euler = transform()->eulerAngles();
        transform()->SetEulerAngles({0.0f, euler.y + turn, 0.0f});
    }

    if (!m_Animator) m_Animator = GetComponent<Animator>();
    if (m_Animator && m_Animator->enabled()) {
        m_Animator->SetFloat("Forward", m_ForwardAmount);
        m_Animator->SetFloat("Turn", m_TurnAmount);
        m_Animator->SetBool("Crouch", crouch);
        m_Animator->SetBool("OnGround", true);
        if (jump) m_Animator->SetTrigger("Jump");
    }
}

}  // namespace qv
