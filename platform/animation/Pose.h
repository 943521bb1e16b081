#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

/// What a character looks like at one moment: local rotations of named joints
/// and an offset of the whole body from its transform. Joints that a pose does
/// not name stay in their rest rotation (identity).
struct Pose {
    std::map<std::string, Quaternion, std::less<>> joints;
    /// metres, in the character's local space
    Vector3 rootOffset;

    void Clear() {
        joints.clear();
        rootOffset = Vector3::Zero();
    }
    void SetJoint(std::string_view joint, const Quaternion& localRotation);
    /// The joint's rotation, or identity when the pose does not name it.
    Quaternion Joint(std::string_view joint) const;

    /// `from` towards `to` by `weight` (0..1): joints slerped, root offset lerped.
    static void Blend(const Pose& from, const Pose& to, float weight, Pose& out);
};

/// Fills a pose for a state at a normalised time within one loop (0..1).
using PoseFunction = std::function<void(float normalizedTime, Pose& pose)>;

}  // namespace qv
