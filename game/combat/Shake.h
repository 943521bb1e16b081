#pragma once
#include "platform/core/Component.h"
#include "platform/shake/ShakePreset.h"

namespace qv {

/// Shakes every registered camera once with a preset (bound to a button or an effect).
class Shake : public Component {
public:
    ShakePreset shakePreset;

    /// Plays the preset on every camera shaker, each as a shake of its own.
    void UIShakeOnce();
};

}  // namespace qv
