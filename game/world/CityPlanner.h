#pragma once
#include <cstdint>

#include "game/world/CityLayout.h"
#include "game/world/CitySettings.h"

namespace qv {

/// Lays the city out as data, with no scene objects: the road grid and its
/// junctions, which blocks are parks and squares, the lots and buildings of the
/// others (tall towers downtown, low houses at the edges), spawn points, the
/// harbour and the island. The same settings and seed always give the same plan.
/// The plan is centred on the origin; the builder moves it to the city's place.
class CityPlanner {
public:
    /// The settings must be valid (CitySettings::Problem() empty).
    static CityLayout Plan(const CitySettings& settings, std::uint32_t seed);
};

}  // namespace qv
