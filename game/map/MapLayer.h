#pragma once
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

namespace qv {

struct CityLayout;

/// The flat copy of the city that the map cameras look at: water, land, roads, blocks,
/// parks, squares, building footprints and the island, as thin unlit slabs on the map
/// layer, far under the streets. The copy is shifted in x and z so that the big map's
/// fixed camera bounds (x 400..1650, z 250..1800) frame the whole city and the island
/// wherever the city stands; the map plane's position is that shift (and the copy's
/// height), so a world point (x, y, z) lies on the map at (x, 0, z) + that position.
class MapLayer {
public:
    /// metres: height of the map plane, under the map guide line (202 m below the route)
    static constexpr float kHeight = -205.0f;
    /// Where the middle of the big map's bounds lies.
    static constexpr float kBoundsCentreX = 1025.0f;
    static constexpr float kBoundsCentreZ = 1025.0f;

    /// The map plane's position for a city: the shift that puts the middle of the city
    /// with its island on the middle of the big map's bounds, at kHeight.
    static Vector3 PlaneFor(const CityLayout& layout);
    /// Builds the map plane "MapPlane" and the city's copy under it.
    static GameObject* Build(const CityLayout& layout);
};

}  // namespace qv
