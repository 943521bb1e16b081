/*
 * Adds up the straight distances between neighbouring corners; fewer than two give 0.
 */
#include "platform/navigation/NavMeshPath.h"

namespace qv {

float NavMeshPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace qv
