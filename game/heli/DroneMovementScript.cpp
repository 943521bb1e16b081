#include "game/heli/DroneMovementScript.h"

#include <algorithm>
#include <cmath>

#include "game/core/PeerSeams.h"
#include "game/heli/HeliControls.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

float Held(std::string_view button) { return TouchControls::GetButton(button) ? 1.0f : 0.0f; }

// The heading with the tilt taken out, so a nose-down helicopter still flies level.
// Pointing straight down, the heading is where its top faces.
Vector3 FlatForward(const Quaternion& rotation) {
    for (Vector3 axis : {Vector3::Forward(), Vector3::Up()}) {
        Vector3 heading = rotation * axis;
        heading.y = 0.0f;
        // Without this threshold a vanishing vector would be normalized into a meaningless
        // direction.
        if (heading.SqrMagnitude() > 1e-6f) return heading.Normalized();
    }
    return Vector3::Forward();
}

}  // namespace

void DroneMovementScript::Awake() {
    m_body = GetComponent<Rigidbody>();
    if (!m_body) {
        Log::Warning("DroneMovementScript on '" + name() +
                     "' has no Rigidbody on its object; the helicopter cannot fly until one is added");
    }
}

void DroneMovementScript::OnEnable() {
    // Covers a Rigidbody added after Awake found none.
    if (!m_body) m_body = GetComponent<Rigidbody>();
    if (Rigidbody* body = m_body.Get()) {
        // Hovering starts from here; a height left from an earlier flight would drag the
        // helicopter towards it.
        m_holdAltitude = body->position().y;
        body->WakeUp();
    }
}

void DroneMovementScript::OnDisable() {
    // Whatever it was doing in the air, it now comes down.
    if (Rigidbody* body = m_body.Get()) body->WakeUp();
}

bool DroneMovementScript::Piloted() const {
    const IPilotSeat* seat = m_seat.Get();
    return !seat || seat->Occupied();
}

DroneMovementScript::Sticks DroneMovementScript::ReadControls() {
    Sticks sticks;
    // Opposite buttons held together cancel to 0, which Climb treats as hover.
    sticks.lift = Held(HeliControls::kUp) - Held(HeliControls::kDown);
    // Button and stick add up, so both pushed the same way could exceed full turn without the
    // clamp.
    sticks.turn = Mathf::Clamp(
        Held(HeliControls::kRight) - Held(HeliControls::kLeft) + TouchControls::GetAxis(HeliControls::kTurnAxis), -1.0f,
        1.0f);
    sticks.pitch = Mathf::Clamp(
        Held(HeliControls::kForward) - Held(HeliControls::kBack) + TouchControls::GetAxis(HeliControls::kPitchAxis),
        -1.0f, 1.0f);
    return sticks;
}

void DroneMovementScript::FixedUpdate() {
    Rigidbody* body = m_body.Get();
    if (!body || body->isKinematic()) return;
    if (!m_seat) m_seat = Peers::Own<IPilotSeat>(this);
    // Nobody aboard holds the hover: without this a helicopter left with its flight on
    // would hang where it was left, out of the hero's reach.
    if (!Piloted()) {
        m_holdAltitude = body->position().y;
        return;
    }
    const Sticks sticks = ReadControls();
    Climb(*body, sticks.lift, Time::deltaTime());
    Cruise(*body, sticks.pitch);
    Steer(*body, sticks);
}

void DroneMovementScript::Climb(Rigidbody& body, float lift, float dt) {
    const float y = body.position().y;
    const float vy = body.velocity().y;
    float wanted = 0.0f;
    if (lift > 0.0f) {
        wanted = lift * climbSpeed;
    } else if (lift < 0.0f) {
        wanted = lift * descendSpeed;
    } else {
        // Hover: ease back to the held altitude, no faster than a gentle climb.
        wanted = Mathf::Clamp((m_holdAltitude - y) * holdGain, -descendSpeed * 0.5f, climbSpeed * 0.5f);
    }
    // At the ceiling this allows no climb, and above it forces a sink: 5 m over gives -5 * 2 = -10
    // m/s.
    if (y >= maxAltitude) wanted = std::min(wanted, (maxAltitude - y) * holdGain);
    // Aims at where this step should carry the body, so letting go leaves the hover target close
    // by.
    if (lift != 0.0f) m_holdAltitude = std::min(y + vy * dt, maxAltitude);

    const float hover = body.useGravity() ? -Physics::gravity.y : 0.0f;
    // Tipping the blades lets it sink a little faster than it would fall, so a climb stops briskly.
    const float accel = Mathf::Clamp(hover + (wanted - vy) * verticalResponse, -maxSinkAccel, hover + maxClimbAccel);
    body.AddForce(Vector3::Up() * accel, ForceMode::Acceleration);
}

void DroneMovementScript::Cruise(Rigidbody& body, float pitch) {
    const Vector3 forward = FlatForward(body.rotation());
    const float speed = pitch >= 0.0f ? pitch * maxForwardSpeed : pitch * maxBackSpeed;
    Vector3 velocity = body.velocity();
    velocity.y = 0.0f;
    // The error also contains sideways drift, so this cancels it too. From rest at full forward it
    // asks for 28 * 1.2 = 33.6 m/s², capped to 14.
    const Vector3 push = Vector3::ClampMagnitude((forward * speed - velocity) * horizontalResponse, maxHorizontalAccel);
    body.AddForce(push, ForceMode::Acceleration);
}

void DroneMovementScript::Steer(Rigidbody& body, const Sticks& sticks) {
    const Quaternion rotation = body.rotation();
    const Vector3 forward = FlatForward(rotation);
    const float yaw = std::atan2(forward.x, forward.z) * Mathf::kRad2Deg;

    // Nose down into the push along the heading (so it also rises when braking), bank into turns.
    Vector3 velocity = body.velocity();
    velocity.y = 0.0f;
    const float speed = sticks.pitch >= 0.0f ? sticks.pitch * maxForwardSpeed : sticks.pitch * maxBackSpeed;
    const float along = Vector3::Dot(forward, velocity);
    const float surge = Mathf::Clamp((speed - along) / maxForwardSpeed * 2.0f, -1.0f, 1.0f);
    // Full forward from rest gives 0.6 + 0.4 = 1, a 16 degree tilt; at full speed surge is 0 and
    // 6.4 degrees remain.
    const float pitchTilt = Mathf::Clamp(surge * 0.6f + sticks.pitch * 0.4f, -1.0f, 1.0f) * maxPitchTilt;
    const float bank = -sticks.turn * maxBankTilt;
    // Built on the current yaw, so the correction levels and tilts without resisting a turn.
    const Quaternion wanted = Quaternion::Euler(pitchTilt, yaw, bank);

    float angle = 0.0f;
    Vector3 axis = Vector3::Up();
    (wanted * rotation.Inverse()).ToAngleAxis(angle, axis);
    // Takes the short way round: 350 degrees becomes -10.
    if (angle > 180.0f) angle -= 360.0f;
    Vector3 spin = axis * (angle * Mathf::kDeg2Rad * attitudeGain);
    spin += Vector3::Up() * (sticks.turn * turnRate * Mathf::kDeg2Rad);
    body.AddTorque((spin - body.angularVelocity()) * angularResponse, ForceMode::Acceleration);
}

}  // namespace qv
