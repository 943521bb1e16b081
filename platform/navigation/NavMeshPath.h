#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

enum class NavMeshPathStatus {
    /// The path ends at the requested point.
    PathComplete,
    /// The requested point cannot be reached; the path ends at the nearest reachable point.
    PathPartial,
    /// No path: the start or the end is off the walk mesh, or there is no mesh.
    PathInvalid,
};

/// A walking route over the walk mesh: the corner points from start to end.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    /// Length along the corners, in metres.
    float Length() const;
};

}  // namespace qv
