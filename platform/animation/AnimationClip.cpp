/*
 * Collects a clip's curves and derives its length from them. Both curve setters return the clip
 * itself, also after refusing a curve, so calls can be chained.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/services/Log.h"

namespace qv {

AnimationClip::AnimationClip(std::string name, WrapMode wrapMode) : m_name(std::move(name)), m_wrapMode(wrapMode) {}

float AnimationClip::length() const {
    float length = 0.0f;
    // Curves ending at 1 and 2.5 seconds give 2.5; the shorter one holds its last value meanwhile.
    // Without curves the length is 0.
    for (const AnimationClipCurve& c : m_curves) length = std::max(length, c.curve.length());
    return length;
}

AnimationClip& AnimationClip::SetCurve(std::string_view path, AnimatedProperty property, AnimationCurve curve) {
    if (property == AnimatedProperty::Float) {
        Log::Error("animation clip '" + m_name + "': a float curve needs a setter; use SetFloatCurve");
        return *this;
    }
    // Appended without a search: a second curve for the same path and property does not remove the
    // first.
    m_curves.push_back({std::string(path), property, nullptr, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::SetFloatCurve(std::function<void(float)> setter, AnimationCurve curve) {
    if (!setter) {
        Log::Error("animation clip '" + m_name + "': float curve without a setter ignored");
        return *this;
    }
    m_curves.push_back({std::string(), AnimatedProperty::Float, std::move(setter), std::move(curve)});
    return *this;
}

}  // namespace qv
