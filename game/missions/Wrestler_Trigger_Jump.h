#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// A trigger on the intro's way down: the hero who lands in it loses his parachute
/// and rolls on landing.
class Wrestler_Trigger_Jump : public Component {
public:
    /// The hero's parachute.
    Ref<GameObject> Parachute;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace qv
