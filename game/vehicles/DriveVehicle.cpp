/*
 * Moves the hero between walking and driving. While he is on foot, Update searches for a door
 * handle and offers the button; GetIn then claims the vehicle by setting its status to Player,
 * hides and seats him and swaps the cameras, and LateUpdate keeps him on the seat until GetOut
 * undoes it. m_inside says which half applies, and m_vehicle can go null under it if the vehicle
 * is destroyed. What HideHero switches off is remembered in lists, so that only those things come
 * back on.
 */
#include "game/vehicles/DriveVehicle.h"

#include <limits>

#include "game/combat/CombatScript.h"
#include "game/core/PeerSeams.h"
#include "game/core/Tags.h"
#include "game/hero/Enter_Heli.h"
#include "game/hero/FreeLookCam.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "game/missions/TrackManager.h"
#include "game/traffic/AIVehicle.h"
#include "game/traffic/CarComponents.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/vehicles/VehiclePeers.h"
#include "game/world/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

/// metres above the exit spot from which the ground is looked for, and how far down
constexpr float kGroundProbeUp = 1.5f;
constexpr float kGroundProbeDown = 4.0f;
/// The hero's body at the exit spot, as a sphere round his middle.
constexpr float kStandRadius = 0.3f;

// What the hero stands on and what blocks him; vehicles, people and triggers aside.
std::uint32_t SolidMask() {
    // The layers listed are the ones left out; all others count as solid, so a new layer blocks
    // the hero unless it is added here.
    return ~LayerMask::Of({kLayerIgnoreRaycast, kLayerMap, kLayerPlayer, kLayerVehicle, kLayerPedestrian, kLayerWater})
                .value;
}

bool IsUnder(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o == root) return true;
    }
    return false;
}

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Notes only what was running, so a component that was already off stays off when the hero gets
// out.
template <typename T>
void StopIfRunning(GameObject* hero, std::vector<Ref<Component>>& stopped) {
    for (T* c : hero->GetComponents<T>()) {
        if (!c->enabled()) continue;
        c->SetEnabled(false);
        stopped.emplace_back(c);
    }
}

}  // namespace

void DriveVehicle::OnEnable() { ins = this; }

void DriveVehicle::OnDisable() {
    // With this component off, Update can no longer hide the button. If another hero has taken
    // over ins, the button is his and is left alone.
    if (GameObject* button = getInButton.Get(); button && ins.Get() == this && !m_inside) button->SetActive(false);
}

void DriveVehicle::Update() {
    // Only the hero in use may switch the button, or two heroes sharing it would undo each other's
    // choice.
    if (ins.Get() != this) return;
    GameObject* button = getInButton.Get();
    if (!button) return;
    const bool offer = !m_inside && VehicleInReach() != nullptr;
    if (button->activeSelf() != offer) button->SetActive(offer);
}

void DriveVehicle::LateUpdate() {
    if (m_inside) Seat();
}

// One state reading Player is enough to refuse the vehicle, and the handle has to be the very
// object its parts name, not just something near it.
IVehicleDriving* DriveVehicle::UsableHandle(const GameObject& vehicle, const GameObject& handle) const {
    if (handle.CompareTag("Untagged") || !handle.activeInHierarchy()) return nullptr;
    for (IVehicleState* state : Peers::AllOn<IVehicleState>(this, &vehicle)) {
        if (state->vehicleStatus == VehicleStatus::Player) return nullptr;
    }
    for (IVehicleDriving* parts : Peers::AllOn<IVehicleDriving>(this, &vehicle)) {
        if (parts->handleTrigger.Get() == &handle || parts->handleTrigger1.Get() == &handle) return parts;
    }
    return nullptr;
}

GameObject* DriveVehicle::VehicleInReach() const {
    const Vector3 middle = transform()->position() + Vector3(0.0f, kReachHeight, 0.0f);
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Collider* collider :
         Physics::OverlapSphere(middle, kReach, Physics::kAllLayers, QueryTriggerInteraction::Collide)) {
        GameObject* handle = collider->gameObject();
        if (IsUnder(handle, gameObject())) continue;
        // Each ancestor of the collider is asked in turn, and the first that claims it as a handle
        // wins. Distance is measured to the handle, so the vehicle's length does not matter.
        for (GameObject* vehicle = handle->parent(); vehicle; vehicle = vehicle->parent()) {
            if (!UsableHandle(*vehicle, *handle)) continue;
            const float d = Vector3::Distance(middle, handle->transform()->position());
            if (d < bestDistance) {
                bestDistance = d;
                best = vehicle;
            }
            break;
        }
    }
    return best;
}

bool DriveVehicle::GetIn() {
    if (m_inside) return false;
    GameObject* car = VehicleInReach();
    if (!car) return false;
    m_inside = true;
    // Set before the calls below, because Seat and SwapCameras read it.
    m_vehicle = car;
    m_seat = nullptr;
    for (IVehicleDriving* parts : Peers::AllOn<IVehicleDriving>(this, car)) {
        // Clearing the flag throws a traffic driver out of the seat.
        parts->driving = false;
        if (auto* seats = dynamic_cast<CarComponents*>(parts); seats && !m_seat) m_seat = seats->sitPoint;
    }
    // Once the status is Player, UsableHandle refuses this car, so the search has to come first.
    for (IVehicleState* state : Peers::AllOn<IVehicleState>(this, car)) {
        state->vehicleStatus = VehicleStatus::Player;
        // Once taken, a car never goes back to driving itself.
        if (auto* traffic = dynamic_cast<AIVehicle*>(state)) traffic->AIActive = false;
    }
    if (GameObject* button = getInButton.Get()) button->SetActive(false);
    // The car he drives picks up the checkpoints and coins it runs through, as he would.
    if (!car->GetComponent<Collect_ChecPoints_Coins>()) car->AddComponent<Collect_ChecPoints_Coins>();
    // His colliders go off before he is moved onto the seat, where they would overlap the car.
    HideHero(true);
    Seat();
    SwapCameras(true);
    Log::Info("DriveVehicle '" + name() + "': in " + car->name());
    return true;
}

bool DriveVehicle::GetOut() {
    GameObject* car = m_vehicle.Get();
    if (!m_inside) return false;
    if (!car) {
        // The vehicle is gone from under him: he stands up where he is.
        m_inside = false;
        m_vehicle = nullptr;
        HideHero(false);
        SwapCameras(false);
        return true;
    }
    if (auto* collector = car->GetComponent<Collect_ChecPoints_Coins>()) Destroy(collector);
    std::vector<GameObject*> doors;
    for (IVehicleDriving* parts : Peers::AllOn<IVehicleDriving>(this, car)) {
        for (const Ref<GameObject>* handle : {&parts->handleTrigger, &parts->handleTrigger1}) {
            if (GameObject* h = handle->Get()) doors.push_back(h);
        }
    }
    // Used as it stands only for a vehicle without handles: 2 m to its left, with no check of the
    // ground.
    Vector3 spot = car->transform()->position() + car->transform()->right() * -2.0f;
    bool placed = false;
    for (const GameObject* door : doors) {
        Vector3 at;
        if (ExitSpot(*car, *door, at)) {
            spot = at;
            placed = true;
            break;
        }
    }
    if (!placed && !doors.empty()) {
        // ExitSpot fills in the spot even when it returns false, so the first door's place is used
        // and the result ignored.
        ExitSpot(*car, *doors.front(), spot);
        Log::Warning("DriveVehicle '" + name() + "': both doors of " + car->name() +
                     " are blocked; the hero gets out on the driver's side anyway");
    }
    for (IVehicleState* state : Peers::AllOn<IVehicleState>(this, car)) {
        // DriveInput::For reads this status as engine off and parked.
        state->vehicleStatus = VehicleStatus::EmptyOff;
    }
    // LateUpdate would put him back on the seat if this stayed set.
    m_inside = false;
    m_vehicle = nullptr;
    m_seat = nullptr;
    const Vector3 heading = Flat(car->transform()->forward());
    // He is moved before HideHero turns his colliders on, so they wake up at the exit spot and not
    // inside the car. The heading is flat to keep him upright on a slope; with the nose straight
    // up or down it has no length, and he keeps his rotation.
    transform()->SetPositionAndRotation(
        spot, heading.SqrMagnitude() > 1e-6f ? Quaternion::LookRotation(heading) : transform()->rotation());
    HideHero(false);
    SwapCameras(false);
    Log::Info("DriveVehicle '" + name() + "': out of " + car->name());
    return true;
}

bool DriveVehicle::ExitSpot(const GameObject& vehicle, const GameObject& handle, Vector3& spot) {
    const Vector3 handleAt = handle.transform()->position();
    // Straight out of the door: along the vehicle's side axis, towards the handle's side.
    const Vector3 right = Flat(vehicle.transform()->right()).Normalized();
    // The sign of the dot product picks the side. A handle 0.9 to the left gives -0.9, so he steps
    // further left, to 1.5.
    const Vector3 side = Vector3::Dot(handleAt - vehicle.transform()->position(), right) < 0.0f ? -right : right;
    spot = handleAt + side * kExitStep;
    RaycastHit ground;
    const Vector3 probe = spot + Vector3(0.0f, kGroundProbeUp, 0.0f);
    bool onGround = false;
    // Starts 1.5 above the handle and runs 5.5 down, so it ends 4 below the handle. Hits on the
    // vehicle itself are passed over, or he could be stood on top of part of it.
    for (const RaycastHit& hit : Physics::RaycastAll(probe, Vector3::Down(), kGroundProbeUp + kGroundProbeDown,
                                                     SolidMask(), QueryTriggerInteraction::Ignore)) {
        if (!hit.collider || IsUnder(hit.collider->gameObject(), &vehicle)) continue;
        ground = hit;
        onGround = true;
        break;
    }
    spot.y = onGround ? ground.point.y : handleAt.y - kReachHeight;
    const Vector3 middle = spot + Vector3(0.0f, kReachHeight, 0.0f);
    // The sphere covers 0.7 to 1.3 above his feet, so the ground and low kerbs do not count as
    // blocking.
    for (Collider* c : Physics::OverlapSphere(middle, kStandRadius, SolidMask(), QueryTriggerInteraction::Ignore)) {
        if (!IsUnder(c->gameObject(), &vehicle)) return false;
    }
    return true;
}

void DriveVehicle::Seat() {
    const GameObject* car = m_vehicle.Get();
    if (!car) return;
    const Transform* seat = m_seat ? m_seat->transform() : car->transform();
    transform()->SetPositionAndRotation(seat->position(), seat->rotation());
}

// Hiding and showing must alternate: hiding twice would clear the lists and find everything
// already off, leaving nothing to switch back on. The m_inside checks in GetIn and GetOut keep to
// that.
void DriveVehicle::HideHero(bool hidden) {
    GameObject* hero = gameObject();
    auto* body = GetComponent<Rigidbody>();
    if (hidden) {
        m_stopped.clear();
        StopIfRunning<ThirdPersonCharacter>(hero, m_stopped);
        StopIfRunning<CombatScript>(hero, m_stopped);
        StopIfRunning<Enter_Heli>(hero, m_stopped);
        StopIfRunning<Animator>(hero, m_stopped);
        m_colliders.clear();
        for (Collider* c : hero->GetComponentsInChildren<Collider>(true)) {
            if (!c->enabled()) continue;
            c->SetEnabled(false);
            m_colliders.emplace_back(c);
        }
        m_renderers.clear();
        for (Renderer* r : hero->GetComponentsInChildren<Renderer>(true)) {
            if (!r->enabled()) continue;
            r->SetEnabled(false);
            m_renderers.emplace_back(r);
        }
        if (body) {
            m_wasKinematic = body->isKinematic();
            body->SetVelocity(Vector3::Zero());
            body->SetAngularVelocity(Vector3::Zero());
            body->SetIsKinematic(true);
        }
        return;
    }
    if (body) {
        body->SetIsKinematic(m_wasKinematic);
        // The kinematic setting comes back first; speed is reset only for a body that physics
        // moves again.
        if (!m_wasKinematic) body->SetVelocity(Vector3::Zero());
    }
    for (const Ref<Collider>& c : m_colliders) {
        if (Collider* collider = c.Get()) collider->SetEnabled(true);
    }
    for (const Ref<Renderer>& r : m_renderers) {
        if (Renderer* renderer = r.Get()) renderer->SetEnabled(true);
    }
    for (const Ref<Component>& c : m_stopped) {
        if (Component* component = c.Get()) component->SetEnabled(true);
    }
    m_colliders.clear();
    m_renderers.clear();
    m_stopped.clear();
}

void DriveVehicle::SwapCameras(bool driving) {
    VehicleCamera* follow = vehicleCamera.Get();
    if (follow) {
        follow->target = driving ? m_vehicle : Ref<GameObject>();
        // Emptied first so a vehicle without CarComponents does not keep the last car's views.
        follow->cameraSwitchView.clear();
        if (driving) {
            for (IVehicleDriving* parts : Peers::AllOn<IVehicleDriving>(this, m_vehicle.Get())) {
                if (auto* car = dynamic_cast<CarComponents*>(parts)) {
                    const CameraViewSetting& views = car->cameraViewSetting;
                    follow->cameraSwitchView = views.cameraViews;
                    follow->distance = views.distance;
                    follow->height = views.height;
                    follow->Angle = views.Angle;
                    break;
                }
            }
        }
        follow->gameObject()->SetActive(driving);
        // Comes last, so it works from the target, views and distance set above.
        if (driving) follow->Snap();
    }
    if (GameObject* walking = walkingCamera.Get()) {
        walking->SetActive(!driving);
        // Back on foot the view starts behind the hero where he stands, not where he got in.
        if (!driving) {
            if (auto* view = walking->GetComponent<FreeLookCam>()) view->SetTarget(transform());
        }
    }
}

}  // namespace qv
