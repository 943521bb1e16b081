#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

/// Points a held weapon at what the middle of the view looks at, after the hero's
/// pose is set each frame, so its shots go where the player aims rather than where
/// the hand happens to point. Without a view it keeps its own turn.
class AimAtView : public Component {
public:
    /// metres ahead of the weapon the aim point must lie to be aimed at
    static constexpr float kMinLead = 0.5f;

    /// The aiming camera.
    Ref<GameObject> view;
    /// metres the view's aim reaches
    float distance = 200.0f;
    /// Layers that stop the aim (the hero's own layer should be left out).
    std::uint32_t layers = 0xFFFFFFFFu;

    void LateUpdate() override;

    /// Where the view aims now: the first surface on its middle line, or `distance` ahead.
    Vector3 AimPoint() const;
};

}  // namespace qv
