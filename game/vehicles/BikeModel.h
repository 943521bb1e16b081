#pragma once
#include <string>

#include "platform/math/Color.h"

namespace qv {

class GameObject;

/// The pieces of a built motorbike that its template fits the vehicle parts to.
struct BikeParts {
    GameObject* root = nullptr;
    /// Wheel pivots (tyre and rim below each), front then rear.
    GameObject* frontWheel = nullptr;
    GameObject* rearWheel = nullptr;
    /// Head lamp beam and tail glow; built hidden.
    GameObject* lights = nullptr;
};

/// Builds the city's motorbike out of primitives: frame, tank, seat, forks, bars,
/// two wheels and its lamps.
class BikeModel {
public:
    static constexpr float kWheelRadius = 0.33f;
    /// Half the distance between the axles.
    static constexpr float kHalfBase = 0.72f;

    static BikeParts Build(const std::string& name, Color paint);
};

}  // namespace qv
