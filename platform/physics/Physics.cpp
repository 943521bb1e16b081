/*
 * Forwards the static physics calls to the code that does the work. Queries turn their layer mask
 * and trigger policy into one filter and pass it to PhysicsQueries, while changes to ignored pairs
 * and layers go through PhysicsWorld after their arguments are checked. The small geometry tests
 * of Bounds and the lookups of RaycastHit are here too.
 */
#include "platform/physics/Physics.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

// The global trigger setting is read on each call, so changing it affects the next query that uses
// UseGlobal.
PhysicsQueries::Filter MakeFilter(std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsQueries::Filter f;
    f.layerMask = layerMask;
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    return f;
}

// CollisionRules clamps layers, so without this check layer 40 would quietly change layer 31.
bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer <= 31) return true;
    Log::Error(std::string(what) + ": layer " + std::to_string(layer) + " is not between 0 and 31; nothing changed");
    return false;
}

}  // namespace

// Extents are half sizes and the faces count as inside: with extent 1 around 0, a point at 1 is in
// and one at 1.01 is out.
bool Bounds::Contains(Vector3 p) const {
    const Vector3 d = Vector3::Abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Boxes meet when, on all three axes, their centres are no further apart than the extents added
// up. Extents 1 and 2 with centres 3 apart still touch.
bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 d = Vector3::Abs(other.center - center);
    const Vector3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

// Prefers the body's transform, so for a collider on a child object this can differ from the
// transform of gameObject().
Transform* RaycastHit::transform() const {
    if (Rigidbody* body = rigidbody()) return body->transform();
    return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsQueries::Ray(origin, direction, maxDistance, MakeFilter(layerMask, triggers), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return PhysicsQueries::Ray(origin, direction, maxDistance, MakeFilter(layerMask, triggers), hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    PhysicsQueries::RayAll(origin, direction, maxDistance, MakeFilter(layerMask, triggers), hits);
    return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return PhysicsQueries::Sphere(origin, radius, direction, maxDistance, MakeFilter(layerMask, triggers), hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& centre, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    PhysicsQueries::Overlap(centre, radius, MakeFilter(layerMask, triggers), found);
    return found;
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b) {
        Log::Error("IgnoreCollision needs two colliders; one was missing, nothing changed");
        return;
    }
    PhysicsWorld::Get().SetIgnore(*a, *b, ignore);
}

// Needs no world, because the ignore lists live in the colliders. A null collider gives false.
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return a && b && CollisionRules::IsIgnoring(*a, *b);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision")) return;
    // The matrix stores which layers collide, so the flag is turned round.
    PhysicsWorld::Get().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A bad layer is logged and gives false, the same answer as for layers that do collide.
    if (!ValidLayer(layerA, "GetIgnoreLayerCollision") || !ValidLayer(layerB, "GetIgnoreLayerCollision")) return false;
    return !PhysicsWorld::Get().rules().LayersCollide(layerA, layerB);
}

void Physics::SyncTransforms() {
    // Uses IfCreated so that a sync alone does not bring a world into being.
    if (PhysicsWorld* world = PhysicsWorld::IfCreated()) world->SyncTransforms();
}

}  // namespace qv
