/*
 * Picks a facing from the rope's point, the parent or the world axes, in that order, and eases
 * towards it: a 0.02 s frame at speed 5 covers a tenth.
 */
#include "game/weapons/RotateGun.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace qv {

void RotateGun::Update() {
    GrapplingGun* gun = grappling.Get();
    if (gun && gun->IsGrappling()) {
        const Vector3 toPoint = gun->grapplePoint - transform()->position();
        // A zero vector gives no direction, so the last facing stays.
        if (toPoint.SqrMagnitude() > 0.0f) desiredRotation = Quaternion::LookRotation(toPoint);
    } else if (Transform* parent = transform()->parent()) {
        desiredRotation = parent->rotation();
    } else {
        desiredRotation = Quaternion::Identity();
    }
    transform()->SetRotation(
        Quaternion::Lerp(transform()->rotation(), desiredRotation, Time::deltaTime() * rotationSpeed));
}

}  // namespace qv
