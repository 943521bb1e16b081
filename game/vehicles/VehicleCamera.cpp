/*
 * Snap and the per-frame update both go through Place, which copies the pose of an extra view or
 * computes the follow pose. Both branches share m_yaw, the heading the camera trails. The extra
 * views keep it current, so going back to the follow view starts behind the car instead of
 * swinging round from an old angle. Without a target the rig stays where it is.
 */
#include "game/vehicles/VehicleCamera.h"

#include <cmath>

#include "game/world/Layers.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

// Walls and the ground hold the camera back; vehicles, people and trigger volumes don't.
std::uint32_t ClearanceMask() {
    return ~LayerMask::Of({kLayerIgnoreRaycast, kLayerMap, kLayerPlayer, kLayerVehicle, kLayerPedestrian}).value;
}

float HeadingOf(const Transform& t, float otherwise) {
    const Vector3 f = t.forward();
    // A car standing on its nose or tail has no usable heading: below a horizontal length of 0.001
    // the caller's fallback yaw is returned.
    if (f.x * f.x + f.z * f.z < 1e-6f) return otherwise;
    return Quaternion::LookRotation({f.x, 0.0f, f.z}).EulerAngles().y;
}

}  // namespace

void VehicleCamera::OnEnable() { Snap(); }

void VehicleCamera::LateUpdate() { Place(true); }

void VehicleCamera::Snap() { Place(false); }

void VehicleCamera::Place(bool smooth) {
    const GameObject* car = target.Get();
    if (!car) return;
    const Transform& t = *car->transform();
    if (Switch > 0 && Switch <= static_cast<int>(cameraSwitchView.size())) {
        if (const GameObject* view = cameraSwitchView[static_cast<std::size_t>(Switch - 1)].Get()) {
            transform()->SetPositionAndRotation(view->transform()->position(), view->transform()->rotation());
            m_yaw = HeadingOf(t, m_yaw);
            return;
        }
    }
    const float heading = HeadingOf(t, m_yaw);
    // The exponential makes the swing independent of frame rate: a 0.02 s frame closes 1 -
    // exp(-0.08), about 7.7 % of the gap.
    m_yaw = smooth ? Mathf::LerpAngle(m_yaw, heading, 1.0f - std::exp(-kTurnRate * Time::deltaTime())) : heading;
    const Quaternion flat = Quaternion::Euler(0.0f, m_yaw, 0.0f);
    const Vector3 back = flat * Vector3::Back();
    const Vector3 pivot = t.position() + Vector3(0.0f, height + kLookHeight, 0.0f);
    float reach = distance;
    RaycastHit hit;
    if (distance > 0.0f && Physics::SphereCast(pivot, kClipRadius, back, hit, distance, ClearanceMask(),
                                               QueryTriggerInteraction::Ignore)) {
        reach = std::max(hit.distance, 0.0f);
    }
    transform()->SetPositionAndRotation(pivot + back * reach, Quaternion::Euler(Angle, m_yaw, 0.0f));
}

}  // namespace qv
