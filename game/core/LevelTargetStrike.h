#pragma once
#include "platform/core/Component.h"

namespace qv {

/// On each ground hero: at the impact frame of every strike (the animation's
/// "HitEvent") a level target standing within the strike's reach in front of the hero
/// takes the blow. The combat's own strikes only reach the fighters of a fight, and with
/// no fight going on they hit nothing, so without this a target could not be struck.
class LevelTargetStrike : public Component {
public:
    /// health a strike takes from a target (a target has LevelTarget::kHealth)
    static constexpr int kDamage = 100;
    /// metres from the hero's feet to the middle of the strike's reach: ahead, and up
    static constexpr float kReachAhead = 0.8f;
    static constexpr float kReachUp = 0.9f;
    /// metres: radius of the reach
    static constexpr float kReachRadius = 0.8f;

    LevelTargetStrike();

    /// The strike lands: damages the targets in reach.
    void HitEvent();
};

}  // namespace qv
