/*
 * Switches the player between walking and driving and keeps weapons, cameras and shared inputs in
 * step with that. The driving flag guards both directions, so a repeated press does nothing and
 * each change in is matched by one out. A saved preference chooses between the city flow and the
 * intro's steps, and DriveVehicle::ins does the actual seating. The inputs are static and outlive
 * a scene, which is why Awake resets them.
 */
#include "game/vehicles/GameControl.h"

#include <string>

#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/hero/weapons.h"
#include "game/missions/Wrestling_Script.h"
#include "game/powers/AimAtView.h"
#include "game/powers/WeaponController.h"
#include "game/services/IAdvertManager.h"
#include "game/traffic/AIContoller.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/weapons/WeaponLauncher.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/OffScreenIndicator.h"

namespace qv {
namespace {

// A stored 1 selects the city flow; any other value leaves the handlers on the intro's steps.
bool CityPlay() { return Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) == 1; }

}  // namespace

void GameControl::Awake() {
    manager = this;
    mediation = Peers::Anywhere<IAdvertManager>(this);
    driving = false;
    // A pedal held down when the last scene closed must not drive the next car.
    accelFwd = 0.0f;
    accelBack = 0.0f;
    steerAmount = 0.0f;
    shift = false;
    brake = false;
    Log::Info(std::string("Driving=") + (driving ? "True" : "False"));
}

void GameControl::Start() {
    // A camera set on the traffic controller takes precedence over the one assigned when the scene
    // was built.
    if (const AIContoller* traffic = AIContoller::manager.Get(); traffic && traffic->vehicleCamera) {
        vehicleCamera = traffic->vehicleCamera;
    }
}

void GameControl::ShowInterstitial() const {
    if (IAdvertManager* ads = mediation.Get(); ads && Reachability::IsOnline()) ads->ShowInterstitial();
}

void GameControl::SetAimCamera(WeaponLauncher* launcher, const Camera* camera) {
    if (!launcher) return;
    // A null camera clears the view, and a launcher without AimAtView is left as it is.
    if (auto* aim = launcher->GetComponent<AimAtView>()) aim->view = camera ? camera->gameObject() : nullptr;
}

void GameControl::GetInVehicle() {
    if (driving) return;
    const bool city = CityPlay();
    DriveVehicle* seat = DriveVehicle::ins.Get();
    // Tested before anything changes, so a refusal needs no undoing. It also guarantees a seat for
    // the unchecked GetIn call in the city branch below.
    if (city && (!seat || !seat->VehicleInReach())) {
        // The button shows only beside a vehicle; a key pressed just as the hero walked
        // away finds none, and the hero stays on foot with his weapons as they are.
        Log::Info("GameControl: no vehicle in reach to get into");
        return;
    }
    driving = true;
    ShowInterstitial();
    if (city) {
        if (WeaponController* powers = WeaponController::ins.Get()) {
            powers->gunshooton();
            if (const weapons* buttons = powers->weaponz.Get(); buttons && !buttons->guns.empty()) {
                if (GameObject* gun = buttons->guns.front().Get()) gun->SetActive(false);
            }
            // All launchers go off first and one comes on afterwards, so no two from the list are
            // left active together.
            for (const Ref<WeaponLauncher>& launcher : powers->WeaponLists) {
                if (WeaponLauncher* l = launcher.Get()) l->gameObject()->SetActive(false);
            }
            // Must be set before GetCurrentWeapon is asked for the launcher to take up.
            powers->CurrentWeapon = kVehicleLauncher;
            if (WeaponLauncher* inCar = powers->GetCurrentWeapon()) {
                inCar->gameObject()->SetActive(true);
                SetAimCamera(inCar, Vehicle_Camera.Get());
            } else {
                Log::Warning("GameControl '" + name() + "': the hero has no launcher " +
                             std::to_string(kVehicleLauncher) + " to use from the vehicle");
            }
        }
        seat->GetIn();
    } else {
        if (Wrestling_Script* intro = Wrestling_Script::instance.Get()) intro->Sit_in_Car();
        // In the intro a vehicle in reach is optional: the intro's step runs and driving stays
        // true even without one.
        if (seat && seat->VehicleInReach()) seat->GetIn();
    }
    // If the player gets out again within the delay, both calls still run; each reads the main
    // camera of its own moment, so the later one settles it.
    Invoke(&GameControl::offchangecamera, kIndicatorDelay);
}

void GameControl::GetOutVehicle() {
    if (!driving) return;
    driving = false;
    // Cleared here instead of waiting for the next DrivingControls update, so no pedal stays
    // pressed on the vehicle being left.
    accelFwd = 0.0f;
    accelBack = 0.0f;
    steerAmount = 0.0f;
    brake = false;
    shift = false;
    DriveVehicle* seat = DriveVehicle::ins.Get();
    if (CityPlay()) {
        if (WeaponController* powers = WeaponController::ins.Get()) {
            powers->gunshooton();
            for (const Ref<WeaponLauncher>& launcher : powers->WeaponLists) {
                if (WeaponLauncher* l = launcher.Get()) l->gameObject()->SetActive(false);
            }
            powers->CurrentWeapon = kOnFootLauncher;
            SetAimCamera(powers->GetCurrentWeapon(), Third_Person_Camera.Get());
        }
    } else {
        if (GameObject* button = Get_Out_Vehicle.Get()) button->SetActive(false);
        if (Wrestling_Script* intro = Wrestling_Script::instance.Get()) intro->Get_out_Car();
    }
    if (seat) seat->GetOut();
    Invoke(&GameControl::offchangecamera, kIndicatorDelay);
}

void GameControl::CameraSwitch() {
    VehicleCamera* follow = vehicleCamera.Get();
    if (!follow) return;
    follow->Switch += 1;
    // View 0 comes on top of the listed ones, hence the test for greater than the size: two views
    // give 0, 1, 2 and then 0 again.
    if (follow->Switch > static_cast<int>(follow->cameraSwitchView.size())) follow->Switch = 0;
}

void GameControl::offchangecamera() {
    if (OffScreenIndicator* indicator = offscreenobj.Get()) indicator->camera = Camera::main();
}

}  // namespace qv
