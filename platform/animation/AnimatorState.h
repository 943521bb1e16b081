#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorStateTransition.h"
#include "platform/animation/Pose.h"
#include "platform/animation/RootMotionProfile.h"

namespace qv {

/// A named moment of a state's clip (a punch's impact frame) that calls the
/// function bound under `name` on the animator, or sends `name` to its object.
struct AnimationEvent {
    /// 0..1 of the state
    float normalizedTime = 0.0f;
    std::string name;
};

/// One state of a controller: a clip's length, whether it loops, its playback
/// speed, how it moves the body (root motion), its events, how it looks (pose)
/// and its transitions out, tried in the order they were added.
class AnimatorState {
public:
    AnimatorState(std::string name, float lengthSeconds, bool loop, float speed);

    const std::string& name() const { return m_name; }
    int nameHash() const { return m_nameHash; }
    /// seconds of one loop at speed 1
    float length() const { return m_length; }
    bool loop() const { return m_loop; }
    /// playback speed multiplier of this state (>= 0)
    float speed() const { return m_speed; }
    AnimatorState& SetSpeed(float speed);

    RootMotionProfile& rootMotion() { return m_rootMotion; }
    const RootMotionProfile& rootMotion() const { return m_rootMotion; }
    /// Constant root motion over the whole state (m/s local, deg/s turn).
    AnimatorState& SetRootMotion(const Vector3& velocity, float turnRate = 0.0f);
    AnimatorState& AddRootMotionKey(float normalizedTime, const Vector3& velocity, float turnRate = 0.0f);
    AnimatorState& SetRootMotionFunction(RootMotionProfile::Function function);

    /// Adds an event at a normalised time (clamped to 0..1).
    AnimatorState& AddEvent(float normalizedTime, std::string eventName);
    const std::vector<AnimationEvent>& events() const { return m_events; }

    AnimatorState& SetPose(PoseFunction pose);
    const PoseFunction& pose() const { return m_pose; }

    const std::vector<std::unique_ptr<AnimatorStateTransition>>& transitions() const { return m_transitions; }

private:
    friend class AnimatorController;

    std::string m_name;
    int m_nameHash;
    float m_length;
    bool m_loop;
    float m_speed;
    RootMotionProfile m_rootMotion;
    std::vector<AnimationEvent> m_events;
    PoseFunction m_pose;
    std::vector<std::unique_ptr<AnimatorStateTransition>> m_transitions;
};

}  // namespace qv
