#pragma once
#include <cassert>

#include "platform/math/Vector2.h"

namespace qv {

/// A 3D vector of floats. World axes are left-handed: +x right, +y up, +z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    /// (v.x, v.y, zValue).
    explicit constexpr Vector3(Vector2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }

    /// (v.x, v.y, z): screen or UI space into 3D.
    static constexpr Vector3 FromVector2(Vector2 v, float zValue = 0.0f) { return {v.x, v.y, zValue}; }
    /// (v.x, yValue, v.y): a ground-plane point lifted to a height.
    static constexpr Vector3 FromXZ(Vector2 v, float yValue = 0.0f) { return {v.x, yValue, v.y}; }
    /// (x, y), dropping z.
    constexpr Vector2 ToVector2() const { return {x, y}; }
    /// (x, z): the ground-plane part, dropping height.
    constexpr Vector2 XZ() const { return {x, z}; }

    /// 0 is x, 1 is y, 2 is z.
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit-length copy; a vector shorter than 1e-5 gives zero.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    /// Exact comparison; use Approximately for computed values.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross(Right, Up) == Forward in this left-handed space.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b);
    /// a..b by t, with t clamped to 0..1.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    /// Steps current toward target by at most maxDelta units without overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    /// v with its part along normal removed (normal need not be unit; zero normal keeps v).
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    /// Part of v along onNormal (zero when onNormal is zero).
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    /// Unsigned angle in degrees, 0..180 (0 when either is zero).
    static float Angle(Vector3 from, Vector3 to);
    /// Angle in degrees signed by which way from turns to about axis; positive is clockwise
    /// seen from the axis tip, so SignedAngle(Forward, Right, Up) == +90.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
    /// v shortened to maxLength if it is longer.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    /// Mirrors direction off a surface with the given unit normal.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static constexpr Vector3 Abs(Vector3 v) {
        return {v.x < 0.0f ? -v.x : v.x, v.y < 0.0f ? -v.y : v.y, v.z < 0.0f ? -v.z : v.z};
    }
    /// True when a and b are within eps of each other (distance).
    static bool Approximately(Vector3 a, Vector3 b, float eps = 1e-5f);
    /// Mathf::SmoothDamp on a vector; maxSpeed caps the length of the step speed.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
};

}  // namespace qv
