#pragma once
#include <vector>

namespace qv {

/// A value at a time on a clip (seconds).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

/// Keyframes joined by straight lines; before the first key and after the last
/// the curve holds that key's value. An empty curve reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    /// A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);

    /// Adds a key, keeping keys sorted by time; a key at an existing time replaces it.
    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return m_keys; }
    /// Time of the last key (0 when empty).
    float length() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace qv
