#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

/// What other systems (health, kicks, the HUD) ask of a vehicle. The traffic state,
/// the enterable parts and the driving model implement these on the vehicle's root.

/// Who is at the wheel of a traffic vehicle.
enum class VehicleStatus : int {
    EmptyOff = 0,
    EmptyOn = 1,
    AI = 2,
    Player = 3,
};

/// A vehicle's traffic state, on the vehicle's root.
class IVehicleState : public Component {
public:
    VehicleStatus vehicleStatus = VehicleStatus::EmptyOff;
    /// The body's speed times 2.7, written by the driving model every physics step.
    float vehicleSpeed = 0.0f;

protected:
    IVehicleState() = default;
};

/// The enterable parts of a car or a bike, on the vehicle's root.
class IVehicleDriving : public Component {
public:
    /// True while somebody drives it.
    bool driving = false;
    /// The trigger volumes the hero enters the vehicle through (tagged for entry).
    Ref<GameObject> handleTrigger;
    Ref<GameObject> handleTrigger1;

protected:
    IVehicleDriving() = default;
};

/// A car's or a bike's driving model, on the vehicle's root.
class IVehicleCentre : public Component {
public:
    /// The centre of mass offset the driving model balances the vehicle around.
    virtual Vector3& shiftCentre() = 0;

protected:
    IVehicleCentre() = default;
};

}  // namespace qv
