#pragma once
#include <string_view>
#include <vector>

#include "platform/animation/Pose.h"

namespace qv {

/// Poses of the primitive humanoid, made from a state name and the normalised time in
/// that state: joint rotations in degrees about the joint's own axes (x pitches a limb
/// forward, z swings it out to the side) plus a body offset. Looping states repeat
/// every whole unit of time; one-shot states (jump, punch, the kicks, dodge, counter,
/// hit, death, final blow) hold their last pose past 1. Unknown states stand idle.
class HumanoidPose {
public:
    /// The joints the rig has, in build order.
    static const std::vector<std::string_view>& Joints();
    /// The states a pose exists for ("Idle", "Run", ...).
    static const std::vector<std::string_view>& States();
    static void Evaluate(std::string_view state, float normalizedTime, Pose& pose);
};

}  // namespace qv
