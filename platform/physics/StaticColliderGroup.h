#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace qv {

/// Merges the static colliders on this object and below it into one static collision
/// object (a compound of their shapes), so the world keeps one entry for a whole city
/// block instead of one per wall. Queries, triggers and collision callbacks still name
/// each collider itself. Only plain static solids merge: triggers, meshes, colliders of
/// bodies and character controllers keep objects of their own, and a merged collider
/// that code moves after its first physics step leaves the group as a kinematic mover,
/// as any static collider would.
///
/// With a cell size, the colliders are merged per square cell of the ground (by the
/// centre of each one's box) instead of all together: for spread-out things such as
/// the roads of a whole city, so each merged object stays local.
class StaticColliderGroup : public Component {
public:
    /// metres; 0 merges everything into one object
    float cellSize = 0.0f;

    ~StaticColliderGroup() override;

private:
    friend class PhysicsWorld;
    /// The world's merged object of each cell in use, by cell key.
    std::vector<std::pair<std::int64_t, void*>> m_cells;
};

}  // namespace qv
