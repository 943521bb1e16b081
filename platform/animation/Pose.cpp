/*
 * Stores and mixes joint rotations by name, treating a joint that a pose does not name as
 * identity, so poses with different joint sets blend into one that names the union of both.
 */
#include "platform/animation/Pose.h"

#include "platform/math/Mathf.h"

namespace qv {

void Pose::SetJoint(std::string_view joint, const Quaternion& localRotation) {
    auto it = joints.find(joint);
    if (it == joints.end()) {
        joints.emplace(std::string(joint), localRotation);
    } else {
        it->second = localRotation;
    }
}

Quaternion Pose::Joint(std::string_view joint) const {
    const auto it = joints.find(joint);
    return it == joints.end() ? Quaternion::Identity() : it->second;
}

void Pose::Blend(const Pose& from, const Pose& to, float weight, Pose& out) {
    weight = Mathf::Clamp01(weight);
    // Build into a local so `out` may alias either input.
    Pose result;
    for (const auto& [joint, rotation] : from.joints) {
        result.joints.emplace(joint, Quaternion::Slerp(rotation, to.Joint(joint), weight));
    }
    // Adds the joints that only `to` names, which start from identity; at weight 0.25 such a joint
    // gets a quarter of its rotation.
    for (const auto& [joint, rotation] : to.joints) {
        if (!from.joints.contains(joint)) {
            result.joints.emplace(joint, Quaternion::Slerp(Quaternion::Identity(), rotation, weight));
        }
    }
    result.rootOffset = Vector3::Lerp(from.rootOffset, to.rootOffset, weight);
    out = std::move(result);
}

}  // namespace qv
