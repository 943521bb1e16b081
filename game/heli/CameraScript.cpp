/*
 * Places the helicopter camera in a chase or a cockpit view. SelectDrone caches the drone's body
 * and cockpit marker, CameraUpdate positions the rig from them, and ZoomCamera turns speed into
 * extra distance and a wider lens, the distance being used by the next chase update. A shared snap
 * flag makes the next view update jump instead of easing; a new drone or a view switch sets it.
 * CameraAwake has to run before the lens can change, since it finds the camera.
 */
#include "game/heli/CameraScript.h"

#include <algorithm>
#include <cmath>

#include "game/heli/HeliControls.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

/// metres kept between the chase view and a wall in front of it
constexpr float kWallMargin = 0.6f;

// Fraction of the remaining gap to close in dt. The exponential makes two half steps equal one
// whole step, so easing does not depend on the step length; sharpness 4 at 0.02 s gives about
// 0.077.
float Approach(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

// Ignores pitch and roll, so the chase view stays level while the drone tilts. A drone pointing
// straight up or down gives world forward.
Vector3 FlatForward(const Transform& t) {
    Vector3 forward = t.forward();
    forward.y = 0.0f;
    return forward.SqrMagnitude() < 1e-6f ? Vector3::Forward() : forward.Normalized();
}

}  // namespace

void CameraScript::SetDrone(GameObject* drone) {
    m_target = drone;
    // Jump straight to the new drone, so the first picture after boarding is already right.
    m_snap = true;
    SelectDrone();
    CameraUpdate();
}

void CameraScript::CameraAwake() {
    m_camera = GetComponent<Camera>();
    if (Camera* camera = m_camera.Get()) m_baseFov = camera->fieldOfView();
    m_zoom = 0.0f;
}

void CameraScript::SelectDrone() {
    GameObject* target = m_target.Get();
    // Called every frame, so an unchanged drone must leave here, or zoom and easing would restart
    // each time.
    if (target == m_drone.Get()) return;
    m_drone = target;
    m_droneBody = target ? target->GetComponent<Rigidbody>() : nullptr;
    Transform* cockpit = target ? target->transform()->Find("Cockpit_View") : nullptr;
    m_cockpit = cockpit ? cockpit->gameObject() : nullptr;
    m_zoom = 0.0f;
    m_snap = true;
}

void CameraScript::ReadViewSwitch() {
    if (TouchControls::GetButtonDown(HeliControls::kView)) SwitchView();
}

void CameraScript::SwitchView() {
    firstPerson = !firstPerson;
    m_snap = true;
}

void CameraScript::CameraUpdate() {
    if (!m_drone) return;
    if (firstPerson) {
        FirstPersonCamera();
    } else {
        ThirdPersonCamera(Time::deltaTime());
    }
}

Vector3 CameraScript::Pivot(const Transform& drone) const { return drone.position() + Vector3::Up() * lookHeight; }

Vector3 CameraScript::EyePoint(const Transform& drone) const {
    if (GameObject* cockpit = m_cockpit.Get()) return cockpit->transform()->position();
    return drone.TransformPoint(cockpitOffset);
}

void CameraScript::ThirdPersonCamera(float dt) {
    const Transform& drone = *m_drone->transform();
    const Vector3 pivot = Pivot(drone);
    // The pivot already lies lookHeight above the drone, so only the difference is added: 1.5 +
    // 3.5 puts the camera 5 m up, and 15 m back at rest.
    Vector3 wanted = pivot - FlatForward(drone) * (distance + m_zoom) + Vector3::Up() * (height - lookHeight);
    if (obstacleMask != 0) {
        const Vector3 toCamera = wanted - pivot;
        const float length = toCamera.Magnitude();
        RaycastHit hit;
        if (length > 1e-3f &&
            Physics::Raycast(pivot, toCamera / length, hit, length, obstacleMask, QueryTriggerInteraction::Ignore)) {
            // A wall hit at 10 m puts the camera at 9.4 m; one nearer than 1.1 m leaves it 0.5 m
            // from the pivot.
            wanted = pivot + toCamera / length * std::max(0.5f, hit.distance - kWallMargin);
        }
    }
    Transform& rig = *transform();
    // A zero time step would give an easing fraction of 0 and leave the rig where it was, so it
    // jumps as well.
    const bool snap = m_snap || dt <= 0.0f;
    const Vector3 at = snap ? wanted : Vector3::Lerp(rig.position(), wanted, Approach(followSharpness, dt));
    // Aimed from the place actually reached, not the wanted one, so the drone stays in view while
    // the rig lags behind.
    const Vector3 look = pivot - at;
    const Quaternion facing = look.SqrMagnitude() > 1e-6f ? Quaternion::LookRotation(look) : rig.rotation();
    rig.SetPositionAndRotation(at,
                               snap ? facing : Quaternion::Slerp(rig.rotation(), facing, Approach(turnSharpness, dt)));
    m_snap = false;
}

void CameraScript::FirstPersonCamera() {
    const Transform& drone = *m_drone->transform();
    transform()->SetPositionAndRotation(EyePoint(drone), drone.rotation());
    m_snap = false;
}

void CameraScript::ZoomCamera(float dt) {
    const float speed = m_droneBody ? m_droneBody->velocity().Magnitude() : 0.0f;
    // At 20 m/s the chase view backs off 5 m and widens by 6 degrees once settled; the 8 m cap is
    // reached at 32 m/s. In the cockpit the zoom eases back to 0 and the lens follows speed
    // directly, up to 6 extra degrees at 30 m/s.
    const float wanted = firstPerson ? 0.0f : std::min(maxZoom, speed * zoomPerSpeed);
    m_zoom += (wanted - m_zoom) * Approach(zoomSharpness, dt);
    if (Camera* camera = m_camera.Get()) {
        camera->SetFieldOfView(m_baseFov + (firstPerson ? std::min(6.0f, speed * 0.2f) : m_zoom * fovPerZoom));
    }
}

}  // namespace qv
