#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

/// What the hero's action buttons ask of a parked helicopter when the player boards
/// it or leaves it. The helicopter's own components derive from these; the buttons
/// find them by type on the helicopter's root (or, for the camera, on the
/// helicopter camera rig), so a helicopter without one of them still boards.
namespace qv {

/// Flies the helicopter from the helicopter controls while enabled; parked while disabled.
class IDroneFlight : public Component {
protected:
    IDroneFlight() = default;
};

/// Spins the rotors while enabled.
class IDronePropellers : public Component {
protected:
    IDronePropellers() = default;
};

/// The helicopter follow camera, which follows the drone it was last pointed at.
class IDroneCamera : public Component {
public:
    /// Follows `drone` from now on; null stops following.
    virtual void SetDrone(GameObject* drone) = 0;

protected:
    IDroneCamera() = default;
};

/// Places a copy of the chosen hero in the pilot's seat, and removes it again.
class IPilotSeat : public Component {
public:
    virtual void PlayerPrefab() = 0;
    virtual void DestroyPlayerPrefab() = 0;
    /// True from boarding (PlayerPrefab) to leaving (DestroyPlayerPrefab), whether or
    /// not a pilot model could be shown.
    virtual bool Occupied() const = 0;

protected:
    IPilotSeat() = default;
};

}  // namespace qv
