#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/shake/ShakeInstance.h"
#include "platform/shake/ShakePreset.h"

namespace qv {

/// Shakes every registered camera once with a preset, optionally from a point in
/// the world so cameras farther away shake less.
class ShakeButton : public Component {
public:
    ShakePreset shakePreset;
    /// Where the shake comes from; empty shakes every camera fully.
    Ref<GameObject> fromPosition;
    /// metres from fromPosition at which the shake has faded to nothing
    float fromPositionDistance = 10.0f;
    /// Not used by the shake.
    std::optional<ShakeInstance> shakeInstance;

    /// Plays the preset on every camera shaker, from fromPosition when it is set.
    void UIShakeOnce();
};

}  // namespace qv
