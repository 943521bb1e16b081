#pragma once
#include "game/weapons/GrapplingGun.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

namespace qv {

/// Turns a rope gun towards the point its rope is tied to, and back to its
/// holder's facing when the rope is loose: each frame it closes a share of
/// frame time x rotationSpeed of the remaining turn (about 5 per second).
class RotateGun : public Component {
public:
    /// The rope gun it belongs to.
    Ref<GrapplingGun> grappling;
    Quaternion desiredRotation = Quaternion::Identity();
    /// share of the remaining turn made per second
    float rotationSpeed = 5.0f;

    void Update() override;
};

}  // namespace qv
