#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qv {

/// Turns its object about a local axis at a steady rate (rotor blades, wheels, fans).
class RotorSpin : public Component {
public:
    /// degrees per second
    float degreesPerSecond = 720.0f;
    Vector3 axis = Vector3::Up();

    void Update() override;
};

}  // namespace qv
