#pragma once
#include <cassert>

namespace qv {

/// A 2D vector of floats: screen positions, stick input, ground-plane offsets.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    /// 0 is x, 1 is y.
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }

    float Magnitude() const;
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit-length copy; a vector shorter than 1e-5 gives zero.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
    /// Exact comparison; use Approximately for computed values.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b);
    /// a..b by t, with t clamped to 0..1.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    /// Steps current toward target by at most maxDelta units without overshooting.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
    /// Part of v along onNormal (zero when onNormal is zero).
    static Vector2 Project(Vector2 v, Vector2 onNormal);
    /// Unsigned angle in degrees, 0..180.
    static float Angle(Vector2 from, Vector2 to);
    /// Angle in degrees, positive when to is counter-clockwise of from (Right to Up is +90).
    static float SignedAngle(Vector2 from, Vector2 to);
    /// v shortened to maxLength if it is longer.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    /// Mirrors direction off a surface with the given unit normal.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - normal * (2.0f * Dot(normal, direction));
    }
    /// v turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    static constexpr Vector2 Abs(Vector2 v) { return {v.x < 0.0f ? -v.x : v.x, v.y < 0.0f ? -v.y : v.y}; }
    /// True when a and b are within eps of each other (distance).
    static bool Approximately(Vector2 a, Vector2 b, float eps = 1e-5f);
    /// Mathf::SmoothDamp on a vector; maxSpeed caps the length of the step speed.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                              float deltaTime);
};

}  // namespace qv
