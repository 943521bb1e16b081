#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// Shows the aiming crosshair in the middle of the screen while the hero is in the
/// air or aiming (the laser held, gun mode on), and hides it otherwise. The powers
/// and the guns fire where the middle of the view looks, so that is where it sits.
/// It decides after every frame's moves and powers, from what the hero is doing, and
/// hides the crosshair when the hero is switched off (the flying hero, the helicopter).
class HeroCrosshair : public Component {
public:
    /// The crosshair object on the control canvas.
    Ref<GameObject> crosshair;

    void LateUpdate() override;
    void OnDisable() override;

    /// The hero is off the ground or aims a power or a gun.
    bool Wanted() const;
};

}  // namespace qv
