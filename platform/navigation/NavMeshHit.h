#pragma once
#include "platform/math/Vector3.h"

namespace qv {

/// Answer of a walk-mesh point query.
struct NavMeshHit {
    /// The walkable point found (the query point when nothing was found).
    Vector3 position{};
    /// Metres from the query point to `position`.
    float distance = 0.0f;
    /// Area id of the surface at `position` (-1 when nothing was found).
    int area = -1;
    bool hit = false;
};

}  // namespace qv
