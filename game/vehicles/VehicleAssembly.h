#pragma once
#include <vector>

#include "game/vehicles/VehiclePeers.h"
#include "game/world/Layers.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastVehicle.h"

namespace qv {

class GameObject;
class Transform;

/// The measurements of one vehicle body, in its root's frame, from which the
/// common vehicle parts are fitted.
struct VehicleFrame {
    float mass = 1200.0f;
    /// The chassis collider's box.
    Vector3 bodyCentre{};
    Vector3 bodySize{1.8f, 1.2f, 4.2f};
    std::vector<WheelSettings> wheels;
    /// The mesh each wheel moves, in the order of `wheels`.
    std::vector<GameObject*> wheelMeshes;
    /// The centre of mass.
    Vector3 centre{};
    /// Front bumper: how far ahead of the middle, and how high.
    float nose = 2.0f;
    float bumperHeight = 0.6f;
    /// Where the driver sits.
    Vector3 seat{};
    Transform* doorLeft = nullptr;
    Transform* doorRight = nullptr;
    /// Entry triggers stand this far out to each side, this far along.
    float sideX = 1.5f;
    float doorZ = 0.0f;
    /// The first extra camera view: over the bonnet, or over the bars.
    Vector3 bonnetView{0.0f, 1.6f, 0.5f};
    /// Head and tail lamps, switched together at night.
    GameObject* lights = nullptr;
};

/// Fits the parts every vehicle template shares onto a built body. The driving
/// model (car or bike) and the driver are the template's own.
class VehicleAssembly {
public:
    /// Layers the wheels stand on: the world, not people or other vehicles.
    static std::uint32_t WheelLayers();
    /// Layers the traffic logic's obstacle rays see.
    static std::uint32_t ObstacleLayers();

    /// Tag, layer, chassis body and collider, raycast vehicle and its wheel meshes,
    /// traffic state with its front sensor, enterable parts with the extra camera
    /// views, horn, lamps and health.
    static void Equip(GameObject* root, const VehicleFrame& frame, VehicleStatus status);
    /// Puts `object` and everything below it on `layer`.
    static void SetLayer(GameObject* object, int layer);
};

}  // namespace qv
