#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qv {

class Transform;

/// Poses the primitive humanoid every frame (after animation): from the object's
/// Animator state and normalised time when it has one, else from `state` and its own
/// clock. A right-hand IK goal, when its weight is above 0, is drawn as a marker.
class HumanoidPoser : public Component {
public:
    /// Used when there is no Animator.
    std::string state = "Idle";
    /// seconds of one loop of `state` (or the whole of a one-shot)
    float stateLength = 1.0f;

    /// Switches `state` and starts it from its beginning.
    void Play(std::string_view newState);
    float normalizedTime() const { return m_time / (stateLength > 0.0f ? stateLength : 1.0f); }

    void Awake() override;
    void LateUpdate() override;

private:
    std::array<Transform*, 12> m_joints{};
    Transform* m_hips = nullptr;
    Transform* m_ikMarker = nullptr;
    Vector3 m_hipsRest;
    float m_time = 0.0f;
};

}  // namespace qv
