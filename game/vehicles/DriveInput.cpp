#include "game/vehicles/DriveInput.h"

#include <algorithm>
#include <cmath>

#include "game/traffic/AIVehicle.h"
#include "game/vehicles/GameControl.h"

namespace qv {
namespace {

/// The traffic logic cruises at `forwardSpeed / 50`: that is a full pedal here.
constexpr float kTrafficThrottleScale = 50.0f;

/// A control value clamped to its range; anything that is not a number reads as rest.
float Control(float value, float lo, float hi) { return std::isfinite(value) ? std::clamp(value, lo, hi) : 0.0f; }

}  // namespace

DriveInput DriveInput::For(const AIVehicle* traffic) {
    DriveInput in;
    if (!traffic) {
        in.engineOn = false;
        in.parked = true;
        return in;
    }
    switch (traffic->vehicleStatus) {
        case VehicleStatus::AI:
            in.throttle = Control(traffic->AIAccel * kTrafficThrottleScale, -1.0f, 1.0f);
            in.steer = Control(traffic->AISteer, -1.0f, 1.0f);
            in.footBrake = traffic->AIBrake;
            in.traffic = true;
            break;
        case VehicleStatus::Player:
            in.throttle = Control(GameControl::accelFwd, 0.0f, 1.0f) - Control(GameControl::accelBack, 0.0f, 1.0f);
            in.steer = Control(GameControl::steerAmount, -1.0f, 1.0f);
            in.handBrake = GameControl::brake;
            in.boost = GameControl::shift;
            break;
        case VehicleStatus::EmptyOn: in.parked = true; break;
        case VehicleStatus::EmptyOff:
        default:
            in.engineOn = false;
            in.parked = true;
            break;
    }
    return in;
}

}  // namespace qv
