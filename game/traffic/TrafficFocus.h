#pragma once
#include "platform/core/Component.h"

namespace qv {

/// Stands where the player is: on the driven vehicle while driving, else on the
/// flying hero while he is out, else on the ground hero. The traffic registry's
/// player is this object, so the spawner ring, the lights' ranges and the cars'
/// braking follow the player whatever he is doing.
class TrafficFocus : public Component {
public:
    void LateUpdate() override;
    /// Moves onto the player now.
    void Follow();
};

}  // namespace qv
