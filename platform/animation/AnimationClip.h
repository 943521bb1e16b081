#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace qv {

/// What a clip does when its time runs past its length.
enum class WrapMode {
    /// Plays once; the last frame is left applied and the clip stops.
    Once,
    Loop,
    /// Forwards, backwards, forwards...
    PingPong,
    /// Holds the last frame and keeps counting as playing until stopped.
    ClampForever,
};

/// A transform channel a curve can drive.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerAnglesX,
    LocalEulerAnglesY,
    LocalEulerAnglesZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    /// Not a transform channel: the curve's value goes to the binding's setter.
    Float,
};

/// One curve of a clip and what it drives: a transform channel of the object at
/// `path` below the player ("" is the player's own object, "Arm/Hand" a
/// descendant), or a float through `setter`.
struct AnimationClipCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Float;
    std::function<void(float)> setter;
    AnimationCurve curve;
};

/// A named clip for the legacy clip player (Animation): curves over seconds.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once);

    const std::string& name() const { return m_name; }
    WrapMode wrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }
    /// Seconds: the last key over all curves.
    float length() const;

    /// Drives a transform channel of the object at `path`.
    AnimationClip& SetCurve(std::string_view path, AnimatedProperty property, AnimationCurve curve);
    /// Drives a float of a component (or anything) through `setter`.
    AnimationClip& SetFloatCurve(std::function<void(float)> setter, AnimationCurve curve);
    const std::vector<AnimationClipCurve>& curves() const { return m_curves; }

private:
    std::string m_name;
    WrapMode m_wrapMode;
    std::vector<AnimationClipCurve> m_curves;
};

}  // namespace qv
