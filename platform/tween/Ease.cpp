/*
 * Turns linear progress into eased progress with closed-form curves, and gives each curve its
 * name. Evaluate clamps its input to 0..1 first, and the formulas rely on that: the circular ones
 * would otherwise take the root of a negative number. Nothing is stored between calls, so a result
 * depends on the arguments alone. A new Ease value needs a case in both switches; without one it
 * evaluates as linear and is named "?".
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace qv::Easing {
namespace {

constexpr float kHalfPi = Mathf::kPi * 0.5f;
// Sets how far Back overshoots: with this value InBack dips to about -0.1 near t = 0.42, and
// OutBack peaks at about 1.1 near t = 0.58.
constexpr float kBack = 1.70158f;
// InOutBack halves its output, so it needs the larger constant to keep its overshoot near 0.1 as
// well.
constexpr float kBackInOut = kBack * 1.525f;
// One full wave takes 3 units of the 10t phase, which is 0.3 of the tween.
constexpr float kElastic = 2.0f * Mathf::kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * Mathf::kPi / 4.5f;

// Four parabolas of equal steepness that touch 1 where they meet. As kN is kD squared, the first
// reaches 1 at t = 1 / kD, about 0.36; the later ones sink to 0.75, 0.9375 and 0.984375 in
// between. At t = 0.5 the second gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float kN = 7.5625f;
    constexpr float kD = 2.75f;
    if (t < 1.0f / kD) return kN * t * t;
    if (t < 2.0f / kD) {
        // Moves the arc's lowest point to 0, so the constant added below is the height of that
        // point.
        t -= 1.5f / kD;
        return kN * t * t + 0.75f;
    }
    if (t < 2.5f / kD) {
        t -= 2.25f / kD;
        return kN * t * t + 0.9375f;
    }
    t -= 2.625f / kD;
    return kN * t * t + 0.984375f;
}

float Pow(float base, int exponent) {
    float r = 1.0f;
    for (int i = 0; i < exponent; ++i) r *= base;
    return r;
}

// The polynomial families differ only in their power.
float InPow(float t, int n) { return Pow(t, n); }
// The in curve turned half round, fast first and slow at the end: OutPow(0.25, 2) = 1 - 0.75^2 =
// 0.4375.
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Negated because NaN fails t > 0 too and so becomes 0.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(Mathf::kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // 2^(10(t-1)) is 2^-10 at t = 0, not 0; the ends are pinned so a fade really starts and stops.
        case Ease::InExpo: return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        // Here the far end needs the pin: at t = 1 the formula gives 1 - 2^-10, about 0.999.
        case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) * 0.5f;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            // v runs from -1 to 0 over the second half, which mirrors the first half about its
            // midpoint.
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) * 0.5f;
        }
        // Near t = 1 the sine's phase is -0.75 * kElastic, a quarter wave, so the growing swing
        // lands on 1. At t = 0 about -0.0005 would be left over without the pin.
        case Ease::InElastic:
            if (t == 0.0f || t == 1.0f) return t;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            if (t == 0.0f || t == 1.0f) return t;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        // At t = 0.5 both halves have the phase -1.125 * kElasticInOut, a quarter wave, so they
        // meet at 0.5.
        case Ease::InOutElastic:
            if (t == 0.0f || t == 1.0f) return t;
            return t < 0.5f
                       ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) * 0.5f
                       : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f + 1.0f;
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half is a bounce at double speed and half height: t = 0.25 gives (1 -
        // OutBounce(0.5)) * 0.5 = 0.1171875.
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return t;
}

std::string_view Name(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InQuint: return "InQuint";
        case Ease::OutQuint: return "OutQuint";
        case Ease::InOutQuint: return "InOutQuint";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
        case Ease::InCirc: return "InCirc";
        case Ease::OutCirc: return "OutCirc";
        case Ease::InOutCirc: return "InOutCirc";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
    }
    return "?";
}

}  // namespace qv::Easing
