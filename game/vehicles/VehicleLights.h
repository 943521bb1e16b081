#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// A vehicle's head and tail lamps: lit while night has fallen over the city
/// (`NightLights::On()`), dark by day. Wrecked vehicles stay dark.
class VehicleLights : public Component {
public:
    /// The lamp beams and glows, switched as one.
    Ref<GameObject> lights;

    void Update() override;
};

}  // namespace qv
