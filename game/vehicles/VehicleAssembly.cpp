/*
 * Turns a bare object into a complete vehicle from the measurements in a VehicleFrame. Equip adds
 * the physics, the traffic state, the seat and entry points, the camera views and the health, all
 * on or under the root. The status decides whether it starts as moving traffic or stands without a
 * driver at the wheel. The layer is set at the end, because that walk reaches only the children
 * that exist by then.
 */
#include "game/vehicles/VehicleAssembly.h"

#include "game/assets/PropBuilder.h"
#include "game/assets/Sounds.h"
#include "game/combat/DamageManager.h"
#include "game/core/Tags.h"
#include "game/traffic/AIVehicle.h"
#include "game/traffic/CarComponents.h"
#include "game/vehicles/DriverSeat.h"
#include "game/vehicles/VehicleLights.h"
#include "game/vehicles/WheelVisuals.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"

namespace qv {
namespace {

/// Health of a vehicle: a few hundred points of gunfire or blows wreck it.
constexpr int kVehicleHealth = 300;

// Position and angles are local to the parent, so the point moves and turns with the vehicle.
GameObject* Point(Transform* parent, const char* name, Vector3 at, Vector3 euler = {}) {
    GameObject* point = GameObject::Create(name, parent);
    point->transform()->SetLocalPosition(at);
    point->transform()->SetLocalEulerAngles(euler);
    return point;
}

GameObject* EntryTrigger(Transform* parent, const char* name, Vector3 at) {
    GameObject* handle = Point(parent, name, at);
    handle->SetTag(std::string(Tags::kVehicle));
    auto* box = handle->AddComponent<BoxCollider>();
    box->SetSize({1.0f, 1.6f, 1.6f});
    // Half the height of 1.6, so the box reaches from the point itself up to 1.6 above it.
    box->SetCenter({0.0f, 0.8f, 0.0f});
    box->SetIsTrigger(true);
    return handle;
}

}  // namespace

std::uint32_t VehicleAssembly::WheelLayers() {
    // Lists what wheels must not stand on and inverts it. The vehicle layer is among them, so the
    // rays pass through the car's own body; a newly added layer counts as ground unless it is
    // named here.
    return ~LayerMask::Of({kLayerPlayer, kLayerPedestrian, kLayerEnemy, kLayerVehicle, kLayerIgnoreRaycast,
                           kLayerTransparentFX, kLayerUI, kLayerMap, kLayerWater})
                .value;
}

std::uint32_t VehicleAssembly::ObstacleLayers() {
    // Here the layers are listed directly, so a new layer is no obstacle until it is added.
    return LayerMask::Of({kLayerDefault, kLayerCrawlerGround, kLayerVehicle, kLayerPlayer, kLayerPedestrian,
                          kLayerEnemy, kLayerProps})
        .value;
}

void VehicleAssembly::SetLayer(GameObject* object, int layer) {
    object->SetLayer(layer);
    for (int i = 0; i < object->childCount(); ++i) SetLayer(object->GetChild(i), layer);
}

// Adds its components without looking for existing ones, so it is meant to run once per root.
void VehicleAssembly::Equip(GameObject* root, const VehicleFrame& frame, VehicleStatus status) {
    Transform* t = root->transform();
    root->SetTag(std::string(Tags::kVehicle));

    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(frame.mass);
    body->SetDrag(0.05f);
    body->SetAngularDrag(0.6f);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetCenter(frame.bodyCentre);
    box->SetSize(frame.bodySize);

    auto* vehicle = root->AddComponent<RaycastVehicle>();
    vehicle->wheelLayerMask = WheelLayers();
    for (const WheelSettings& wheel : frame.wheels) vehicle->AddWheel(wheel);
    auto* visuals = root->AddComponent<WheelVisuals>();
    for (GameObject* mesh : frame.wheelMeshes) visuals->wheels.emplace_back(mesh);

    // One flag drives both the AI state and CarComponents. No driver is assigned here; if one is
    // given to a vehicle whose driving flag is false, DriverSeat throws him out at its next check.
    const bool traffic = status == VehicleStatus::AI;
    auto* state = root->AddComponent<AIVehicle>();
    state->vehicleStatus = status;
    state->AIActive = traffic;
    // Set 0.05 ahead of the nose to start outside the vehicle's own body, whose layer is among the
    // obstacles.
    state->raycastPoint = Point(t, "RaycastPoint", {0.0f, frame.bumperHeight, frame.nose + 0.05f});
    state->layerMask = static_cast<int>(ObstacleLayers());

    auto* horn = root->AddComponent<AudioSource>();
    horn->SetClip(Sounds::Horn());
    horn->SetPlayOnAwake(false);
    horn->SetSpatialBlend(1.0f);
    state->horn = horn;

    auto* parts = root->AddComponent<CarComponents>();
    parts->driving = traffic;
    parts->sitPoint = Point(t, "SitPoint", frame.seat);
    // The left-hand entry; DriverSeat puts a thrown-out driver down at this one, not at the
    // right-hand twin.
    parts->handleTrigger = EntryTrigger(t, "HandleTrigger", {-frame.sideX, 0.0f, frame.doorZ});
    parts->handleTrigger1 = EntryTrigger(t, "HandleTrigger1", {frame.sideX, 0.0f, frame.doorZ});
    if (frame.doorLeft) parts->door = frame.doorLeft->gameObject();
    if (frame.doorRight) parts->door1 = frame.doorRight->gameObject();
    // The order matters, as DriverSeat plays the second entry.
    parts->deathSoundClips = {Sounds::Punch(), Sounds::Kick()};
    GameObject* views = GameObject::Create("CameraViews", t);
    parts->cameraViewSetting.cameraViews.emplace_back(Point(views->transform(), "BonnetView", frame.bonnetView));
    // For a nose at 2 this view sits 7.5 up and 9 behind the origin, tilted by 32 degrees.
    parts->cameraViewSetting.cameraViews.emplace_back(
        Point(views->transform(), "HighView", {0.0f, 7.5f, -frame.nose - 7.0f}, {32.0f, 0.0f, 0.0f}));
    // A nose at 2 gives a distance of 5.6, so longer vehicles are followed from further back.
    parts->cameraViewSetting.distance = 5.0f + frame.nose * 0.3f;
    parts->cameraViewSetting.height = 1.0f + frame.bodySize.y * 0.3f;

    // Added after CarComponents, which its Awake looks up on the same object.
    root->AddComponent<DriverSeat>();
    if (frame.lights) root->AddComponent<VehicleLights>()->lights = frame.lights;

    // Health sits on a child of its own at the body's centre, tagged like the root so that both
    // are recognised as a vehicle.
    GameObject* health = Point(t, "Health", frame.bodyCentre);
    health->SetTag(std::string(Tags::kVehicle));
    auto* damage = health->AddComponent<DamageManager>();
    damage->HP = kVehicleHealth;
    damage->maxHP = kVehicleHealth;
    damage->deadcfx = {PropBuilder::Lit(Color(0.07f, 0.06f, 0.05f), 0.05f)};

    // Anything attached after this call keeps its own layer and would have to be set separately.
    SetLayer(root, kLayerVehicle);
}

}  // namespace qv
