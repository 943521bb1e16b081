#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class Camera;
class IAdvertManager;
class OffScreenIndicator;
class VehicleCamera;
class WeaponLauncher;

/// How the player's controls are laid out: buttons pressed once (`simple`) or the
/// full touch set with its airborne and landing button sets (`touch`).
enum ControlMode { simple = 1, touch = 2 };

/// The gameplay scene's bridge between the driving controls and the vehicles: the
/// shared pedal, steering, hand-brake and shift inputs the driving model reads while
/// the player drives, and the get-in / get-out handlers.
///
/// Getting in, in the city: an interstitial (with an advert manager and a network),
/// gun mode toggled, the hand gun and every launcher put away and the in-car launcher
/// (5) taken up, aiming from the driving camera; the hero is seated by DriveVehicle.
/// Getting out: gun mode toggled back, every launcher put away, the on-foot launcher
/// (1) chosen but left for the power controller to take up. During the intro the two
/// handlers run the intro's car steps instead. Either way the off-screen indicator
/// takes the new main camera 4 s later.
class GameControl : public Component {
public:
    /// Launchers of the power controller used on the road and on foot.
    static constexpr int kVehicleLauncher = 5;
    static constexpr int kOnFootLauncher = 1;
    /// seconds after getting in or out before the off-screen indicator takes the new camera
    static constexpr float kIndicatorDelay = 4.0f;

    static inline Ref<GameControl> manager;

    // Shared driving inputs, written by the driving controls.
    static inline float accelFwd = 0.0f;
    static inline float accelBack = 0.0f;
    static inline float steerAmount = 0.0f;
    static inline bool shift = false;
    static inline bool brake = false;
    /// The player sits in a vehicle.
    static inline bool driving = false;
    /// Carried for the driving model; nothing here writes it.
    static inline bool jump = false;

    Ref<IAdvertManager> mediation;
    ControlMode controlMode = touch;
    Ref<GameObject> getInVehicle;
    Ref<GameObject> Get_Out_Vehicle;
    /// Arrows towards what is off screen; refreshed after each camera change.
    Ref<OffScreenIndicator> offscreenobj;
    Ref<VehicleCamera> vehicleCamera;
    /// Aiming cameras of the in-car and the on-foot launcher.
    Ref<Camera> Vehicle_Camera;
    Ref<Camera> Third_Person_Camera;
    /// Held for the scene; nothing here reads it.
    Ref<GameObject> weapon_Pos;

    void Awake() override;
    void Start() override;

    void VehicleAccelForward(float value) { accelFwd = value; }
    void VehicleAccelBack(float value) { accelBack = value; }
    void VehicleSteer(float value) { steerAmount = value; }
    void VehicleHandBrake(bool pressed) { brake = pressed; }
    void VehicleShift(bool pressed) { shift = pressed; }

    /// The get-in button: enter the vehicle in reach.
    void GetInVehicle();
    /// The get-out button: leave the vehicle.
    void GetOutVehicle();
    /// The camera button: the next view of the driving camera (0 is the follow view).
    void CameraSwitch();
    /// Points the off-screen indicator at the engine's main camera of the moment.
    void offchangecamera();

private:
    static void SetAimCamera(WeaponLauncher* launcher, const Camera* camera);
    void ShowInterstitial() const;
};

}  // namespace qv
