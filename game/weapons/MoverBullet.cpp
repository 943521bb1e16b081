/*
 * Each frame raises the speed up to its cap, applies the spin, then checks the coming step for
 * hits before taking it.
 */
#include "game/weapons/MoverBullet.h"

#include <algorithm>

#include "game/weapons/ProjectileHit.h"
#include "platform/time/Time.h"

namespace qv {

void MoverBullet::Update() {
    if (RigidbodyProjectile) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    Speed = std::min(Speed + Acceleration * dt, SpeedMax);
    if (TorqueSpeedAxis != Vector3::Zero()) {
        GameObject* spinner = TorqueObject ? TorqueObject.Get() : gameObject();
        spinner->transform()->Rotate(TorqueSpeedAxis * dt);
    }
    const Vector3 from = transform()->position();
    const Vector3 to = from + transform()->forward() * (Speed * dt);
    // Sweep must run before the move; when it reports a hit, the shot is not carried on to `to`.
    if (auto* hit = GetComponent<ProjectileHit>(); hit && hit->Sweep(from, to)) return;
    transform()->SetPosition(to);
}

}  // namespace qv
