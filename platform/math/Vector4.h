#pragma once
#include <cassert>

#include "platform/math/Vector3.h"

namespace qv {

/// A 4D vector of floats: homogeneous points, matrix columns, packed shader values.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}
    /// (v, wValue): w = 1 for a point, 0 for a direction.
    constexpr Vector4(Vector3 v, float wValue) : x(v.x), y(v.y), z(v.z), w(wValue) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    /// (x, y, z), dropping w (no divide).
    constexpr Vector3 ToVector3() const { return {x, y, z}; }
    constexpr Vector2 ToVector2() const { return {x, y}; }

    /// 0 is x, 1 is y, 2 is z, 3 is w.
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Unit-length copy; a vector shorter than 1e-5 gives zero.
    Vector4 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
    /// Exact comparison; use Approximately for computed values.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Component-wise product.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static float Distance(Vector4 a, Vector4 b);
    /// a..b by t, with t clamped to 0..1.
    static Vector4 Lerp(Vector4 a, Vector4 b, float t);
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
    /// Steps current toward target by at most maxDelta without overshooting.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDelta);
    /// Part of v along onNormal (zero when onNormal is zero).
    static Vector4 Project(Vector4 v, Vector4 onNormal);
    /// v shortened to maxLength if it is longer.
    static Vector4 ClampMagnitude(Vector4 v, float maxLength);
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
    }
    static constexpr Vector4 Abs(Vector4 v) {
        return {v.x < 0.0f ? -v.x : v.x, v.y < 0.0f ? -v.y : v.y, v.z < 0.0f ? -v.z : v.z, v.w < 0.0f ? -v.w : v.w};
    }
    /// True when a and b are within eps of each other (distance).
    static bool Approximately(Vector4 a, Vector4 b, float eps = 1e-5f);
};

}  // namespace qv
