#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qv {

class HumanoidPoser;

/// Shows the flying hero's animation on its visible model. The animator sits on the
/// hero's root and the models below it pose themselves without one, so every frame
/// this hands the animator's state (as a pose the humanoid has) and its loop length
/// to the poser of the model that is shown.
class FlyHeroPoseRelay : public Component {
public:
    void Update() override;

private:
    Ref<HumanoidPoser> m_poser;
    int m_stateHash = 0;
};

}  // namespace qv
