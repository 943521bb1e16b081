#pragma once
#include <memory>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Ref.h"

namespace qv {

class Animator;

/// The ground hero's animation state machine. Locomotion ("Grounded") takes its speed
/// from "Forward": 2 m/s at 0.5 (walking), 6 m/s at 1 (running); "Crouching" creeps;
/// "Airborne" carries nothing (the body keeps its own velocity); "Swing" carries the
/// hero forward along an arc under the rope, dipping and rising again; "stand_to_roll"
/// dives forward; "DockFly", "Crawling", "kicking", "KB_MidKO_Back" and "dead" are
/// played by the hero's code or entered through "Crawl". The combat's strikes
/// ("AirKick", "AirKick2", "AirPunch", "AirKick3"), the counter's "Dodge" and the
/// flinch "Hit" are one-shots entered by triggers of the same names; each strike sends
/// "HitEvent" at its impact frame and starts the trail of the striking limb before it.
class HeroAnimatorController {
public:
    /// Walking and running speeds (m/s) of the locomotion state.
    static constexpr float kWalkSpeed = 2.0f;
    static constexpr float kRunSpeed = 6.0f;
    /// Forward speed (m/s) and depth of the swing's arc (peak sink rate, m/s).
    static constexpr float kSwingSpeed = 9.0f;
    static constexpr float kSwingSink = 5.0f;
    static constexpr float kSwingLength = 1.6f;
    static constexpr float kRollSpeed = 5.0f;
    static constexpr float kRollLength = 0.9f;
    /// seconds of a combo strike, and where in it (0..1) the blow lands
    static constexpr float kStrikeLength = 0.8f;
    static constexpr float kStrikeImpact = 0.7f;
    /// where in a strike (0..1) its trail starts
    static constexpr float kStrikeTrail = 0.35f;
    /// Events of the strikes that start the trail on the striking limb.
    static constexpr const char* kTrailHand = "TrailHand";
    static constexpr const char* kTrailFoot = "TrailFoot";
    static constexpr const char* kTrailLeftFoot = "TrailLeftFoot";
    static constexpr float kDodgeLength = 0.35f;
    static constexpr float kHitLength = 0.45f;

    /// Locomotion speed (m/s) for a "Forward" value.
    static float LocomotionSpeed(float forward);

    /// A controller for one hero: the locomotion speed reads `owner`'s "Forward"
    /// parameter, so every hero gets its own copy.
    static std::shared_ptr<AnimatorController> Create(const Ref<Animator>& owner);
};

}  // namespace qv
