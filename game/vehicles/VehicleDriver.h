#pragma once
#include <string>

namespace qv {

class GameObject;
class Transform;

/// The visible driver of a traffic vehicle: a humanoid seated at the vehicle's
/// `sitPoint`, a kinematic body shaped by its limbs, whose colliders stay off until the
/// driver is thrown out (`DriverSeat`): then the body falls free and the limbs collide.
class VehicleDriver {
public:
    /// A seated driver under `sitPoint`; `riding` sits astride (a bike) instead of in a seat.
    static GameObject* Seat(Transform* sitPoint, const std::string& name, int look, bool riding);
};

}  // namespace qv
