#pragma once
#include <functional>
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

/// How fast a state carries the body at one moment of its clip.
struct RootMotionSample {
    /// m/s in the character's local space (+z forward, +x right, +y up)
    Vector3 velocity;
    /// deg/s about the character's up axis; positive turns right
    float turnRate = 0.0f;
};

/// A sample pinned to a normalised time of the state (0..1).
struct RootMotionKey {
    float normalizedTime = 0.0f;
    RootMotionSample sample;
};

/// Motion accumulated over part of a state, in the character's local frame at the
/// start of that part.
struct RootMotionDelta {
    /// metres
    Vector3 position;
    /// degrees about local up
    float yaw = 0.0f;
};

/// The root motion of a state over its normalised time: nothing, keyframes
/// (linear between keys, held beyond the first and last), or a function.
/// Velocities are at playback speed 1; a state played twice as fast covers the
/// same distance per loop in half the time.
class RootMotionProfile {
public:
    using Function = std::function<RootMotionSample(float normalizedTime)>;

    /// The same velocity and turn rate over the whole state.
    void SetConstant(const Vector3& velocity, float turnRate = 0.0f);
    /// Adds a key; keys may be added in any order.
    void AddKey(float normalizedTime, const Vector3& velocity, float turnRate = 0.0f);
    /// Replaces the keys with a function of normalised time (0..1).
    void SetFunction(Function function);
    void Clear();
    bool empty() const { return m_keys.empty() && !m_function; }

    RootMotionSample Sample(float normalizedTime) const;

    /// Motion while the state's normalised time runs from `from` to `to` (to >= from).
    /// Looping states wrap the profile every loop; others stop moving at 1.
    RootMotionDelta Integrate(float from, float to, float lengthSeconds, bool loop) const;

private:
    std::vector<RootMotionKey> m_keys;
    Function m_function;
};

}  // namespace qv
