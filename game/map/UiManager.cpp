/*
 * Switches the HUD between the full-screen map and the mini-map with its control sets. LateUpdate
 * does one of two jobs: while the big map is open it only keeps that map's camera in bounds,
 * otherwise it moves the mini-map and reapplies the control set. The camera getters go through the
 * published registry on every call, so the panels follow whichever camera is enabled at that
 * moment. Start must run before ShowBigMap, since it records the position the big map's camera is
 * put back to.
 */
#include "game/map/UiManager.h"

#include <cmath>

#include "game/core/PeerSeams.h"
#include "game/core/RefHelpers.h"
#include "game/flying/ThirdPersonOrbitCamBasic.h"
#include "game/hero/FreeLookCam.h"
#include "game/map/MoveMap.h"
#include "game/traffic/AIContoller.h"
#include "game/traffic/AIVehicle.h"
#include "game/vehicles/VehicleCamera.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qv {
namespace {

constexpr Color kGearGreen{0.2f, 0.9f, 0.3f};
constexpr Color kGearRed{0.95f, 0.2f, 0.15f};

// Null counts as not in use, so the camera getters' results can be passed straight in.
bool InUse(const Component* c) { return c && c->isActiveAndEnabled(); }

// A panel the driving controls put under the HUD, by name, hidden or shown.
GameObject* FindPanel(GameObject* hud, const char* name) { return hud ? hud->FindInHierarchy(name) : nullptr; }

}  // namespace

// An automatic box is judged by speed as well as gear: gear 3 at speed 0.5 reads N, gear 3 at 20
// reads 3, and gear 0 at 20 reads R. A manual box ignores speed: the neutral flag wins, and gear 0
// then means reverse.
UiManager::GearLabel UiManager::GearLabelFor(bool automatic, bool neutral, int gear, float speed) {
    if (automatic) {
        if (gear > 0 && speed > 1.0f) return {std::to_string(gear), GearColour::Green};
        if (speed > 1.0f) return {"R", GearColour::Red};
        return {"N", GearColour::White};
    }
    if (neutral) return {"N", GearColour::White};
    if (gear != 0) return {std::to_string(gear), GearColour::Green};
    return {"R", GearColour::Red};
}

// At 3000 rpm the needle stands at 150 - 175 = -25. The upper stop of 90 is reached at 5300 rpm,
// and a value that is not finite counts as 0 rpm, which gives -175.
float UiManager::NeedleAngle(float motorRPM) {
    if (!std::isfinite(motorRPM)) motorRPM = 0.0f;
    return Mathf::Clamp(motorRPM / 20.0f - 175.0f, -180.0f, 90.0f);
}

std::string UiManager::SpeedLabel(float speed) {
    // A speed that is not a number (a body that blew up) reads as standing still.
    if (!std::isfinite(speed)) return "0";
    // The integer cast drops the decimals that to_string would print for a float: 57.9 gives "57"
    // and -3.7 gives "-3".
    return std::to_string(static_cast<long long>(std::trunc(speed)));
}

// The qualifier matters: this class has an ins of its own, which hides the interface's. That one
// is set in Start.
void UiManager::Awake() { IMapPlayer::ins = this; }

AIContoller* UiManager::Registry() const { return Peers::Published<AIContoller::manager>(this); }

VehicleCamera* UiManager::DrivingCamera() const {
    const AIContoller* registry = Registry();
    return registry ? registry->vehicleCamera.Get() : nullptr;
}

FreeLookCam* UiManager::WalkingCamera() const {
    const AIContoller* registry = Registry();
    return registry ? registry->playerCamera.Get() : nullptr;
}

ThirdPersonOrbitCamBasic* UiManager::FlyingCamera() const {
    const AIContoller* registry = Registry();
    return registry ? registry->FlyingCam.Get() : nullptr;
}

// Without a map plane the shift is zero, so map positions equal world positions.
Vector3 UiManager::MapOffset() const {
    const GameObject* plane = mapUI.mapPlane.Get();
    return plane ? plane->transform()->position() : Vector3::Zero();
}

void UiManager::Start() {
    ins = this;
    Camera* bigMap = mapUI.bigMapView.Get();
    if (bigMap) curPosBigMap = bigMap->transform()->position();
    if (FreeLookCam* walking = WalkingCamera()) {
        player = walking->target();
        camera = walking->gameObject();
    } else {
        Log::Warning("UiManager '" + name() + "': no walking camera, so the map has no player to follow");
    }
    if (mapUI.playerIcon) {
        GameObject* parent = mapUI.mapPlane.Get();
        // The zero position is only provisional, as ShowMiniMapUI sets the icon's world position
        // while it has a player to follow.
        instPlayerIcon = Instantiate(mapUI.playerIcon, Vector3::Zero(), Quaternion::Identity(),
                                     parent ? parent->transform() : nullptr);
    }
    if (bigMap) mapcampos = bigMap->gameObject();
    // A panel that is already set is kept; the search by name only fills the gaps.
    if (!panels.vehicleControl) panels.vehicleControl = FindPanel(hud.Get(), kVehicleControlsName);
    if (!panels.extraControl) panels.extraControl = FindPanel(hud.Get(), kExtraControlsName);
    if (!panels.vehicleControl || !panels.extraControl) {
        Log::Info("UiManager: the HUD has no driving controls yet; only the dashboard shows while driving");
    }
}

void UiManager::Update() {
    const GameObject* bigMapPanel = panels.bigMap.Get();
    if (bigMapPanel && bigMapPanel->activeInHierarchy() && TouchControls::GetButtonDown(kMapCloseControl)) {
        ShowBigMap(false);
    }
}

void UiManager::LateUpdate() {
    const GameObject* bigMapPanel = panels.bigMap.Get();
    if (bigMapPanel && bigMapPanel->activeInHierarchy()) {
        if (Camera* view = mapUI.bigMapView.Get()) {
            // MapSize adds to the size without a limit, and this is where the limit is applied:
            // -600 becomes -500, and -250 becomes -300.
            view->SetOrthographicSize(Mathf::Clamp(view->orthographicSize(), kMinMapSize, kMaxMapSize));
            Vector3 at = view->transform()->position();
            // The two axes are limited separately, so a drag that presses against one edge can
            // still slide along it.
            if (at.z > kMapMaxZ) {
                at.z = kMapMaxZ;
            } else if (at.z < kMapMinZ) {
                at.z = kMapMinZ;
            }
            if (at.x > kMapMaxX) {
                at.x = kMapMaxX;
            } else if (at.x < kMapMinX) {
                at.x = kMapMinX;
            }
            view->transform()->SetPosition(at);
        }
        // Leaving here keeps ApplyControlSet from bringing back the panels that ShowBigMap has
        // just hidden.
        return;
    }
    // Level set-up may swap the hero after the start: while walking, the map follows
    // the walking camera's hero whenever the one it had is gone or hidden.
    FreeLookCam* walking = WalkingCamera();
    const GameObject* followed = player.Get();
    if (InUse(walking) && (!followed || !followed->activeInHierarchy()) && walking->target()) {
        player = walking->target();
    }
    // This comes after the swap above, so the icon and the mini-map move to a new hero in the same
    // frame.
    ShowMiniMapUI();
    ApplyControlSet();
}

// Driving is tested first, then walking, then flying, so the earliest one wins if two cameras are
// enabled at once. When none is in use no panel is touched, and the caller decides what to show.
bool UiManager::ApplyControlSet() {
    if (InUse(DrivingCamera())) {
        ShowVehicleUI();
        SetActive(panels.vehicleControl, true);
        SetActive(panels.playerControl, false);
        SetActive(panels.extraControl, true);
    } else if (InUse(WalkingCamera())) {
        SetActive(panels.tachometer, false);
        SetActive(panels.vehicleControl, false);
        SetActive(panels.playerControl, true);
        SetActive(panels.extraControl, false);
    } else if (InUse(FlyingCamera())) {
        SetActive(panels.tachometer, false);
        SetActive(panels.vehicleControl, false);
        SetActive(panels.playerControl, false);
        SetActive(panels.extraControl, false);
    } else {
        return false;
    }
    return true;
}

void UiManager::ShowVehicleUI() {
    const VehicleCamera* driving = DrivingCamera();
    // The car is looked up again on each call, so changing cars needs no notice to the HUD.
    // Without a car the dashboard keeps its last readings.
    AIVehicleComponent = driving ? Peers::On<AIVehicle>(this, driving->target.Get()) : nullptr;
    const AIVehicle* car = AIVehicleComponent.Get();
    if (!car) return;
    GameObject* tachometer = panels.tachometer.Get();
    if (tachometer && !tachometer->activeSelf()) tachometer->SetActive(true);

    gearst = car->currentGear;
    SetText(vehicleUI.speedText, SpeedLabel(car->vehicleSpeed));
    if (Text* gear = vehicleUI.gearText.Get()) {
        const GearLabel label = GearLabelFor(car->automaticGear, car->neutralGear, gearst, car->vehicleSpeed);
        gear->SetText(label.text);
        gear->color = label.colour == GearColour::Green ? kGearGreen
                      : label.colour == GearColour::Red ? kGearRed
                                                        : Color::White();
    }
    thisAngle = NeedleAngle(car->motorRPM);
    if (Image* needle = vehicleUI.tachometerNeedle.Get()) {
        // The sign is turned for the image's rotation: a needle angle of -25 becomes +25 about z,
        // while thisAngle keeps the unturned value.
        needle->transform()->SetLocalEulerAngles({0.0f, 0.0f, -thisAngle});
    }
    if (Image* bar = vehicleUI.barShiftGUI.Get()) {
        // A shift power of 50 draws the bar at half its width, and a value that is not finite
        // draws it empty.
        const float shift = std::isfinite(car->powerShift) ? car->powerShift : 0.0f;
        bar->transform()->SetLocalScale({shift / 100.0f, 1.0f, 1.0f});
    }
}

void UiManager::ShowBigMap(bool active) {
    Camera* view = mapUI.bigMapView.Get();
    if (view) {
        // The reset has to come before the drag component is enabled below, because
        // MoveMap::OnEnable then moves the camera over the player's icon. In the other order the
        // reset would undo that.
        view->transform()->SetPosition(curPosBigMap);
        // The big map's camera draws only while the map is open.
        view->SetEnabled(active);
    }
    if (GameObject* plane = mapUI.mapPlane.Get()) {
        if (auto* drag = plane->GetComponent<MoveMap>()) drag->SetEnabled(active);
    }
    SetActive(panels.bigMap, active);
    SetActive(panels.miniMap, !active);
    if (active) {
        SetActive(panels.tachometer, false);
        SetActive(panels.playerControl, false);
        SetActive(panels.vehicleControl, false);
        SetActive(panels.extraControl, false);
        return;
    }
    // Closing brings back the set of the camera in use, not every set at once: the
    // dashboard would otherwise stand over the walking controls for a frame, and
    // stay up in the helicopter, whose controls are the player's.
    if (!ApplyControlSet()) SetActive(panels.playerControl, true);
}

void UiManager::MapSize(float value) {
    // A NaN let in here would stay in the size, since adding to NaN gives NaN again.
    if (!std::isfinite(value)) return;
    if (Camera* view = mapUI.bigMapView.Get()) view->SetOrthographicSize(view->orthographicSize() + value);
}

void UiManager::ShowMiniMapUI() {
    const GameObject* target = player.Get();
    if (!target) return;
    const Vector3 at = target->transform()->position();
    const Vector3 shift = MapOffset();
    const float mapY = shift.y;
    if (GameObject* icon = instPlayerIcon.Get()) {
        icon->transform()->SetEulerAngles({90.0f, target->transform()->eulerAngles().y, 0.0f});
        // With the plane at MapLayer::kHeight, -205, the icon lies at -200 and the mini-map camera
        // at -195, so the camera looks down on the icon and the icon stays above the plane.
        icon->transform()->SetPosition({at.x + shift.x, mapY + 5.0f, at.z + shift.z});
    }
    if (Camera* view = mapUI.miniMapView.Get()) {
        const GameObject* walking = camera.Get();
        const float yaw = walking ? walking->transform()->eulerAngles().y : 0.0f;
        // The mini-map turns with the walking camera, half a turn away from its yaw: 30 degrees
        // gives 210. Without that camera it stays at 180.
        view->transform()->SetEulerAngles({90.0f, yaw + 180.0f, 0.0f});
        view->transform()->SetPosition({at.x + shift.x, mapY + 10.0f, at.z + shift.z});
    }
}

}  // namespace qv
