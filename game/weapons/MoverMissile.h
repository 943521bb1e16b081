#pragma once
#include "game/weapons/WeaponBase.h"

namespace qv {

/// Flies a seeking shot: it turns towards its Target a share `Damping` of the
/// remaining angle per second while speeding up to `SpeedMax`. Without a target it
/// picks the nearest object tagged with one of TargetTag within `SeekDistance` and
/// `SeekAngle` of its nose, and flies straight while there is none. A target that
/// dies, hides or leaves the cone is let go. The shot's ProjectileHit is asked
/// what lies on each frame's path.
class MoverMissile : public WeaponBase {
public:
    /// metres per second at launch
    float Speed = 20.0f;
    /// metres per second squared
    float Acceleration = 30.0f;
    /// metres per second
    float SpeedMax = 60.0f;
    /// share of the remaining turn made per second
    float Damping = 3.0f;
    /// degrees either side of the nose in which it looks for and keeps a target
    float SeekAngle = 60.0f;
    /// metres
    float SeekDistance = 150.0f;

    void Update() override;
};

}  // namespace qv
