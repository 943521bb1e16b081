#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/animation/Pose.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

/// Poses of the primitive humanoid, made from a state and the normalised time in that
/// state: joint rotations in degrees about the joint's own axes (x pitches a limb
/// forward, z swings it out to the side) plus a body offset. Looping states repeat
/// every whole unit of time; one-shot states (jump, punch, the kicks, dodge, counter,
/// hit, death, final blow) hold their last pose past 1. Unknown states stand idle.
///
/// States and joints are small numbers (resolve a name once with StateOf); the poser
/// evaluates into a JointPose every frame without touching a string.
class HumanoidPose {
public:
    /// The states a pose exists for, in the order of States().
    enum class State : std::uint8_t {
        Idle,
        Run,
        Jump,
        Swing,
        Crawl,
        Fly,
        Punch,
        Kick,
        Dodge,
        Hit,
        Death,
        Swim,
        Drive,
        Walk,
        Crouch,
        Airborne,
        Kick2,
        Kick3,
        Counter,
        FinalBlow,
        Guard,
        Strafe,
    };
    static constexpr std::size_t kStateCount = 22;

    /// The rig's joints, in the order of Joints() (its build order).
    enum Joint : std::uint8_t {
        kHips,
        kSpine,
        kHead,
        kLeftUpperArm,
        kLeftForearm,
        kRightUpperArm,
        kRightForearm,
        kLeftThigh,
        kLeftShin,
        kRightThigh,
        kRightShin,
        kCape,
    };
    static constexpr std::size_t kJointCount = 12;

    /// One pose of the rig: a local rotation for every joint (identity where the state
    /// leaves a joint at rest) and the body's offset.
    struct JointPose {
        std::array<Quaternion, kJointCount> rotations;
        /// bit j set: the state names joint j
        std::uint32_t named = 0;
        /// metres, in the character's local space
        Vector3 rootOffset;
    };

    /// The joints the rig has, in build order.
    static const std::vector<std::string_view>& Joints();
    /// The states a pose exists for ("Idle", "Run", ...).
    static const std::vector<std::string_view>& States();
    /// The state of that name; Idle for a name that has no pose.
    static State StateOf(std::string_view name);
    static std::string_view NameOf(State state);

    static void Evaluate(State state, float normalizedTime, JointPose& pose);
    /// The same pose by name, as a map of the joints the state names.
    static void Evaluate(std::string_view state, float normalizedTime, Pose& pose);
};

}  // namespace qv
