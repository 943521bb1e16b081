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

/// How the motorbike handles. Speeds in the game's speed unit (m/s × 2.7).
struct BikeSetting {
    /// Centre of mass in the bike's frame; a wreck lifts it to (0, 2, 0).
    Vector3 shiftCentre{0.0f, 0.55f, 0.0f};
    float maxSteerAngle = 30.0f;
    float highSpeedSteerAngle = 5.0f;
    float highSpeedSteerAngleAtSpeed = 110.0f;
    float steerRate = 140.0f;
    float limitForwardSpeed = 150.0f;
    float limitBackwardSpeed = 15.0f;
    float trafficSpeedLimit = 40.0f;
    float brakePower = 1400.0f;
    float handBrakePower = 1800.0f;
    float parkingBrakePower = 2500.0f;
    float engineBrakePower = 90.0f;
    float airDrag = 0.25f;
    float boostShare = 0.5f;
    float boostDrain = 30.0f;
    float boostRefill = 12.0f;
    /// Lean into a turn at full lock and speed, degrees; the bike leans by this share
    /// of its steering and of its speed up to `leanFullSpeed`.
    float maxLean = 32.0f;
    float leanFullSpeed = 40.0f;
    /// The rider's balance: newton-metres per radian off the wanted lean, and per
    /// radian a second of rolling.
    float balanceStiffness = 9000.0f;
    float balanceDamping = 1000.0f;
    EngineSetting engine{
        900.0f, 10500.0f, 7500.0f, 60.0f, 0.5f, 0.75f, 9500.0f, 4500.0f, {2.6f, 1.9f, 1.5f, 1.25f, 1.08f},
        2.6f,   6.0f,     0.2f};
};

/// The motorbike's driving model, on its root beside the `Rigidbody` and a
/// two-wheeled `RaycastVehicle`. Inputs, gearbox, brakes and dashboard as the car's
/// (`VehicleControl`); on top, the rider keeps the bike upright and leans it into
/// turns, by a balancing torque about its length. A wrecked bike (centre of mass
/// shifted high) is let fall.
class BikeControl : public IVehicleCentre {
public:
    BikeSetting bikeSetting;
    float powerShift = 100.0f;

    Vector3& shiftCentre() override { return bikeSetting.shiftCentre; }

    void Awake() override;
    void FixedUpdate() override;

    float SteerLimit(float speed) const;
    /// The lean the rider wants now, degrees, positive to the right.
    float TargetLean() const { return m_targetLean; }
    /// How far the bike leans now, degrees, positive to the right.
    float Lean() const;
    const Gearbox& gearbox() const { return m_gearbox; }
    float speed() const { return m_speed; }

private:
    void Balance(float steerShare);

    Ref<AIVehicle> m_traffic;
    RaycastVehicle* m_vehicle = nullptr;
    Rigidbody* m_body = nullptr;
    Gearbox m_gearbox;
    DriveInput m_input;
    Vector3 m_appliedCentre{1e9f, 1e9f, 1e9f};
    float m_speed = 0.0f;
    float m_targetLean = 0.0f;
};

}  // namespace qv
