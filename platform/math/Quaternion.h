#pragma once
#include "platform/math/Vector3.h"

namespace qv {

/// A rotation as a unit quaternion. Angles at the API are degrees; a positive angle about
/// an axis turns clockwise when seen from the axis tip (left-handed), so a +90 yaw turns
/// Forward into Right. A default-constructed Quaternion is the identity.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by Euler angles in degrees, applied about z first, then x, then y
    /// (roll, pitch, yaw): the result is AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 eulerDeg);
    /// The Euler angles (degrees) that Euler() turns back into this rotation, each in [0, 360).
    /// Pitch comes back in [0, 90] or [270, 360); at straight up/down roll is folded into yaw.
    Vector3 EulerAngles() const;

    /// Rotation of angleDeg about axis (normalized here; a zero axis gives the identity).
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    /// Angle in degrees [0, 360] and unit axis of this rotation; the identity gives 0 about Right.
    void ToAngleAxis(float& angleDeg, Vector3& axis) const;

    /// Rotation whose Forward points along forward and whose Up is as close to up as it can be.
    /// A zero forward gives the identity; an up parallel to forward falls back to the shortest
    /// turn from Forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    /// Shortest rotation turning direction from onto direction to (identity if either is zero).
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Spherical interpolation along the shorter arc; t clamped to 0..1, result normalized.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalized linear interpolation along the shorter arc; t clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Turns from toward to by at most maxDeg degrees, never past to.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDeg);

    /// The opposite rotation (works for non-unit quaternions too).
    static Quaternion Inverse(Quaternion q);
    Quaternion Inverse() const { return Inverse(*this); }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);

    /// Unit-length copy; a near-zero quaternion gives the identity.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    /// Applies b first, then a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    constexpr Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    /// Rotates v.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }

    /// Exact comparison; use Approximately for computed rotations.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
    /// True when a and b are the same rotation within eps per component (q and -q match).
    static bool Approximately(Quaternion a, Quaternion b, float eps = 1e-5f);
};

}  // namespace qv
