#pragma once
#include <vector>

#include "game/core/GameplayPeers.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace qv {

class FreeLookCam;
class ThirdPersonOrbitCamBasic;
class VehicleCamera;

/// The city traffic's registry, one per gameplay scene: the caps on spawned cars and
/// pedestrians, their templates, the player and the three cameras (driving, walking,
/// flying) that the HUD and the gameplay controller switch between.
class AIContoller : public ITrafficCameras {
public:
    /// The live registry, set when it wakes.
    static inline Ref<AIContoller> manager;

    int maxVehicles = 8;
    int maxHumans = 8;
    Ref<VehicleCamera> vehicleCamera;
    Ref<FreeLookCam> playerCamera;
    Ref<ThirdPersonOrbitCamBasic> FlyingCam;
    Ref<GameObject> Player;
    std::vector<Prefab> vehiclesPrefabs;
    std::vector<Prefab> humansPrefabs;
    /// Spawned so far; never decrease, so the caps bound a whole scene.
    int currentVehicles = 0;
    int currentHumans = 0;
    Ref<GameObject> player;

    void Awake() override {
        manager = this;
        ITrafficCameras::manager = this;
        player = Player;
    }

    /// Enables the flying hero's camera and disables the walking one, or the reverse.
    void UseFlyingCamera(bool flying) override;
};

}  // namespace qv
