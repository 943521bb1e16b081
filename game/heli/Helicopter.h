#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/ui/UiFactory.h"

namespace qv {

class GameObject;
class Transform;

/// Builds the city's flyable helicopter, its camera and its on-screen controls.
///
/// The helicopter root carries the body (2000 kg, parked), the flight, propeller and
/// pilot-seat components (flight and propellers disabled until boarded) and the rotor
/// sound. Its children, in this order:
///   0 "Model"            the look and the solid colliders (hull, tail boom, skids),
///                        with the "MainRotor" and "TailRotor"
///   1 "Boarding_Zone"    trigger volume tagged "Enter_Heli" around the helicopter
///   2 "Heli_Exit_Point"  where the hero stands after leaving, beside the cabin door
///   3 "Ballon_SpiderMan" the pilot's seat
///   4 "Cockpit_View"     the pilot's eye, for the cockpit camera
/// The hero takes the boarding zone's root object as the helicopter, so build it as a
/// root object (null parent) for it to be boarded.
class Helicopter {
public:
    static constexpr float kParkedMass = 2000.0f;
    static constexpr int kExitPointChild = 2;

    /// A helicopter standing on its skids at `at` (the ground under its middle), facing `yawDegrees`.
    static GameObject* Build(Transform* parent, Vector3 at, float yawDegrees);
    /// Puts the helicopter follow camera (DroneCamera) on the helicopter camera rig.
    static void EquipCamera(GameObject* heliCamRig);
    /// The helicopter's flight buttons under `parent`, hidden until boarding shows them:
    /// up, down, turn left, turn right, forward, back, then the view switch.
    static std::vector<GameObject*> BuildControls(UiParent parent);
};

}  // namespace qv
