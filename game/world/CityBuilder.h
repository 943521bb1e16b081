#pragma once
#include <cstdint>
#include <functional>

#include "game/world/CitySettings.h"

namespace qv {

class City;
class Transform;

/// Builds the open city under a root object "City": land and roads, blocks of
/// buildings (faces on the crawl layer), parks and squares, street furniture and
/// signals, the harbour with its water and the intro's island, the spawn points
/// ("Spawn_Points"), mission sites ("MissionSites") and, unless the settings say
/// otherwise, the walk mesh. The same settings and seed always build the same city.
///
/// The city is axis-aligned: it stands at its parent's world position, and its
/// layout (City::layout) is in world space.
class CityBuilder {
public:
    /// The City component on the new root, or nullptr (logged, nothing built) when
    /// the settings are unusable. `onProgress` gets 0..1 while the walk mesh builds.
    static City* Build(Transform* parent, const CitySettings& settings, std::uint32_t seed,
                       const std::function<void(float)>& onProgress = {});
};

}  // namespace qv
