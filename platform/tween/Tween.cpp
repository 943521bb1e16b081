/*
 * Builds tweens as a pair of readers for the start and end values plus a writer, wrapped in a
 * PropertyTrack and handed to TweenManager, which runs them. The factories differ only in what
 * these functions touch and in who owns the tween. Transform tweens capture a raw pointer and pass
 * the game object as owner, so the manager drops them before the pointer is used after the
 * object's end. Value and Fade tweens have no owner and run on until finished or killed, unless
 * SetTarget ties them to an object.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTrack.h"

namespace qv {
namespace {

// NaN and negative values fail the first test and infinity the second. A result of 0 makes the
// manager finish a single-cycle tween in the first pass that moves it.
float CheckedDuration(float duration, const char* kind) {
    if (duration >= 0.0f && std::isfinite(duration)) return duration;
    Log::Warning(std::string(kind) + " tween of " + std::to_string(duration) +
                 " s is not a length of time; it jumps to its end at once");
    return 0.0f;
}

// The common path of all the factories: T picks the track type, and `kind` serves only to name the
// tween in the duration warning. A null `owner` leaves the tween's life untied to an object.
template <typename T>
TweenHandle Make(typename PropertyTrack<T>::Reader readStart, typename PropertyTrack<T>::Reader readEnd,
                 typename PropertyTrack<T>::Writer write, float duration, const char* kind, GameObject* owner) {
    auto track = std::make_unique<PropertyTrack<T>>(std::move(readStart), std::move(readEnd), std::move(write));
    return TweenManager::Get().Add(std::move(track), CheckedDuration(duration, kind), owner);
}

// Must run before the factory builds its arguments, as those already call transform->gameObject().
bool Present(const Transform* transform, const char* kind) {
    if (transform) return true;
    Log::Warning(std::string(kind) + " tween was given no transform; nothing moves");
    return false;
}

// Wraps a constant as a reader, for ends that are known when the tween is made. The value is
// copied into the lambda, so the caller's reference may go out of scope.
template <typename T>
typename PropertyTrack<T>::Reader Fixed(const T& value) {
    return [value] { return value; };
}

// Both functions are needed even when the start alpha is given, because each write reads the
// colour first.
bool Readable(const ColorProperty& property) {
    if (property.get && property.set) return true;
    Log::Warning("Fade tween was given a colour it cannot read or write; nothing fades");
    return false;
}

// Tweens the alpha as a plain float. The writer fetches the current colour every time and replaces
// only its alpha, so a change other code makes to red, green or blue during the fade is kept.
TweenHandle MakeFade(ColorProperty property, PropertyTrack<float>::Reader readStart, float toAlpha, float duration) {
    auto write = [get = property.get, set = property.set](const float& a) { set(get().WithAlpha(a)); };
    return Make<float>(std::move(readStart), Fixed(toAlpha), std::move(write), duration, "Fade", nullptr);
}

}  // namespace

// The start is a reader, not a value taken here, so a delayed move picks up the position at its
// real start.
TweenHandle Tween::Move(Transform* transform, const Vector3& worldTarget, float duration) {
    if (!Present(transform, "Move")) return {};
    return Make<Vector3>([transform] { return transform->position(); }, Fixed(worldTarget),
                         [transform](const Vector3& p) { transform->SetPosition(p); }, duration, "Move",
                         transform->gameObject());
}

TweenHandle Tween::MoveLocal(Transform* transform, const Vector3& localTarget, float duration) {
    if (!Present(transform, "MoveLocal")) return {};
    return Make<Vector3>([transform] { return transform->localPosition(); }, Fixed(localTarget),
                         [transform](const Vector3& p) { transform->SetLocalPosition(p); }, duration, "MoveLocal",
                         transform->gameObject());
}

// Unlike the other transform tweens, the end is computed by a reader as well, since the direction
// to the point depends on where the object stands.
TweenHandle Tween::LookAt(Transform* transform, const Vector3& worldPoint, float duration) {
    if (!Present(transform, "LookAt")) return {};
    auto facing = [transform, worldPoint] {
        // The limit below is on the squared length, so 1e-10 means a distance of 0.00001 units.
        const Vector3 toPoint = worldPoint - transform->position();
        // Standing on the point there is nothing to face: keep the current heading.
        if (toPoint.SqrMagnitude() < 1e-10f) return transform->rotation();
        return Quaternion::LookRotation(toPoint);
    };
    return Make<Quaternion>([transform] { return transform->rotation(); }, facing,
                            [transform](const Quaternion& q) { transform->SetRotation(q); }, duration, "LookAt",
                            transform->gameObject());
}

// The target is normalised once here, so a caller's quaternion that has drifted from unit length
// doesn't become the end value as it is.
TweenHandle Tween::Rotate(Transform* transform, const Quaternion& worldRotation, float duration) {
    if (!Present(transform, "Rotate")) return {};
    return Make<Quaternion>([transform] { return transform->rotation(); }, Fixed(worldRotation.Normalized()),
                            [transform](const Quaternion& q) { transform->SetRotation(q); }, duration, "Rotate",
                            transform->gameObject());
}

TweenHandle Tween::RotateLocal(Transform* transform, const Quaternion& localRotation, float duration) {
    if (!Present(transform, "RotateLocal")) return {};
    return Make<Quaternion>([transform] { return transform->localRotation(); }, Fixed(localRotation.Normalized()),
                            [transform](const Quaternion& q) { transform->SetLocalRotation(q); }, duration,
                            "RotateLocal", transform->gameObject());
}

TweenHandle Tween::Scale(Transform* transform, const Vector3& localScale, float duration) {
    if (!Present(transform, "Scale")) return {};
    return Make<Vector3>([transform] { return transform->localScale(); }, Fixed(localScale),
                         [transform](const Vector3& s) { transform->SetLocalScale(s); }, duration, "Scale",
                         transform->gameObject());
}

// An empty `onValue` is allowed: the tween still takes its time and makes its other callbacks, so
// it can serve as a timer. This holds for the overloads below too.
TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Make<float>(
        Fixed(from), Fixed(to),
        [fn = std::move(onValue)](const float& v) {
            if (fn) fn(v);
        },
        duration, "Value", nullptr);
}

TweenHandle Tween::Value(const Vector3& from, const Vector3& to, float duration,
                         std::function<void(const Vector3&)> onValue) {
    return Make<Vector3>(
        Fixed(from), Fixed(to),
        [fn = std::move(onValue)](const Vector3& v) {
            if (fn) fn(v);
        },
        duration, "Value", nullptr);
}

TweenHandle Tween::Value(const Color& from, const Color& to, float duration,
                         std::function<void(const Color&)> onValue) {
    return Make<Color>(
        Fixed(from), Fixed(to),
        [fn = std::move(onValue)](const Color& v) {
            if (fn) fn(v);
        },
        duration, "Value", nullptr);
}

TweenHandle Tween::Fade(ColorProperty property, float toAlpha, float duration) {
    if (!Readable(property)) return {};
    // Copied before `property` is moved from, so the start reader and the writer each hold a
    // working getter.
    auto get = property.get;
    return MakeFade(
        std::move(property), [get] { return get().a; }, toAlpha, duration);
}

// The alpha at the start is ignored here, so the colour jumps to the `fromAlpha` end of the range
// on the first write.
TweenHandle Tween::Fade(ColorProperty property, float fromAlpha, float toAlpha, float duration) {
    if (!Readable(property)) return {};
    return MakeFade(std::move(property), Fixed(fromAlpha), toAlpha, duration);
}

// A null `target` matches nothing, so tweens without an object can't be killed this way.
void Tween::KillAll(GameObject* target, bool complete) { TweenManager::Get().KillAll(target, complete); }

// Counts tweens that are paused or waiting out a delay as well.
std::size_t Tween::ActiveCount() { return TweenManager::Get().ActiveCount(); }

}  // namespace qv
