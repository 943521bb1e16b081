/*
 * Orbits a camera around the hero after the frame's other updates. LateUpdate turns look input
 * into yaw and pitch, eases the field of view, and lets Place ease the offsets and keep the view
 * out of walls. The setters change only targets, which the following frames approach, while
 * SetAngles and a pending snap change the angles directly. Awake copies the public settings into
 * the targets, so later edits to those fields count only after a matching reset call.
 */
#include "game/flying/ThirdPersonOrbitCamBasic.h"

#include <algorithm>
#include <cmath>

#include "game/world/Layers.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

// The camera stays at least this far from the pivot when a wall pulls it in.
constexpr float kMinCameraDistance = 0.3f;

}  // namespace

// The mask is inverted: it names the layers to skip, and every other layer blocks the camera.
ThirdPersonOrbitCamBasic::ThirdPersonOrbitCamBasic()
    : collisionMask(~LayerMask::Of({kLayerPlayer, kLayerIgnoreRaycast}).value) {}

void ThirdPersonOrbitCamBasic::Awake() {
    m_targetPivotOffset = m_smoothPivotOffset = pivotOffset;
    m_targetCamOffset = m_smoothCamOffset = camOffset;
    m_targetMaxVerticalAngle = maxVerticalAngle;
    // Read before any easing has changed it, so ResetFOV can return to the lens the camera started
    // with.
    if (Camera* camera = GetCamera()) m_defaultFOV = camera->fieldOfView();
    m_targetFOV = m_defaultFOV;
}

void ThirdPersonOrbitCamBasic::OnEnable() { m_snapPending = true; }

void ThirdPersonOrbitCamBasic::LateUpdate() {
    GameObject* hero = player.Get();
    if (!hero) return;
    const float dt = Time::deltaTime();
    const Transform& target = *hero->transform();
    if (m_snapPending) {
        // Shown (or the hero put somewhere new): start behind the hero, level.
        m_snapPending = false;
        m_angleH = target.eulerAngles().y;
        m_angleV = 0.0f;
        m_smoothPivotOffset = m_targetPivotOffset;
        m_smoothCamOffset = m_targetCamOffset;
    }
    // With a maximum of 30, a pitch of 60 and a 0.02 s frame, the upper bound is max(30, 60 - 90 *
    // 0.02) = 58.2, so the view sinks 1.8 degrees per frame until it reaches 30.
    const float previousV = m_angleV;
    m_angleH = Mathf::Repeat(m_angleH + Input::GetAxis("Mouse X") * horizontalAimingSpeed, 360.0f);
    // Above a lowered maximum the pitch eases down instead of snapping.
    const float upper = std::max(m_targetMaxVerticalAngle, previousV - verticalLimitEasing * dt);
    // The inner max keeps the upper bound from falling below the lower one, which would give the
    // clamp an inverted range.
    m_angleV = Mathf::Clamp(previousV + Input::GetAxis("Mouse Y") * verticalAimingSpeed, minVerticalAngle,
                            std::max(upper, minVerticalAngle));
    if (Camera* camera = GetCamera()) {
        camera->SetFieldOfView(Mathf::Lerp(camera->fieldOfView(), m_targetFOV, fovSmoothing * dt));
    }
    Place(target, dt);
}

void ThirdPersonOrbitCamBasic::Place(const Transform& target, float dt) {
    // At 0.02 s a frame covers 0.2 of the remaining way; the clamp stops a frame longer than 0.1 s
    // from overshooting.
    const float t = Mathf::Clamp01(smooth * dt);
    m_smoothPivotOffset = Vector3::Lerp(m_smoothPivotOffset, m_targetPivotOffset, t);
    m_smoothCamOffset = Vector3::Lerp(m_smoothCamOffset, m_targetCamOffset, t);
    const Quaternion yaw = Quaternion::Euler(0.0f, m_angleH, 0.0f);
    // Pitch counts upwards as positive while a positive turn about X looks down, hence the minus
    // sign. The pivot uses yaw alone, so looking up or down does not swing it around the hero.
    const Quaternion aim = Quaternion::Euler(-m_angleV, m_angleH, 0.0f);
    const Vector3 pivot = target.position() + yaw * m_smoothPivotOffset;
    Vector3 wanted = pivot + aim * m_smoothCamOffset;

    const Vector3 toCamera = wanted - pivot;
    const float distance = toCamera.Magnitude();
    if (distance > 1e-4f) {
        const Vector3 along = toCamera / distance;
        RaycastHit hit;
        if (Physics::SphereCast(pivot, collisionRadius, along, hit, distance, collisionMask,
                                QueryTriggerInteraction::Ignore)) {
            // The hit distance is how far the sphere's centre travelled, so the camera stops there
            // with the collision radius still clear of the wall.
            wanted = pivot + along * std::max(kMinCameraDistance, hit.distance);
        }
    }
    transform()->SetPositionAndRotation(wanted, aim);
}

void ThirdPersonOrbitCamBasic::SetFOV(float customFOV) {
    if (std::isfinite(customFOV)) m_targetFOV = Mathf::Clamp(customFOV, 1.0f, 179.0f);
}

void ThirdPersonOrbitCamBasic::ResetFOV() { m_targetFOV = m_defaultFOV; }

void ThirdPersonOrbitCamBasic::SetTargetOffsets(const Vector3& newPivotOffset, const Vector3& newCamOffset) {
    m_targetPivotOffset = newPivotOffset;
    m_targetCamOffset = newCamOffset;
}

void ThirdPersonOrbitCamBasic::ResetTargetOffsets() {
    m_targetPivotOffset = pivotOffset;
    m_targetCamOffset = camOffset;
}

// A limit below the current pitch does not move the view here; LateUpdate eases it down. Infinite
// and NaN values are ignored and the old limit stays.
void ThirdPersonOrbitCamBasic::SetMaxVerticalAngle(float angle) {
    if (std::isfinite(angle)) m_targetMaxVerticalAngle = angle;
}

void ThirdPersonOrbitCamBasic::ResetMaxVerticalAngle() { m_targetMaxVerticalAngle = maxVerticalAngle; }

void ThirdPersonOrbitCamBasic::SetAngles(float yaw, float pitch) {
    m_angleH = Mathf::Repeat(yaw, 360.0f);
    m_angleV = Mathf::Clamp(pitch, minVerticalAngle, std::max(m_targetMaxVerticalAngle, minVerticalAngle));
    // Otherwise a pending snap would overwrite these angles in the next LateUpdate.
    m_snapPending = false;
}

Camera* ThirdPersonOrbitCamBasic::GetCamera() {
    if (!m_camera) m_camera = GetComponent<Camera>();
    return m_camera.Get();
}

}  // namespace qv
