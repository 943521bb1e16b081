/*
 * Forwards the engine callbacks to inherited camera steps, passing zoom the current delta time.
 */
#include "game/heli/DroneCamera.h"

#include "platform/time/Time.h"

namespace qv {

void DroneCamera::Awake() { CameraAwake(); }

void DroneCamera::FixedUpdate() {
    CameraUpdate();
    ZoomCamera(Time::deltaTime());
}

void DroneCamera::Update() {
    SelectDrone();
    ReadViewSwitch();
}

}  // namespace qv
