#pragma once
#include "platform/math/Vector3.h"

namespace qv {

/// A half-line: where it starts and the unit direction it goes (camera picking rays).
struct Ray {
    Vector3 origin{};
    Vector3 direction = Vector3::Forward();

    constexpr Ray() = default;
    /// The direction is normalised here.
    Ray(Vector3 from, Vector3 towards) : origin(from), direction(towards.Normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace qv
