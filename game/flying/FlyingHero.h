#pragma once
#include <vector>

#include "platform/ui/UiFactory.h"

namespace qv {

class GameObject;

/// Puts the flying hero together in the gameplay scene: its body and behaviours, the
/// orbit camera on its rig, and the on-screen buttons of the flying controls.
class FlyingHero {
public:
    /// Capsule of the hero (metres): radius, full height, centre above the feet.
    static constexpr float kCapsuleRadius = 0.35f;
    static constexpr float kCapsuleHeight = 1.8f;
    static constexpr float kCapsuleCentre = 0.9f;
    /// kilograms
    static constexpr float kMass = 70.0f;

    /// Adds to `flyHero` (which already has its animator and models) the capsule, the
    /// body, the behaviour manager with `flyCamRig` as its camera, walking, flight, the
    /// animation controller and the pose relay; puts the orbit camera on the rig with
    /// the hero as its target. Works on an inactive hero: everything wakes when it is
    /// first shown, and the flight toggle works before that.
    static void Equip(GameObject* flyHero, GameObject* flyCamRig);
    /// The flying controls' buttons under `flyCanvasButtons`: a "Fly" toggle and "Jump".
    static std::vector<GameObject*> BuildControls(UiParent flyCanvasButtons);
};

}  // namespace qv
