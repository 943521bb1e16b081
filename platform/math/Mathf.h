#pragma once
#include <limits>

namespace qv {

/// Scalar helpers shared by the whole engine: clamping, interpolation, angles in degrees,
/// spring smoothing and float-to-int rounding.
namespace Mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
/// Smallest positive float (a denormal); the floor of the tolerance in Approximately.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }

constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// a..b by t, with t clamped to 0..1.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

/// Where value sits between a and b, clamped to 0..1; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }

/// 1 for values >= 0, -1 otherwise.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

/// Steps current toward target by at most maxDelta without overshooting.
float MoveTowards(float current, float target, float maxDelta);

/// Hermite ease between from and to; t is clamped to 0..1.
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

/// Wraps t into 0..length (negative t wraps from the top: Repeat(-1, 3) == 2).
float Repeat(float t, float length);
/// Bounces t back and forth between 0 and length.
float PingPong(float t, float length);

/// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// Lerp that goes the short way round 360 degrees; t clamped to 0..1.
float LerpAngle(float a, float b, float t);
/// MoveTowards for angles in degrees, taking the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);

/// True when a and b differ by less than a millionth of the larger of them
/// (or a few denormals near zero).
bool Approximately(float a, float b);

/// Critically damped spring toward target. velocity is carried between calls by the
/// caller; smoothTime is roughly the seconds to arrive; maxSpeed caps units per second.
/// A deltaTime <= 0 leaves current and velocity unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// SmoothDamp for angles in degrees, taking the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// Nearest int; halves round away from zero (2.5 -> 3, -2.5 -> -3). Out-of-range values
/// saturate at the int limits and NaN gives 0, as for all the *ToInt helpers.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
/// Drops the fraction, rounding toward zero (-2.7 -> -2).
int Truncate(float value);

}  // namespace Mathf
}  // namespace qv
