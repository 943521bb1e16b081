#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/tween/ColorProperty.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace qv {

class GameObject;
class Transform;

/// Makes tweens. A tween runs in game time from the tween pass of the frame it is
/// made in, eases linearly unless told otherwise and plays once. Its start value is
/// read when it starts, after its delay, so a move made now and delayed starts from
/// wherever the object stands then. Transform tweens die silently with their
/// object. A null transform or an empty colour property is logged and gives an
/// empty handle; a negative or non-finite duration is logged and read as 0
/// (the tween jumps to its end on its first frame).
class Tween {
public:
    /// World position to `worldTarget`.
    static TweenHandle Move(Transform* transform, const Vector3& worldTarget, float duration);
    /// Local position (relative to the parent) to `localTarget`.
    static TweenHandle MoveLocal(Transform* transform, const Vector3& localTarget, float duration);
    /// World rotation until forward faces `worldPoint` as seen from where the object
    /// stands when the tween starts; turns on every axis, keeping up near world up.
    static TweenHandle LookAt(Transform* transform, const Vector3& worldPoint, float duration);
    /// World rotation to `worldRotation`, the short way round.
    static TweenHandle Rotate(Transform* transform, const Quaternion& worldRotation, float duration);
    /// Local rotation to `localRotation`, the short way round.
    static TweenHandle RotateLocal(Transform* transform, const Quaternion& localRotation, float duration);
    /// Local scale to `localScale`.
    static TweenHandle Scale(Transform* transform, const Vector3& localScale, float duration);

    /// `from` to `to`, handing each frame's value to `onValue`.
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue);
    static TweenHandle Value(const Vector3& from, const Vector3& to, float duration,
                             std::function<void(const Vector3&)> onValue);
    static TweenHandle Value(const Color& from, const Color& to, float duration,
                             std::function<void(const Color&)> onValue);

    /// Alpha of `property` from its value at the start to `toAlpha`; the colour
    /// channels are left alone.
    static TweenHandle Fade(ColorProperty property, float toAlpha, float duration);
    /// Alpha of `property` from `fromAlpha` to `toAlpha`.
    static TweenHandle Fade(ColorProperty property, float fromAlpha, float toAlpha, float duration);
    /// Alpha of the colour `name` of `material` (see ColorProperty::Of).
    template <typename M>
    static TweenHandle Fade(M& material, std::string name, float toAlpha, float duration) {
        return Fade(ColorProperty::Of(material, std::move(name)), toAlpha, duration);
    }

    /// Kills every tween of `target` (its transform tweens and those tied to it
    /// with SetTarget); with `complete` each first jumps to its end.
    static void KillAll(GameObject* target, bool complete = false);
    /// Tweens not yet finished or killed (debug overlay, tests).
    static std::size_t ActiveCount();
};

}  // namespace qv
