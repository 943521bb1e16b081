/*
 * Polls the named driving controls each frame and passes them to GameControl's shared inputs,
 * sending zeros while nobody drives.
 */
#include "game/vehicles/DrivingControls.h"

#include "game/vehicles/GameControl.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"

namespace qv {
namespace {

float Held(std::string_view control) { return TouchControls::GetButton(control) ? 1.0f : 0.0f; }

}  // namespace

void DrivingControls::Update() {
    GameControl* control = GameControl::manager.Get();
    if (!control) return;
    if (!GameControl::driving) {
        control->VehicleAccelForward(0.0f);
        control->VehicleAccelBack(0.0f);
        control->VehicleSteer(0.0f);
        control->VehicleHandBrake(false);
        return;
    }
    control->VehicleAccelForward(Held(kAccelerate));
    control->VehicleAccelBack(Held(kBrake));
    // Left and right held together cancel out; right plus an axis of 0.5 gives 1.5, which the
    // clamp brings back to 1.
    const float steer = Held(kRight) - Held(kLeft) + TouchControls::GetAxis(kSteer);
    control->VehicleSteer(Mathf::Clamp(steer, -1.0f, 1.0f));
    control->VehicleHandBrake(Held(kHandBrake) > 0.0f);
}

}  // namespace qv
