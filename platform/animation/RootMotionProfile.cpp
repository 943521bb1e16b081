/*
 * Turns velocity and turn rate over a clip's normalised time into a displacement and a yaw. A
 * profile holds either sorted keys or a function, and setting one drops the other, so sampling has
 * a single source to read. Integration samples the middle of each small step and rotates the local
 * velocity by the yaw gathered so far, so the steps must run in time order.
 */
#include "platform/animation/RootMotionProfile.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace qv {
namespace {

// Integration sub-steps: one per this much normalised time, within a cap, so a
// turning walk curves smoothly even when a frame covers a large part of the clip.
constexpr float kStepNormalized = 0.01f;
constexpr int kMaxSteps = 64;

}  // namespace

void RootMotionProfile::SetConstant(const Vector3& velocity, float turnRate) {
    Clear();
    AddKey(0.0f, velocity, turnRate);
}

void RootMotionProfile::AddKey(float normalizedTime, const Vector3& velocity, float turnRate) {
    m_function = nullptr;
    const RootMotionKey key{Mathf::Clamp01(normalizedTime), {velocity, turnRate}};
    // Inserting at the upper bound keeps the keys sorted for the search in Sample and puts a new
    // key after earlier ones with the same time.
    const auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.normalizedTime,
                                     [](float t, const RootMotionKey& k) { return t < k.normalizedTime; });
    m_keys.insert(at, key);
}

void RootMotionProfile::SetFunction(Function function) {
    m_keys.clear();
    m_function = std::move(function);
}

void RootMotionProfile::Clear() {
    m_keys.clear();
    m_function = nullptr;
}

RootMotionSample RootMotionProfile::Sample(float normalizedTime) const {
    if (m_function) return m_function(normalizedTime);
    if (m_keys.empty()) return {};
    if (normalizedTime <= m_keys.front().normalizedTime) return m_keys.front().sample;
    if (normalizedTime >= m_keys.back().normalizedTime) return m_keys.back().sample;
    // The returns above take times at or beyond the end keys, so a time in between has a key on
    // both sides. With keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
    const auto next = std::upper_bound(m_keys.begin(), m_keys.end(), normalizedTime,
                                       [](float t, const RootMotionKey& k) { return t < k.normalizedTime; });
    const RootMotionKey& b = *next;
    const RootMotionKey& a = *(next - 1);
    const float span = b.normalizedTime - a.normalizedTime;
    const float t = span > 0.0f ? (normalizedTime - a.normalizedTime) / span : 1.0f;
    return {Vector3::LerpUnclamped(a.sample.velocity, b.sample.velocity, t),
            Mathf::LerpUnclamped(a.sample.turnRate, b.sample.turnRate, t)};
}

RootMotionDelta RootMotionProfile::Integrate(float from, float to, float lengthSeconds, bool loop) const {
    RootMotionDelta delta;
    if (empty() || !(to > from) || !(lengthSeconds > 0.0f)) return delta;
    if (!loop) {
        // A finished one-shot clip holds its last frame and carries the body no further.
        from = std::max(from, 0.0f);
        to = std::min(to, 1.0f);
        if (!(to > from)) return delta;
    }
    // Going from 0.2 to 0.235 needs 3.5 steps, rounded up to 4 of 0.00875 each. Beyond 0.64 of a
    // clip the count stays at the cap and the steps grow instead.
    const int steps = std::clamp(static_cast<int>(std::ceil((to - from) / kStepNormalized)), 1, kMaxSteps);
    const float stepNormalized = (to - from) / static_cast<float>(steps);
    const float stepSeconds = stepNormalized * lengthSeconds;
    for (int i = 0; i < steps; ++i) {
        float mid = from + (static_cast<float>(i) + 0.5f) * stepNormalized;
        // A looping range may run past 1: a midpoint of 1.3 samples the profile at 0.3.
        if (loop) mid -= std::floor(mid);
        const RootMotionSample s = Sample(mid);
        const float turn = s.turnRate * stepSeconds;
        // Midpoint heading, so a constant turn traces the arc rather than its chords' ends.
        const Quaternion heading = Quaternion::AngleAxis(delta.yaw + 0.5f * turn, Vector3::Up());
        delta.position += heading * (s.velocity * stepSeconds);
        delta.yaw += turn;
    }
    return delta;
}

}  // namespace qv
