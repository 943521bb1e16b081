#pragma once
#include <vector>

#include "game/vehicles/DriveInput.h"
#include "game/vehicles/Gearbox.h"
#include "game/vehicles/VehiclePeers.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class AIVehicle;
class RaycastVehicle;
class Rigidbody;

/// How a car handles. Speeds are in the game's speed unit: metres per second × 2.7,
/// what `AIVehicle.vehicleSpeed` and the dashboard show.
struct CarSetting {
    /// Centre of mass in the car's frame. A wreck lifts it to (0, 2, 0) and the car rolls over.
    Vector3 shiftCentre{0.0f, 0.45f, 0.0f};
    /// Steering lock at a standstill, degrees; it narrows to `highSpeedSteerAngle` at
    /// `highSpeedSteerAngleAtSpeed` and stays there above.
    float maxSteerAngle = 32.0f;
    float highSpeedSteerAngle = 7.0f;
    float highSpeedSteerAngleAtSpeed = 120.0f;
    /// How fast the front wheels turn towards the asked angle, degrees per second.
    float steerRate = 160.0f;
    float limitForwardSpeed = 160.0f;
    float limitBackwardSpeed = 35.0f;
    /// Traffic cars keep to this.
    float trafficSpeedLimit = 42.0f;
    /// Stopping force of the foot brake and the hand brake at each braked wheel, newtons.
    float brakePower = 5200.0f;
    float handBrakePower = 7000.0f;
    /// Rear tyre grip while the hand brake is held (the back steps out).
    float handBrakeSlip = 0.9f;
    /// Stopping force of the parking brake and of the engine with the pedal up.
    float parkingBrakePower = 9000.0f;
    float engineBrakePower = 400.0f;
    /// Air drag, newtons per (m/s)².
    float airDrag = 0.45f;
    /// Extra drive while the shift button is held, as a share of the engine's.
    float boostShare = 0.6f;
    /// Shift bar drain and refill, points per second.
    float boostDrain = 30.0f;
    float boostRefill = 12.0f;
    EngineSetting engine;
};

/// A car's driving model, on its root beside the `Rigidbody` and `RaycastVehicle`.
/// Every physics step it takes the inputs of whoever drives (see `DriveInput::For`),
/// runs the gearbox, turns the front wheels within a lock that narrows with speed,
/// drives the rear wheels, brakes, holds the parking brake when nobody drives, and
/// writes `vehicleSpeed` (body speed × 2.7) and the dashboard fields into the root's
/// `AIVehicle`. The front wheels are those the raycast vehicle marks `front`.
class VehicleControl : public IVehicleCentre {
public:
    CarSetting carSetting;
    /// The shift bar, 0..100: drained by the shift button, refilled while it is up.
    float powerShift = 100.0f;

    Vector3& shiftCentre() override { return carSetting.shiftCentre; }

    void Awake() override;
    void FixedUpdate() override;

    /// The steering lock for a speed (game units), degrees.
    float SteerLimit(float speed) const;
    const Gearbox& gearbox() const { return m_gearbox; }
    /// Speed along the heading in game units (negative backing up), as of the last step.
    float speed() const { return m_speed; }
    const DriveInput& lastInput() const { return m_input; }

private:
    void ApplyCentre();
    void WriteDashboard(float bodySpeed);

    Ref<AIVehicle> m_traffic;
    RaycastVehicle* m_vehicle = nullptr;
    Rigidbody* m_body = nullptr;
    Gearbox m_gearbox;
    DriveInput m_input;
    /// Each wheel's own grip, given back when the hand brake lets go.
    std::vector<float> m_grip;
    Vector3 m_appliedCentre{1e9f, 1e9f, 1e9f};
    float m_speed = 0.0f;
};

}  // namespace qv
