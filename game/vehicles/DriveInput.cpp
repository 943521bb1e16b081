#include "game/vehicles/DriveInput.h"

#include <algorithm>

#include "game/traffic/AIVehicle.h"
#include "game/vehicles/GameControl.h"

namespace qv {
namespace {

/// The traffic logic cruises at `forwardSpeed / 50`: that is a full pedal here.
constexpr float kTrafficThrottleScale = 50.0f;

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
            in.throttle = std::clamp(traffic->AIAccel * kTrafficThrottleScale, -1.0f, 1.0f);
            in.steer = std::clamp(traffic->AISteer, -1.0f, 1.0f);
            in.footBrake = traffic->AIBrake;
            in.traffic = true;
            break;
        case VehicleStatus::Player:
            in.throttle =
                std::clamp(GameControl::accelFwd, 0.0f, 1.0f) - std::clamp(GameControl::accelBack, 0.0f, 1.0f);
            in.steer = std::clamp(GameControl::steerAmount, -1.0f, 1.0f);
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
