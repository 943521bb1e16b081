/*
 * Turns look numbers into vehicles that can be spawned. The public template functions return a
 * Prefab, a name with a factory, and no vehicle is built until that factory runs. BuildCar and
 * BuildBike follow the same path: a model builder makes the meshes, a VehicleFrame collects the
 * measurements, VehicleAssembly::Equip fits the shared parts, and the driving model is added after
 * that. Traffic vehicles then get a seated driver, who needs the CarComponents found on the root
 * after Equip. Usable filters a list by building each template once and asking Problem what is
 * lacking.
 */
#include "game/vehicles/VehicleTemplates.h"

#include <array>
#include <cmath>

#include "game/assets/PropBuilder.h"
#include "game/assets/Sounds.h"
#include "game/combat/DamageManager.h"
#include "game/core/Tags.h"
#include "game/traffic/AIVehicle.h"
#include "game/traffic/CarComponents.h"
#include "game/vehicles/BikeControl.h"
#include "game/vehicles/BikeModel.h"
#include "game/vehicles/CarModel.h"
#include "game/vehicles/VehicleAssembly.h"
#include "game/vehicles/VehicleControl.h"
#include "game/vehicles/VehicleDriver.h"
#include "game/vehicles/WheelVisuals.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

/// The traffic's car looks: a body shape from the car list and a paint of its own.
struct CarLook {
    // Index into CarModel::Styles(); BuildCar wraps it by the size of that list.
    int style;
    Color paint;
};

const std::array<CarLook, 4> kCarLooks = {{
    {0, {0.8f, 0.1f, 0.1f}},     // coupe, red
    {1, {0.15f, 0.3f, 0.8f}},    // low and long, blue
    {3, {0.2f, 0.55f, 0.3f}},    // tall, green
    {4, {0.92f, 0.92f, 0.94f}},  // long cruiser, white
}};

// Wraps any number onto the table, negative ones included: 5 gives entry 1, and -1 gives ((-1 % 4)
// + 4) % 4 = 3.
const CarLook& Look(int look) {
    const int n = static_cast<int>(kCarLooks.size());
    return kCarLooks[static_cast<std::size_t>(((look % n) + n) % n)];
}

/// Gathers CarModel's wheel and rim meshes into one pivot a wheel, ordered
/// front left, front right, rear left, rear right.
std::vector<GameObject*> WheelPivots(GameObject* root, float axleX, float axleZ, float ride) {
    std::vector<GameObject*> pivots;
    const std::array<Vector3, 4> at = {
        {{-axleX, ride, axleZ}, {axleX, ride, axleZ}, {-axleX, ride, -axleZ}, {axleX, ride, -axleZ}}};
    // BuildCar finds the pivots again by the "Wheel_" prefix, which the model's own "Wheel" meshes
    // don't have. Renaming these means changing that search as well.
    static const std::array<const char*, 4> names = {{"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"}};
    for (std::size_t i = 0; i < at.size(); ++i) {
        GameObject* pivot = GameObject::Create(names[i], root->transform());
        pivot->transform()->SetLocalPosition(at[i]);
        pivots.push_back(pivot);
    }
    // The meshes are gathered before any is moved, because reparenting takes children away from
    // the root and would upset a loop running over them by index.
    std::vector<GameObject*> meshes;
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* child = root->GetChild(i);
        if (child->name() == "Wheel" || child->name() == "Rim") meshes.push_back(child);
    }
    for (GameObject* mesh : meshes) {
        const Vector3 p = mesh->transform()->localPosition();
        // Picks the pivot by quadrant, in the order of the names above: a mesh on the right (x >
        // 0) and behind the middle (z <= 0) gets 2 + 1 = 3, the rear right.
        const std::size_t index = (p.z > 0.0f ? 0u : 2u) + (p.x > 0.0f ? 1u : 0u);
        mesh->transform()->SetParent(pivots[index]->transform());
    }
    return pivots;
}

/// Tinted glass, so the driver shows through the cabin.
const std::shared_ptr<Material>& Glass() {
    // Created on first use and shared by every car, so changing its colour later would tint all
    // their windows.
    static const std::shared_ptr<Material> glass = [] {
        auto material = Material::Create(ShaderKind::Transparent, "VehicleGlass");
        material->SetColor(Color(0.12f, 0.18f, 0.26f, 0.55f));
        return material;
    }();
    return glass;
}

void Glaze(GameObject* part) {
    if (auto* renderer = part->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(Glass());
}

// Builds one car at the origin. A parked car differs from a traffic car in its name, its EmptyOff
// status and having no driver.
GameObject* BuildCar(int lookIndex, Color paint, bool traffic) {
    const CarLook& look = Look(lookIndex);
    const CarStyle& style = CarModel::Styles()[static_cast<std::size_t>(look.style) % CarModel::Styles().size()];
    const std::string name =
        traffic ? "TrafficCar_" + std::to_string(lookIndex) : "ParkedCar_" + std::to_string(lookIndex);
    CarParts parts = CarModel::Build(name, {0.0f, 0.0f, 0.0f}, 0.0f, style, paint);
    GameObject* root = parts.root;

    const Vector3 size = style.bodySize;
    // The style gives the wheel's diameter. The pivots sit one radius up, so the tyres just touch
    // the root's ground plane at y = 0.
    const float radius = style.wheel * 0.5f;
    const float ride = radius;
    const float axleX = size.x * 0.5f - 0.05f;
    const float axleZ = size.z * 0.5f - style.wheel * 0.8f;

    if (Transform* cabin = root->transform()->Find("Cabin")) Glaze(cabin->gameObject());
    for (Transform* door : {parts.leftDoor, parts.rightDoor}) {
        if (Transform* window = door ? door->Find("Window") : nullptr) Glaze(window->gameObject());
    }

    VehicleFrame frame;
    // Taller bodies weigh more: 0.6 m high gives 1200 kg, and each further 0.1 m adds 250 kg.
    frame.mass = 1200.0f + 250.0f * (size.y - 0.6f) * 10.0f;
    const float top = ride + size.y + style.cabinSize.y;
    // The collider runs from 0.08 above the wheel centres up to the roof. With ride 0.35 and top
    // 1.35 it is 0.92 high, centred at 0.89, so its underside is at 0.43.
    frame.bodyCentre = {0.0f, (ride + 0.08f + top) * 0.5f, 0.0f};
    frame.bodySize = {size.x, top - ride - 0.08f, size.z};
    const float rest = 0.3f;
    // Also fixes the mounting height below: each of four wheels sags 9.81 / (4 * 32), about 0.077
    // m, under the car's weight, so the mount goes 0.3 - 0.077 = 0.223 m above the wheel centre.
    // Change the stiffness or the wheel count and the sag has to follow.
    const float stiffness = 32.0f;
    for (const GameObject* pivot : WheelPivots(root, axleX, axleZ, ride)) {
        WheelSettings wheel;
        const Vector3 at = pivot->transform()->localPosition();
        wheel.radius = radius;
        wheel.suspensionRestLength = rest;
        wheel.suspensionStiffness = stiffness;
        // Mounted so that the car's own weight settles each wheel where the body was drawn.
        wheel.connection = {at.x, ride + rest - 9.81f / (4.0f * stiffness), at.z};
        wheel.front = at.z > 0.0f;
        frame.wheels.push_back(wheel);
    }
    // wheelMeshes must run in the order of frame.wheels, since the two are paired by index.
    // Another child of the root named "Wheel_..." would shift that pairing.
    for (int i = 0; i < root->childCount(); ++i) {
        GameObject* child = root->GetChild(i);
        if (child->name().rfind("Wheel_", 0) == 0) frame.wheelMeshes.push_back(child);
    }
    frame.centre = {0.0f, ride + 0.2f, 0.0f};
    frame.nose = size.z * 0.5f;
    frame.bumperHeight = ride + size.y * 0.4f;
    frame.seat = {-0.38f, ride + 0.08f, -style.cabinBack + 0.1f};
    frame.doorLeft = parts.leftDoor;
    frame.doorRight = parts.rightDoor;
    frame.sideX = size.x * 0.5f + 0.6f;
    frame.doorZ = -style.cabinBack + 0.3f;
    frame.bonnetView = {0.0f, top + 0.15f, size.z * 0.1f};
    frame.lights = parts.lights;

    VehicleAssembly::Equip(root, frame, traffic ? VehicleStatus::AI : VehicleStatus::EmptyOff);
    auto* control = root->AddComponent<VehicleControl>();
    // VehicleControl applies its own centre of mass on its first step, so without this line its
    // default would replace the one measured for this body.
    control->carSetting.shiftCentre = frame.centre;
    if (traffic) {
        auto* components = root->GetComponent<CarComponents>();
        // The seat comes from CarComponents, so this has to stay after Equip.
        GameObject* driver = VehicleDriver::Seat(components->sitPoint->transform(), "Driver", lookIndex, false);
        // On the vehicle layer the driver is skipped by the driving camera's wall check, like the
        // car itself.
        VehicleAssembly::SetLayer(driver, kLayerVehicle);
        components->driver = driver;
    }
    return root;
}

// The bike's version of BuildCar, with fixed measurements in place of a style. It sets no doors,
// so those pointers stay null in the frame.
GameObject* BuildBike(bool traffic) {
    BikeParts parts = BikeModel::Build(traffic ? "TrafficBike" : "ParkedBike", Color(0.1f, 0.1f, 0.12f));
    GameObject* root = parts.root;
    const float r = BikeModel::kWheelRadius;

    VehicleFrame frame;
    frame.mass = 230.0f;
    frame.bodyCentre = {0.0f, r + 0.35f, 0.0f};
    frame.bodySize = {0.45f, 0.7f, 1.8f};
    const float rest = 0.25f;
    const float stiffness = 40.0f;
    for (GameObject* pivot : {parts.frontWheel, parts.rearWheel}) {
        WheelSettings wheel;
        const Vector3 at = pivot->transform()->localPosition();
        wheel.radius = r;
        wheel.suspensionRestLength = rest;
        wheel.suspensionStiffness = stiffness;
        // The same sag rule as for cars, with the weight on two wheels: 9.81 / (2 * 40) is about
        // 0.123 m, which puts the mount about 0.127 m above the wheel centre.
        wheel.connection = {0.0f, r + rest - 9.81f / (2.0f * stiffness), at.z};
        wheel.front = at.z > 0.0f;
        // Side forces go in at the centre of mass: the rider's balance alone sets the lean.
        wheel.rollInfluence = 0.0f;
        wheel.frictionSlip = 2.2f;
        frame.wheels.push_back(wheel);
        frame.wheelMeshes.push_back(pivot);
    }
    frame.centre = {0.0f, r + 0.2f, 0.0f};
    frame.nose = BikeModel::kHalfBase + r;
    frame.bumperHeight = r + 0.3f;
    frame.seat = {0.0f, r + 0.5f, -0.3f};
    frame.sideX = 0.9f;
    frame.doorZ = -0.2f;
    frame.bonnetView = {0.0f, r + 1.35f, 0.1f};
    frame.lights = parts.lights;

    VehicleAssembly::Equip(root, frame, traffic ? VehicleStatus::AI : VehicleStatus::EmptyOff);
    auto* control = root->AddComponent<BikeControl>();
    control->bikeSetting.shiftCentre = frame.centre;
    if (traffic) {
        auto* components = root->GetComponent<CarComponents>();
        // Look 2 is the third set of clothes in VehicleDriver, and true seats the rider astride.
        GameObject* rider = VehicleDriver::Seat(components->sitPoint->transform(), "Driver", 2, true);
        VehicleAssembly::SetLayer(rider, kLayerVehicle);
        components->driver = rider;
    }
    return root;
}

}  // namespace

int VehicleTemplates::CarLookCount() { return static_cast<int>(kCarLooks.size()); }

// The factory captures the look by value, so it can outlive this call. The name keeps the number
// as given: looks 1 and 5 build the same car under different names.
Prefab VehicleTemplates::TrafficCarTemplate(int look) {
    return {"TrafficCar_" + std::to_string(look), [look] { return BuildCar(look, Look(look).paint, true); }};
}

Prefab VehicleTemplates::ParkedCarTemplate(int look, Color paint) {
    return {"ParkedCar_" + std::to_string(look), [look, paint] { return BuildCar(look, paint, false); }};
}

// Cars come first, in look order, and the bike last: with four looks the bike is at index 4.
std::vector<Prefab> VehicleTemplates::TrafficVehicleTemplates() {
    std::vector<Prefab> all;
    for (int i = 0; i < CarLookCount(); ++i) all.push_back(TrafficCarTemplate(i));
    all.push_back(TrafficBikeTemplate());
    return all;
}

Prefab VehicleTemplates::TrafficBikeTemplate() {
    return {"TrafficBike", [] { return BuildBike(true); }};
}

Prefab VehicleTemplates::ParkedBikeTemplate() {
    return {"ParkedBike", [] { return BuildBike(false); }};
}

// Returns the first thing found lacking, or an empty string when the vehicle is complete. Usable
// puts the text in the middle of a log sentence, so each reason is worded as a clause without a
// full stop.
std::string VehicleTemplates::Problem(GameObject* root) {
    if (!root) return "it builds nothing";
    const auto* vehicle = root->GetComponent<RaycastVehicle>();
    if (!vehicle || vehicle->wheelCount() == 0) return "it has no wheels (a RaycastVehicle with at least one wheel)";
    if (!root->GetComponent<Rigidbody>()) return "it has no chassis body (a Rigidbody on its root)";
    if (!root->GetComponent<Collider>()) return "its root has no body collider";
    if (!root->GetComponent<VehicleControl>() && !root->GetComponent<BikeControl>())
        return "it has no driving model (VehicleControl or BikeControl)";
    if (!root->GetComponent<AIVehicle>()) return "it has no traffic state (AIVehicle)";
    return {};
}

// Keeps the order of the list, and any duplicates, dropping only the templates that fail; the
// result may be empty. Every call builds each template that has a factory in full, so it suits
// setup better than regular play.
std::vector<Prefab> VehicleTemplates::Usable(const std::vector<Prefab>& templates) {
    std::vector<Prefab> usable;
    Engine& engine = Engine::Get();
    for (const Prefab& prefab : templates) {
        std::string problem;
        if (!prefab) {
            problem = "it has no factory";
        } else {
            // Built inside a batch and taken down before it wakes: nothing of it plays.
            engine.BeginBatch();
            GameObject* probe = prefab.build();
            problem = Problem(probe);
            // The probe has to go before EndBatch, and a factory that returned null leaves nothing
            // to destroy.
            if (probe) engine.DestroyImmediate(probe);
            engine.EndBatch();
        }
        if (!problem.empty()) {
            Log::Error("vehicle template '" + prefab.name + "' is left out: " + problem +
                       "; fix the template to have it drive");
            continue;
        }
        usable.push_back(prefab);
    }
    return usable;
}

}  // namespace qv
