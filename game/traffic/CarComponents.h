#pragma once
#include <memory>
#include <vector>

#include "game/vehicles/VehiclePeers.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The follow camera's place for one vehicle, and the extra views it cycles through.
struct CameraViewSetting {
    std::vector<Ref<GameObject>> cameraViews;
    float distance = 5.0f;
    float height = 1.0f;
    float Angle = 20.0f;
};

/// The enterable parts of a car or bike that carries a visible driver, on its root.
/// While `driving` the driver sits at `sitPoint`; clearing `driving` (the player took
/// the car, or it was wrecked) throws the driver out at `handleTrigger` as a ragdoll.
class CarComponents : public IVehicleDriving {
public:
    CarComponents() { driving = true; }

    Ref<GameObject> door;
    Ref<GameObject> door1;
    Ref<GameObject> sitPoint;
    Ref<GameObject> driver;
    int interval = 3;
    std::vector<std::shared_ptr<AudioClip>> deathSoundClips;
    CameraViewSetting cameraViewSetting;
    bool flipdoor = false;
};

}  // namespace qv
