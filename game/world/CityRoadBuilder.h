#pragma once
#include "game/world/CityBuildContext.h"

namespace qv {

/// Builds the road grid: one object per road (asphalt, lane marks, stop lines
/// and zebra crossings in one mesh) and one per junction, with a signal pole
/// facing every road that arrives there. Road surfaces are on the road layer and
/// walkable for the walk mesh as kNavAreaRoad.
class CityRoadBuilder {
public:
    static void Build(const CityBuildContext& ctx);
};

}  // namespace qv
