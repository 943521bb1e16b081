/*
 * Creates, converts and blends rotations held as quaternions. Directions and bases become
 * quaternions through LookRotation, which uses FromBasis or falls back to FromToRotation. The
 * blends share one pattern: flip one input onto the shorter arc, take a weighted sum, then
 * normalize. Normalized turns near-zero input into the identity, and much of the code leans on
 * that. Since q and -q are the same rotation, the blends, Angle and Approximately each allow for
 * the sign.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace qv {

namespace {

// A plain component sum is not a rotation until the caller normalizes it.
constexpr Quaternion Add(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

constexpr Quaternion Mul(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

// Wraps degrees into [0, 360); fmod alone can leave -0.0001 which + 360 rounds up to 360.
float WrapDegrees(float deg) {
    // fmod keeps the sign of its input: -450 gives -90, which becomes 270 below.
    float a = std::fmod(deg, 360.0f);
    if (a < 0.0f) {
        a += 360.0f;
    }
    if (a >= 360.0f) {
        a -= 360.0f;
    }
    return a;
}

// Quaternion of an orthonormal basis given as the columns right, up, forward.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch computes s as four times one component and divides the others by it. The tests
    // pick a component of at least about 0.5, so s never gets near zero. A half turn about y has
    // trace -1 and takes the m11 branch: s = 4, y = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first. EulerAngles reads its angles from this same order, so the
    // two must change together.
    return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::Euler(Vector3 eulerDeg) { return Euler(eulerDeg.x, eulerDeg.y, eulerDeg.z); }

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // Elements of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.y * q.w);
    const float m10 = 2.0f * (q.x * q.y + q.z * q.w);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.x * q.w);
    const float m20 = 2.0f * (q.x * q.z - q.y * q.w);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);

    // m10 and m11 are cos(pitch) times the sine and cosine of roll. The root is never negative,
    // which holds pitch within -90..90: Euler(100, 0, 0) reads back as (80, 180, 180).
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const float pitch = std::atan2(-m12, cosPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Near the poles the elements read for yaw and roll shrink to noise. Euler(90, 50, 20) takes
    // the other branch and returns yaw 30, roll 0.
    if (cosPitch > 1e-4f) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down only yaw and roll together are defined: keep it as yaw.
        yaw = std::atan2(-m20, m00);
    }
    return {WrapDegrees(pitch * Mathf::kRad2Deg), WrapDegrees(yaw * Mathf::kRad2Deg),
            WrapDegrees(roll * Mathf::kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero()) {
        return Identity();
    }
    // A quaternion stores half the angle: 90 about Up gives y = w = 0.7071.
    const float half = angleDeg * Mathf::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
    const Quaternion q = Normalized();
    // Rounding can push w just past 1, where acos would return NaN.
    const float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angleDeg = 2.0f * std::acos(w) * Mathf::kRad2Deg;
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    // Here the turn is close to 0 or 360 degrees, so the vector part is too short to give an axis.
    if (s < 1e-6f) {
        axis = Vector3::Right();
        return;
    }
    axis = Vector3{q.x / s, q.y / s, q.z / s}.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) {
        return Identity();
    }
    // The operand order fixes the handedness: Up x Forward is Right. The result is zero when up is
    // zero or parallel to f.
    const Vector3 right = Vector3::Cross(up, f).Normalized();
    if (right == Vector3::Zero()) {
        return FromToRotation(Vector3::Forward(), f);
    }
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) {
        return Identity();
    }
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) {
        return Identity();
    }
    // For opposite directions the cross product vanishes, so the axis has to be chosen.
    if (d <= -1.0f + 1e-6f) {
        // Half turn: about Up when possible, so turning a character around keeps it upright.
        Vector3 axis = Vector3::ProjectOnPlane(Vector3::Up(), a).Normalized();
        // Up has no part perpendicular to a when a itself is vertical.
        if (axis == Vector3::Zero()) {
            axis = Vector3::ProjectOnPlane(Vector3::Right(), a).Normalized();
        }
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    // (sin, 1 + cos) of the full angle is proportional to (sin, cos) of the half angle, so no
    // trigonometry is needed. Forward to Right gives (0, 1, 0, 1), which normalizes to a yaw of
    // 90.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // A negative dot means b lies on the longer arc; its negation is the same rotation on the
    // shorter one.
    if (d < 0.0f) {
        b = Mul(b, -1.0f);
        d = -d;
    }
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        return Add(Mul(a, 1.0f - t), Mul(b, t)).Normalized();
    }
    // This is the cosine's angle only for unit inputs, and it is half the turn between them. For
    // rotations 90 degrees apart, theta is 45 and t = 0.5 gives both weights 0.541.
    const float theta = std::acos(std::min(d, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Add(Mul(a, wa), Mul(b, wb)).Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = Mul(b, -1.0f);
    }
    // Cheaper than the spherical form, but the turning speed varies with t.
    return Add(Mul(a, 1.0f - t), Mul(b, t)).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDeg) {
    const float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero. With 90 degrees to go and maxDeg 30, t
    // is 1/3.
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, std::min(1.0f, maxDeg / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < 1e-20f) {
        return Identity();
    }
    // Dividing by the squared length makes q times its inverse the identity at any length: w = 2
    // gives 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The relative rotation's vector part is sin(angle / 2): atan2 stays precise for small angles.
    const Quaternion r = Inverse(a.Normalized()) * b.Normalized();
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The absolute w treats r and -r alike, keeping the angle at or below 180.
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Mathf::kRad2Deg;
}

Quaternion Quaternion::Normalized() const {
    const float mag = std::sqrt(Dot(*this, *this));
    if (mag < 1e-5f) {
        return Identity();
    }
    return Mul(*this, 1.0f / mag);
}

bool Quaternion::Approximately(Quaternion a, Quaternion b, float eps) {
    const auto close = [eps](Quaternion p, Quaternion q) {
        return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps && std::fabs(p.z - q.z) <= eps &&
               std::fabs(p.w - q.w) <= eps;
    };
    return close(a, b) || close(a, Mul(b, -1.0f));
}

}  // namespace qv
