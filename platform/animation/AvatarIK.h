#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

enum class AvatarIKGoal { LeftHand, RightHand, LeftFoot, RightFoot };

inline constexpr int kAvatarIKGoalCount = 4;

/// Where a hand or foot is pulled to, and how strongly (0 = the animation alone,
/// 1 = exactly on the goal). Positions and rotations are world space; the drawing
/// code bends the limb.
struct AvatarIKGoalState {
    Vector3 position;
    Quaternion rotation = Quaternion::Identity();
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

}  // namespace qv
