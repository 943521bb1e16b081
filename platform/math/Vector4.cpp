/*
 * Computes the Vector4 operations that need a square root or Mathf. All four components count
 * equally, so w takes part in every length and distance. The functions are stateless and return
 * new values.
 */
#include "platform/math/Vector4.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace qv {

namespace {
constexpr float kNormalizeMin = 1e-5f;
// Compared with a squared length, unlike kNormalizeMin: an axis of length 1e-6 (squared 1e-12)
// still projects, though Normalized turns it into zero.
constexpr float kTinySqr = 1e-15f;
}  // namespace

float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Normalized() const {
    const float mag = Magnitude();
    return mag > kNormalizeMin ? *this / mag : Zero();
}

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDelta) {
    const Vector4 diff = target - current;
    const float sqr = diff.SqrMagnitude();
    if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) {
        return target;
    }
    return current + diff * (maxDelta / std::sqrt(sqr));
}

Vector4 Vector4::Project(Vector4 v, Vector4 onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < kTinySqr) {
        return Zero();
    }
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector4 Vector4::ClampMagnitude(Vector4 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    // A zero vector never passes this test, so the division is always by a positive length. (2, 2,
    // 2, 2) has length 4; with maxLength 2 it is halved to (1, 1, 1, 1).
    if (sqr > maxLength * maxLength) {
        return v * (maxLength / std::sqrt(sqr));
    }
    return v;
}

bool Vector4::Approximately(Vector4 a, Vector4 b, float eps) { return (a - b).SqrMagnitude() <= eps * eps; }

}  // namespace qv
