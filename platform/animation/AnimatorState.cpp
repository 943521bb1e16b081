/*
 * Builds a state's data through chained setters and corrects bad numbers as they come in, with a
 * logged warning. Playback divides by the length and moves only forwards, so it relies on the
 * length being finite and positive and the speed finite and not negative. Root motion calls are
 * handed on to the profile.
 */
#include "platform/animation/AnimatorState.h"

#include <cmath>

#include "platform/animation/AnimatorHash.h"
#include "platform/math/Mathf.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

// Shortest clip we accept: a zero length would make normalised time infinite.
constexpr float kMinLength = 1.0f / 120.0f;

}  // namespace

// The hash is taken from m_name, not from the moved-out argument, so m_name must stay declared
// before m_nameHash.
AnimatorState::AnimatorState(std::string name, float lengthSeconds, bool loop, float speed)
    : m_name(std::move(name)), m_nameHash(AnimatorHash(m_name)), m_length(lengthSeconds), m_loop(loop), m_speed(1.0f) {
    // The negated comparison catches NaN as well as short lengths; isfinite adds infinity.
    if (!(m_length >= kMinLength) || !std::isfinite(m_length)) {
        Log::Warning("animation state '" + m_name + "' has length " + std::to_string(lengthSeconds) + " s; using " +
                     std::to_string(kMinLength) + " s (give it the clip's length)");
        m_length = kMinLength;
    }
    SetSpeed(speed);
}

AnimatorState& AnimatorState::SetSpeed(float speed) {
    if (!(speed >= 0.0f) || !std::isfinite(speed)) {
        Log::Warning("animation state '" + m_name + "': speed " + std::to_string(speed) +
                     " cannot play; using 0 (states play forwards only)");
        speed = 0.0f;
    }
    m_speed = speed;
    return *this;
}

AnimatorState& AnimatorState::SetRootMotion(const Vector3& velocity, float turnRate) {
    m_rootMotion.SetConstant(velocity, turnRate);
    return *this;
}

AnimatorState& AnimatorState::AddRootMotionKey(float normalizedTime, const Vector3& velocity, float turnRate) {
    m_rootMotion.AddKey(normalizedTime, velocity, turnRate);
    return *this;
}

AnimatorState& AnimatorState::SetRootMotionFunction(RootMotionProfile::Function function) {
    m_rootMotion.SetFunction(std::move(function));
    return *this;
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string eventName) {
    // Written as a negated range so that NaN fails it too; below, NaN becomes 0, while infinities
    // clamp to the nearer end.
    if (!(normalizedTime >= 0.0f && normalizedTime <= 1.0f)) {
        Log::Warning("animation state '" + m_name + "': event '" + eventName + "' at " +
                     std::to_string(normalizedTime) + " is outside 0..1; clamped");
        normalizedTime = std::isnan(normalizedTime) ? 0.0f : Mathf::Clamp01(normalizedTime);
    }
    m_events.push_back({normalizedTime, std::move(eventName)});
    return *this;
}

AnimatorState& AnimatorState::SetPose(PoseFunction pose) {
    m_pose = std::move(pose);
    return *this;
}

}  // namespace qv
