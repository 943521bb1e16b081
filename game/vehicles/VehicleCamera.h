#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The driving camera, on its own rig; enabled only while the player drives. It
/// follows `target` (the driven vehicle's root) from behind, or sits at one of the
/// vehicle's extra views: `Switch` 0 is the follow view, k is extra view k - 1.
class VehicleCamera : public Component {
public:
    Ref<GameObject> target;
    /// The view in use; keeps its value across entries.
    int Switch = 0;
    /// The driven vehicle's extra views (its `CarComponents.cameraViewSetting`).
    std::vector<Ref<GameObject>> cameraSwitchView;
};

}  // namespace qv
