#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class Camera;
class IAdvertManager;
class VehicleCamera;

/// How the player's controls are laid out: buttons pressed once (`simple`) or the
/// full touch set with its airborne and landing button sets (`touch`).
enum ControlMode { simple = 1, touch = 2 };

/// The gameplay scene's bridge between the driving controls and the vehicles: the
/// shared pedal, steering, hand-brake and shift inputs the driving model reads while
/// the player drives, and the get-in / get-out handlers.
class GameControl : public Component {
public:
    static inline Ref<GameControl> manager;

    // Shared driving inputs, written by the driving controls.
    static inline float accelFwd = 0.0f;
    static inline float accelBack = 0.0f;
    static inline float steerAmount = 0.0f;
    static inline bool shift = false;
    static inline bool brake = false;
    /// The player sits in a vehicle.
    static inline bool driving = false;
    static inline bool jump = false;

    Ref<IAdvertManager> mediation;
    ControlMode controlMode = touch;
    Ref<GameObject> getInVehicle;
    Ref<GameObject> Get_Out_Vehicle;
    Ref<VehicleCamera> vehicleCamera;
    Ref<Camera> Vehicle_Camera;
    Ref<Camera> Third_Person_Camera;
    Ref<GameObject> weapon_Pos;

    void Awake() override {
        manager = this;
        driving = false;
    }
};

}  // namespace qv
