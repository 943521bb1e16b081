#pragma once
#include <memory>
#include <string_view>

#include "platform/animation/AnimatorController.h"

namespace qv {

/// The flying hero's animation controller, made in code.
///
/// Parameters: "H", "V" (stick, floats), "Grounded", "Fly" (bools), "Speed" (float:
/// how hard the stick drives the hero, 0..1). States: "Idle", "Walk" and "Run" by
/// "Speed" on the ground, "Jump" while airborne without flight (rising or falling),
/// "Hover" while flying with the stick near its centre and "Fly" while flying with it
/// pushed. "Walk" and "Hover" have no pose of their own in the primitive humanoid;
/// PosedStateFor gives the one they are drawn with.
class FlyHeroAnimatorController {
public:
    /// "Speed" above which the hero is walking, and above which it runs.
    static constexpr float kWalkFrom = 0.1f;
    static constexpr float kRunFrom = 0.6f;
    /// "Speed" above which a flying hero leaves the hover for the flight pose.
    static constexpr float kFlyFrom = 0.2f;

    /// A fresh controller.
    static std::shared_ptr<AnimatorController> Build();
    /// One controller shared by every flying hero.
    static const std::shared_ptr<AnimatorController>& Shared();
    /// The humanoid pose a state of this controller is drawn with.
    static std::string_view PosedStateFor(std::string_view state);
};

}  // namespace qv
