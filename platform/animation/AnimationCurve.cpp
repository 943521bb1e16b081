/*
 * Keeps keys sorted by time, no two at the same time, and reads values between them. Evaluate
 * relies on both rules, for its binary search and for a divisor above zero.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

#include "platform/math/Mathf.h"

namespace qv {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve{{startTime, startValue}, {endTime, endValue}};
}

void AnimationCurve::AddKey(float time, float value) {
    const auto at =
        std::lower_bound(m_keys.begin(), m_keys.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != m_keys.end() && at->time == time) {
        at->value = value;
        return;
    }
    m_keys.insert(at, {time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // The negated test also sends NaN to the first key. Past these two checks time lies strictly
    // between first and last key, so next has a key before it.
    if (!(time > m_keys.front().time)) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    const auto next =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // Keys (1, 10) and (3, 20) read at time 2 give a fraction of 0.5 and the value 15.
    return Mathf::LerpUnclamped(a.value, b.value, (time - a.time) / (b.time - a.time));
}

}  // namespace qv
