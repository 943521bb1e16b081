/*
 * Computes the Vector3 operations that need square roots, trigonometry or Mathf, including
 * projection onto an axis or a plane. SignedAngle builds on Angle, and SmoothDamp on
 * ClampMagnitude. Nothing is stored between calls, so a caller of SmoothDamp must keep one
 * velocity per moving value and pass it back each time.
 */
#include "platform/math/Vector3.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace qv {

namespace {
constexpr float kNormalizeMin = 1e-5f;
// Below this squared length a projection axis counts as zero.
constexpr float kTinySqr = 1e-15f;
}  // namespace

float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
    const float mag = Magnitude();
    return mag > kNormalizeMin ? *this / mag : Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 diff = target - current;
    const float sqr = diff.SqrMagnitude();
    // Without the sign check, a maxDelta of -2 would square to 4 and snap to a target 1 unit away
    // instead of retreating from it.
    if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) {
        return target;
    }
    return current + diff * (maxDelta / std::sqrt(sqr));
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    const float sqr = planeNormal.SqrMagnitude();
    // Keeping v here matches Project returning zero for the same axis, so the two parts still add
    // up to v.
    if (sqr < kTinySqr) {
        return v;
    }
    // Dividing by the squared length makes up for a normal that is not unit: (1, 2, 3) with normal
    // (0, 2, 0) subtracts the normal times 4 / 4, leaving (1, 0, 3).
    return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < kTinySqr) {
        return Zero();
    }
    return onNormal * (Dot(v, onNormal) / sqr);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // atan2 of |cross| and dot keeps precision for tiny and near-180 angles, unlike acos.
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::kRad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The axis supplies only the sign, so its length does not matter. Forward to Left about Up has
    // cross (0, -1, 0), hence -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) {
        return v * (maxLength / std::sqrt(sqr));
    }
    return v;
}

bool Vector3::Approximately(Vector3 a, Vector3 b, float eps) { return (a - b).SqrMagnitude() <= eps * eps; }

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp: at x = 1 it gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector3 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const Vector3 change = ClampMagnitude(current - target, maxChange);
    // The target is pulled in to at most maxChange from current, which limits the speed;
    // originalTarget keeps the real one for the overshoot test.
    target = current - change;

    const Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector3 output = target + (change + temp) * decay;

    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

}  // namespace qv
