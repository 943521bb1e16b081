/*
 * Tells the physics world to forget a group being destroyed.
 */
#include "platform/physics/StaticColliderGroup.h"

#include "platform/physics/PhysicsWorld.h"

namespace qv {

StaticColliderGroup::~StaticColliderGroup() {
    // With no world, there is nothing to tell.
    if (PhysicsWorld* world = PhysicsWorld::IfCreated()) world->ForgetGroup(*this);
}

}  // namespace qv
