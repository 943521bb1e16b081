#pragma once
#include "game/heli/CameraScript.h"

namespace qv {

/// The helicopter camera on the Heli_Cam rig: runs the follow camera's wake step when
/// it wakes, its view and zoom updates every physics step, and its drone pick (and
/// view switch) every frame.
class DroneCamera : public CameraScript {
public:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
};

}  // namespace qv
