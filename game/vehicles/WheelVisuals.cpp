/*
 * Each late update copies wheel poses from the raycast vehicle on the same object onto the wheel
 * meshes, skipping the work while the body sleeps.
 */
#include "game/vehicles/WheelVisuals.h"

#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace qv {

void WheelVisuals::LateUpdate() {
    const auto* vehicle = GetComponent<RaycastVehicle>();
    if (!vehicle) return;
    // Asleep, the wheels stand where they were last put.
    const Rigidbody* body = vehicle->body();
    // A body already asleep on the first pass still gets its wheels placed once.
    if (body && body->IsSleeping() && m_placed) return;
    m_placed = true;
    const int n = std::min(vehicle->wheelCount(), static_cast<int>(wheels.size()));
    for (int i = 0; i < n; ++i) {
        GameObject* wheel = wheels[static_cast<std::size_t>(i)].Get();
        if (!wheel) continue;
        wheel->transform()->SetPositionAndRotation(vehicle->WheelPosition(i), vehicle->WheelRotation(i));
    }
}

}  // namespace qv
