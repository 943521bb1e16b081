/*
 * Ties a body to a ray-cast point and works the rope in three stages. Update turns button presses
 * into StartGrapple and StopGrapple, FixedUpdate applies the rope's force to the body, and
 * LateUpdate draws the line. All three depend on m_tied; disabling the component also unties the
 * rope.
 */
#include "game/weapons/GrapplingGun.h"

#include <algorithm>

#include "platform/input/TouchControls.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace qv {

void GrapplingGun::Awake() {
    m_line = GetComponent<LineRenderer>();
    if (LineRenderer* line = m_line.Get()) line->SetPositionCount(0);
}

Transform* GrapplingGun::Tip() const { return gunTip ? gunTip->transform() : transform(); }

void GrapplingGun::Update() {
    if (grappleButton.empty()) return;
    if (TouchControls::GetButtonDown(grappleButton)) StartGrapple();
    if (TouchControls::GetButtonUp(grappleButton)) StopGrapple();
}

bool GrapplingGun::StartGrapple() {
    const Transform* from = aim ? aim->transform() : transform();
    RaycastHit hit;
    if (!Physics::Raycast(from->position(), from->forward(), hit, maxDistance, whatIsGrappleable,
                          QueryTriggerInteraction::Ignore)) {
        // A miss changes nothing, so a rope that is already tied stays tied.
        return false;
    }
    grapplePoint = hit.point;
    const Vector3 holder = player ? player->position() : Tip()->position();
    const float distance = Vector3::Distance(holder, grapplePoint);
    // The upper limit is shorter than the tying distance, so a body that stays put is pulled in at
    // once: tied at 50 m, the range is 12.5 to 40 m.
    m_ropeMax = distance * kMaxShare;
    m_ropeMin = distance * kMinShare;
    m_tied = true;
    m_ropeEnd = Tip()->position();
    return true;
}

void GrapplingGun::StopGrapple() {
    m_tied = false;
    if (LineRenderer* line = m_line.Get()) line->SetPositionCount(0);
}

void GrapplingGun::OnDisable() { StopGrapple(); }

void GrapplingGun::FixedUpdate() {
    Rigidbody* body = player.Get();
    if (!m_tied || !body) return;
    const Vector3 offset = body->position() - grapplePoint;
    const float length = offset.Magnitude();
    // A body exactly at the tie point has no rope direction, and the division below would be by
    // zero.
    if (length <= 0.0f) return;
    const Vector3 out = offset / length;
    float excess = 0.0f;
    if (length > m_ropeMax) {
        excess = length - m_ropeMax;
    } else if (length < m_ropeMin) {
        excess = length - m_ropeMin;
    } else {
        return;
    }
    const float alongRope = Vector3::Dot(body->velocity(), out);
    // Positive pushes away from the tie point, negative pulls towards it. At 50 m with a 40 m
    // limit and the default values, the spring part is -4.5 * 4.5 * 10 = -202.5.
    const float pull = -spring * massScale * excess - damper * alongRope;
    body->AddForce(out * pull, ForceMode::Acceleration);
}

void GrapplingGun::LateUpdate() {
    LineRenderer* line = m_line.Get();
    if (!line || !m_tied) return;
    // Capped at 1 so that a long frame cannot carry the drawn end past the tie point.
    const float share = std::min(1.0f, kRopeShootRate * Time::deltaTime());
    m_ropeEnd = Vector3::Lerp(m_ropeEnd, grapplePoint, share);
    line->SetUseWorldSpace(true);
    line->SetPositions({Tip()->position(), m_ropeEnd});
}

}  // namespace qv
