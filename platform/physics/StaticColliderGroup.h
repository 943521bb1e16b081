#pragma once
#include "platform/core/Component.h"

namespace qv {

/// Merges the static colliders on this object and below it into one static collision
/// object (a compound of their shapes), so the world keeps one entry for a whole city
/// block instead of one per wall. Queries, triggers and collision callbacks still name
/// each collider itself. Only plain static solids merge: triggers, meshes, colliders of
/// bodies and character controllers keep objects of their own, and a merged collider
/// that code moves after its first physics step leaves the group as a kinematic mover,
/// as any static collider would.
class StaticColliderGroup : public Component {
public:
    ~StaticColliderGroup() override;

private:
    friend class PhysicsWorld;
    /// The world's merged object for this group, while it has one.
    void* m_merged = nullptr;
};

}  // namespace qv
