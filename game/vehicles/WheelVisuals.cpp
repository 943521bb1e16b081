#include "game/vehicles/WheelVisuals.h"

#include "platform/physics/RaycastVehicle.h"

namespace qv {

void WheelVisuals::LateUpdate() {
    const auto* vehicle = GetComponent<RaycastVehicle>();
    if (!vehicle) return;
    const int n = std::min(vehicle->wheelCount(), static_cast<int>(wheels.size()));
    for (int i = 0; i < n; ++i) {
        GameObject* wheel = wheels[static_cast<std::size_t>(i)].Get();
        if (!wheel) continue;
        wheel->transform()->SetPositionAndRotation(vehicle->WheelPosition(i), vehicle->WheelRotation(i));
    }
}

}  // namespace qv
