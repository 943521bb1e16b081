/*
 * Steers a shot towards a target while speeding it up. Each frame it checks or seeks the target,
 * turns part of the way towards it, then moves along the new heading.
 */
#include "game/weapons/MoverMissile.h"

#include <algorithm>

#include "game/weapons/ProjectileHit.h"
#include "game/weapons/WeaponHelpers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace qv {

void MoverMissile::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    const Vector3 position = transform()->position();
    const Vector3 nose = transform()->forward();

    // Dropping a lost target before the search lets a replacement be found in the same frame. With
    // no TargetTag the missile simply flies straight on.
    if (Target && !WeaponHelpers::StillTargetable(Target.Get(), position, nose, SeekAngle, SeekDistance)) {
        Target = nullptr;
    }
    if (!Target && !TargetTag.empty()) {
        Target = WeaponHelpers::FindTarget(position, nose, TargetTag, SeekAngle, SeekDistance, Owner.Get());
    }
    if (GameObject* target = Target.Get()) {
        const Vector3 toTarget = WeaponHelpers::AimPoint(target) - position;
        if (toTarget.SqrMagnitude() > 0.0f) {
            const Quaternion wanted = Quaternion::LookRotation(toTarget);
            // Turns by a share of the remaining angle: a Damping of 3 at 0.02 s gives 6 percent.
            // The cap stops long frames from overshooting.
            transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), wanted, std::min(1.0f, Damping * dt)));
        }
    }

    Speed = std::min(Speed + Acceleration * dt, SpeedMax);
    const Vector3 heading = transform()->forward();
    if (RigidbodyProjectile) {
        // Only the velocity is set here; the physics moves the body, so Sweep is skipped.
        if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(heading * Speed);
        return;
    }
    const Vector3 to = position + heading * (Speed * dt);
    if (auto* hit = GetComponent<ProjectileHit>(); hit && hit->Sweep(position, to)) return;
    transform()->SetPosition(to);
}

}  // namespace qv
