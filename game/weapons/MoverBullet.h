#pragma once
#include "game/weapons/WeaponBase.h"

namespace qv {

/// Flies a shot straight along its forward direction, speeding up to `SpeedMax`.
/// Moved by code, it asks the shot's ProjectileHit what lies on each frame's path,
/// so a fast bullet cannot pass through a thin wall. A physics shot
/// (RigidbodyProjectile) is left to the physics once the launcher has pushed it.
class MoverBullet : public WeaponBase {
public:
    /// metres per second at launch
    float Speed = 80.0f;
    /// metres per second squared
    float Acceleration = 0.0f;
    /// metres per second
    float SpeedMax = 120.0f;

    void Update() override;
};

}  // namespace qv
