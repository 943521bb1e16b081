#pragma once

namespace qv {

class AIVehicle;

/// What the driving model is asked to do this step, whoever is at the wheel.
struct DriveInput {
    /// -1..1: forward pedal positive, reverse pedal negative.
    float throttle = 0.0f;
    /// -1..1, positive to the right.
    float steer = 0.0f;
    bool footBrake = false;
    bool handBrake = false;
    /// The shift button: extra drive while the shift bar lasts.
    bool boost = false;
    bool engineOn = true;
    /// Nobody drives: the parking brake holds the wheels.
    bool parked = false;
    /// A traffic car: keeps to the traffic speed limit.
    bool traffic = false;

    /// The inputs that count for a vehicle with this traffic state: the traffic
    /// logic's outputs while its status is `AI` (its throttle `AIAccel` scaled by 50,
    /// so the cruise value `forwardSpeed / 50` is a full pedal and its reverse value
    /// half a pedal back; `AISteer` as a share of the steering lock), the shared
    /// driving controls while `Player`, the engine idling or off with the parking
    /// brake on while `EmptyOn` / `EmptyOff`. No traffic state at all reads as parked.
    static DriveInput For(const AIVehicle* traffic);
};

}  // namespace qv
