#include "game/hero/FreeLookCam.h"

#include <algorithm>
#include <cmath>

#include "game/hero/ThirdPersonCharacter.h"
#include "game/world/Layers.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

/// how fast the rig turns onto a wall with the hero (1/s)
constexpr float kWallTurnRate = 8.0f;

}  // namespace

void FreeLookCam::Awake() {
    FindParts();
    m_Yaw = transform()->eulerAngles().y;
    m_Tilt = m_StartTilt;
}

void FreeLookCam::FindParts() {
    if (transform()->childCount() == 0) return;
    Transform* pivot = transform()->GetChild(0);
    m_Pivot = pivot->gameObject();
    if (pivot->childCount() > 0) m_Camera = pivot->GetChild(0)->gameObject();
}

void FreeLookCam::SetTarget(Transform* target) {
    m_Target = target ? target->gameObject() : nullptr;
    m_Character = target ? target->gameObject()->GetComponent<ThirdPersonCharacter>() : nullptr;
    m_Snapped = false;
}

void FreeLookCam::LateUpdate() {
    GameObject* hero = m_Target.Get();
    if (!hero) return;
    const float dt = Time::deltaTime();
    const Vector3 at = hero->transform()->position();
    if (!m_Snapped) {
        transform()->SetPosition(at);
        m_Yaw = hero->transform()->eulerAngles().y;
        m_Snapped = true;
    } else {
        transform()->SetPosition(Vector3::Lerp(transform()->position(), at, 1.0f - std::exp(-m_MoveSpeed * dt)));
    }

    if (!laserlock && !weaponlock) {
        // Look input is pointer motion: it keeps working at any time scale.
        m_Yaw += Input::GetAxis("Mouse X") * m_TurnSpeed;
        m_Tilt = std::clamp(m_Tilt - Input::GetAxis("Mouse Y") * m_TurnSpeed, -m_TiltMin, m_TiltMax);
    }
    if (chk) {
        // Re-centre behind the hero, then hand the view back to the player.
        const float heroYaw = hero->transform()->eulerAngles().y;
        m_Yaw = Mathf::LerpAngle(m_Yaw, heroYaw, 1.0f - std::exp(-5.0f * dt));
        if (std::abs(Mathf::DeltaAngle(m_Yaw, heroYaw)) < 1.0f) chk = false;
    }
    m_Yaw = Mathf::Repeat(m_Yaw, 360.0f);
    const ThirdPersonCharacter* character = m_Character.Get();
    if (character && character->CameraMode == Crawller) {
        // On a wall the rig lies against the wall with the hero, so the pivot frames the
        // climb from behind and out of the wall.
        transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), hero->transform()->rotation(),
                                                   1.0f - std::exp(-kWallTurnRate * dt)));
        m_OnWall = true;
    } else {
        if (m_OnWall) {
            // Back on the ground: carry on from wherever the view faces now.
            const Vector3 f = transform()->forward();
            if (f.x * f.x + f.z * f.z > 1e-6f) m_Yaw = Quaternion::LookRotation({f.x, 0.0f, f.z}).EulerAngles().y;
            m_OnWall = false;
        }
        transform()->SetRotation(Quaternion::Euler(0.0f, m_Yaw, 0.0f));
    }
    if (GameObject* pivot = m_Pivot.Get()) pivot->transform()->SetLocalRotation(Quaternion::Euler(m_Tilt, 0.0f, 0.0f));
    KeepCameraClear();
}

void FreeLookCam::KeepCameraClear() {
    GameObject* pivot = m_Pivot.Get();
    GameObject* cam = m_Camera.Get();
    if (!pivot || !cam) return;
    const Vector3 from = pivot->transform()->position();
    const Vector3 back = pivot->transform()->TransformDirection(Vector3::Back());
    float distance = m_CamDistance;
    RaycastHit hit;
    // The hero itself never blocks the view; trigger volumes neither.
    const std::uint32_t mask = ~LayerMask::Of({kLayerPlayer}).value;
    if (Physics::SphereCast(from, m_ClipRadius, back, hit, m_CamDistance, mask, QueryTriggerInteraction::Ignore)) {
        distance = std::max(hit.distance, 0.0f);
    }
    cam->transform()->SetLocalPosition({0.0f, 0.0f, -distance});
}

}  // namespace qv
