#pragma once
#include <LinearMath/btAlignedObjectArray.h>

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btPersistentManifold;

namespace qv {

class Collider;
class Component;
class GameObject;

/// Turns what Bullet found in a step into trigger and collision callbacks, per
/// collider pair.
///
/// Triggers: every broadphase pair with a trigger in it is tested exactly on
/// the poses after the step; touching counts as overlapping. A pair gets
/// OnTriggerEnter in the first step it overlaps, OnTriggerStay in every later
/// step, and OnTriggerExit in the first step it no longer does. A collider
/// that leaves the world (disabled, deactivated, destroyed) ends its pairs
/// silently; enabled again while overlapping, it gets a fresh enter.
///
/// Collisions: a pair of solid colliders gets OnCollisionEnter in the first
/// step in which they touch or push each other, and not again until their
/// contact has fully broken off.
///
/// Each hook goes to the enabled components of both sides: the collider's own
/// object and, when the collider is part of a body on another object, that
/// body's object too. Trigger events come first, then collisions, each in a
/// stable pair order.
class PhysicsEvents {
public:
    void Collect(btDiscreteDynamicsWorld& world);
    void Deliver();
    void Forget(const Collider& c);
    void Clear();

private:
    struct Pair {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        const btPersistentManifold* manifold;
        bool aIsBody0;
        bool touching;
    };
    enum class Kind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        Kind kind;
        Ref<Collider> a;
        Ref<Collider> b;
        std::uint32_t firstContact;
        std::uint32_t contactCount;
        Vector3 velocityA;
        Vector3 velocityB;
    };

    void CollectContacts(btDiscreteDynamicsWorld& world);
    void CollectTriggers(btDiscreteDynamicsWorld& world);
    void DiffTriggers();
    void DiffContacts();
    void AddPoint(std::vector<Pair>& list, const btCollisionObject* o0, int index0, const btCollisionObject* o1,
                  int index1, const btPersistentManifold* manifold, bool touching);
    static void SortAndMerge(std::vector<Pair>& list);
    static std::uint64_t KeyOf(const Collider& a, const Collider& b);
    static Vector3 PreStepVelocity(const Collider& c);
    void PushEvent(Kind kind, const Pair& pair);
    void SendTrigger(Kind kind, Collider& self, Collider& other);
    void SendCollision(const Event& e, bool fromA);
    static void Broadcast(GameObject* target, Kind kind, Collider& other, Collision* collision);

    std::vector<Pair> m_triggers;
    std::vector<Pair> m_triggersNow;
    std::vector<Pair> m_contacts;
    std::vector<Pair> m_contactsNow;
    std::vector<Event> m_events;
    std::vector<ContactPoint> m_points;
    btAlignedObjectArray<btPersistentManifold*> m_manifolds;
    Collision m_collision;
};

}  // namespace qv
