#pragma once
#include <memory>

#include "platform/animation/AnimatorController.h"

namespace qv {

/// The street fighter's animation state machine: "Locomotion" blends standing, the
/// run-in and the walk back ("InputMagnitude") with the side steps ("Strafe",
/// "StrafeDirection"); "AirPunch" throws the punch, whose impact frame sends
/// "HitEvent"; "Hit" flinches; "Death" falls and stays down.
class FighterAnimatorController {
public:
    /// seconds of the punch, and where in it (0..1) the fist lands
    static constexpr float kPunchLength = 0.8f;
    static constexpr float kPunchImpact = 0.55f;
    static constexpr float kHitLength = 0.5f;
    static constexpr float kDeathLength = 1.2f;

    /// One controller serves every fighter.
    static std::shared_ptr<AnimatorController> Shared();
};

}  // namespace qv
