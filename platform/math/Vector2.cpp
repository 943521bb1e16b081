/*
 * Computes the Vector2 operations that need square roots, trigonometry or Mathf: lengths, angles,
 * projection and movement toward a target. Arguments are copies and no state is kept here;
 * SmoothDamp alone carries something between calls, through the caller's velocity. The clamping
 * and stepping functions compare squared lengths first and take a root only when they have to
 * scale.
 */
#include "platform/math/Vector2.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace qv {

namespace {
constexpr float kNormalizeMin = 1e-5f;
// Below this squared length a projection axis counts as zero.
constexpr float kTinySqr = 1e-15f;
}  // namespace

float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
    const float mag = Magnitude();
    return mag > kNormalizeMin ? *this / mag : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    const Vector2 diff = target - current;
    const float sqr = diff.SqrMagnitude();
    // The zero test keeps the division below from dividing by zero when maxDelta is negative. A
    // negative maxDelta never counts as arriving, so it moves current away from target.
    if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) {
        return target;
    }
    // From (0, 0) to (3, 4) with maxDelta 2, the factor is 2 / 5 = 0.4 and the result (1.2, 1.6).
    return current + diff * (maxDelta / std::sqrt(sqr));
}

Vector2 Vector2::Project(Vector2 v, Vector2 onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < kTinySqr) {
        return Zero();
    }
    return onNormal * (Dot(v, onNormal) / sqr);
}

float Vector2::Angle(Vector2 from, Vector2 to) { return std::fabs(SignedAngle(from, to)); }

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    const float cross = from.x * to.y - from.y * to.x;
    // atan2 needs only the ratio and signs of cross and dot, so neither input has to be unit
    // length.
    return std::atan2(cross, Dot(from, to)) * Mathf::kRad2Deg;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) {
        return v * (maxLength / std::sqrt(sqr));
    }
    return v;
}

bool Vector2::Approximately(Vector2 a, Vector2 b, float eps) { return (a - b).SqrMagnitude() <= eps * eps; }

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // Written as a negated test so that a NaN deltaTime also returns here, with velocity
    // untouched.
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const Vector2 originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const Vector2 change = ClampMagnitude(current - target, maxChange);
    target = current - change;

    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 output = target + (change + temp) * decay;

    // A positive dot means the step went past the real target; zeroing velocity stops the next
    // call from carrying on beyond it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = Zero();
    }
    return output;
}

}  // namespace qv
