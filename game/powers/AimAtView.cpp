#include "game/powers/AimAtView.h"

#include "platform/physics/Physics.h"

namespace qv {

Vector3 AimAtView::AimPoint() const {
    const GameObject* eye = view.Get();
    if (!eye) return transform()->position() + transform()->forward() * distance;
    const Vector3 from = eye->transform()->position();
    const Vector3 forward = eye->transform()->forward();
    RaycastHit hit;
    if (Physics::Raycast(from, forward, hit, distance, layers, QueryTriggerInteraction::Ignore)) return hit.point;
    return from + forward * distance;
}

void AimAtView::LateUpdate() {
    const GameObject* eye = view.Get();
    if (!eye) return;
    const Vector3 forward = eye->transform()->forward();
    Vector3 to = AimPoint() - transform()->position();
    // An aim point level with the weapon or behind it (something between the camera and
    // the hero) would turn it round: then it simply looks the way the view does.
    if (Vector3::Dot(to, forward) < kMinLead) to = forward;
    transform()->SetRotation(Quaternion::LookRotation(to));
}

}  // namespace qv
