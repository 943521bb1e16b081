#pragma once
#include <string>

namespace qv {

class GameObject;
class Transform;

/// The visible driver of a traffic vehicle: a humanoid seated at the vehicle's
/// `sitPoint`, each limb a kinematic body whose collider stays off until the driver
/// is thrown out (then every body under it falls free and every collider comes on).
class VehicleDriver {
public:
    /// A seated driver under `sitPoint`; `riding` sits astride (a bike) instead of in a seat.
    static GameObject* Seat(Transform* sitPoint, const std::string& name, int look, bool riding);
};

}  // namespace qv
