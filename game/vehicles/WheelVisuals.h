#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// Puts each wheel's mesh where the raycast vehicle beside it says the wheel is:
/// on its suspension, steered and spinning. `wheels[i]` follows wheel i.
class WheelVisuals : public Component {
public:
    std::vector<Ref<GameObject>> wheels;

    void LateUpdate() override;

private:
    bool m_placed = false;
};

}  // namespace qv
