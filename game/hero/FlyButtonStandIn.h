#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// Stand-in for the power controller's "Fly" handling until that controller exists:
/// a press of "Fly" while its button is on screen switches to the flying hero. Remove
/// it from the hero once the power controller reads "Fly" itself.
class FlyButtonStandIn : public Component {
public:
    /// The ground set's fly button; the press counts only while it is shown.
    Ref<GameObject> button;

    void Update() override;
};

}  // namespace qv
