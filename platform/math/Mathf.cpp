/*
 * Implements the scalar helpers that need more than a one-line formula. The angle functions reduce
 * to their linear counterparts by way of DeltaAngle, which rests on Repeat, and the integer
 * conversions round first and then share one saturating cast.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace qv::Mathf {

namespace {

// Converting an out-of-range float to int is undefined, so saturate first.
int ToIntSaturated(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // This is 2^31, exact as a float but one above the largest int, hence >= here and a strict <
    // for the lower limit, which does fit.
    constexpr float kIntMaxAsFloat = 2147483648.0f;
    if (value >= kIntMaxAsFloat) {
        return std::numeric_limits<int>::max();
    }
    if (value < -kIntMaxAsFloat) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

}  // namespace

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself makes the arrival exact. A negative maxDelta never passes this test
    // and steps away from target.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

// The clamp absorbs rounding, so a tiny negative t can give length itself.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
    // With length 3, t = 4 stays 4 in the 0..6 cycle and gives 3 - |4 - 3| = 2.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 this is -340 wrapped to 20; from 10 to 350 it is 340, which becomes -20
    // below.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // The result is not wrapped: 358 toward 10 by at most 5 gives 363.
    return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
    // The comparison is strict, so the small floor is what makes 0 equal to 0.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) {
        return current;
    }
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Pade approximation of exp(-omega * deltaTime), good for the step sizes of a frame.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // Limiting the distance caps the speed by pulling in a nearer target; originalTarget keeps the
    // real one for the overshoot check.
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // The spring must never carry current past the target it started toward.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Moves target next to current, so 350 toward 10 aims at 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

int RoundToInt(float value) { return ToIntSaturated(std::round(value)); }

int FloorToInt(float value) { return ToIntSaturated(std::floor(value)); }

int CeilToInt(float value) { return ToIntSaturated(std::ceil(value)); }

int Truncate(float value) { return ToIntSaturated(std::trunc(value)); }

}  // namespace qv::Mathf
