#pragma once
#include <string_view>

namespace qv {

/// Shape of a tween's progress over time. Every curve starts at exactly 0 and
/// ends at 1; Back and Elastic overshoot on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of Ease values (for tables and menus).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

namespace Easing {

/// Eased progress for `t` in 0..1 (clamped; NaN reads as 0).
float Evaluate(Ease ease, float t);
/// The value's name as written in code, e.g. "OutQuad".
std::string_view Name(Ease ease);

}  // namespace Easing
}  // namespace qv
