#pragma once

namespace qv {

class GameObject;
class Qorvan_GameManager;
class levelmanager;

/// Builds the gameplay scene's driving: the driving inputs' holder (GameControl and
/// the controls that feed it), the driving camera's rig, the get-in button, the
/// on-screen driving panels ("VehicleControls" with the pedals, steering, hand brake,
/// fire and get-out, "VehicleExtraControls" with the camera view; both hidden, for the
/// HUD to show while the driving camera is on), each ground hero's way into vehicles
/// and the two launchers used from a vehicle, and the off-screen arrow towards the
/// next mission marker. Runs after the heroes, the HUD and the mission markers exist.
class DrivingBuilder {
public:
    static void Build(Qorvan_GameManager* game, levelmanager* level);

    /// The driving camera's rig: a camera tagged "MainCamera" with its VehicleCamera,
    /// inactive until the player gets in.
    static GameObject* BuildCamera(const char* name);
    /// Two launchers for use from a vehicle under the hero's gun holder, after his hand
    /// guns: the rockets (entry 4 of the power controller's list) and the machine gun
    /// (entry 5) taken up on getting in. Call before the hero wakes.
    static void AddVehicleLaunchers(GameObject* hero, GameObject* aim);
};

}  // namespace qv
