#pragma once
#include "game/world/CityBuildContext.h"

namespace qv {

/// Builds what lies around the blocks: the land under the city, the harbour
/// promenade with its quay wall and piers, the water (a surface to look at and a
/// trigger volume named "Water", tagged "Water", where swimming starts; never
/// walkable), moored boats, and the island offshore with its beach, palms, jetty
/// and the landing pad where "IslandSpawn" stands.
class CityHarbourBuilder {
public:
    static void Build(const CityBuildContext& ctx);
};

}  // namespace qv
