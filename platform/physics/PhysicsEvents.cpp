/*
 * Turns the overlaps and contacts of a finished physics step into trigger and collision hooks on
 * components. Collect gathers the current pairs, sorts and merges them by key, and compares them
 * with the pairs kept from the previous step to queue events. Deliver then runs the hooks, which
 * may destroy objects or remove colliders, so events hold guarded references and copied contact
 * points instead of Bullet's data. Collect must come before Deliver in each step, as it also
 * clears the queue and the points.
 */
#include "platform/physics/PhysicsEvents.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace qv {
namespace {

// The numbers must follow the order of Kind, which Broadcast casts to int; otherwise error reports
// name the wrong hook.
const char* HookName(int kind) {
    switch (kind) {
        case 0: return "OnTriggerEnter";
        case 1: return "OnTriggerStay";
        case 2: return "OnTriggerExit";
        default: return "OnCollisionEnter";
    }
}

}  // namespace

// Puts the first id in the high half and the second in the low half, so ids 2 and 7 give
// 8589934599. The order matters: callers pass the lower id first, or one pair would have two keys.
std::uint64_t PhysicsEvents::KeyOf(const Collider& a, const Collider& b) {
    return (static_cast<std::uint64_t>(a.m_id) << 32) | b.m_id;
}

// By the time events are collected the solver has already changed the velocities, so a body
// supplies the one saved before the step. A character controller without a body reports its own
// velocity, and anything else counts as still.
Vector3 PhysicsEvents::PreStepVelocity(const Collider& c) {
    if (const Rigidbody* body = c.attachedRigidbody()) return body->m_preStepVelocity;
    if (const auto* controller = dynamic_cast<const CharacterController*>(&c)) return controller->velocity();
    return {};
}

// Also drops the pair history. No exit events follow for those pairs, and a pair that still
// touches at the next Collect enters again.
void PhysicsEvents::Clear() {
    m_triggers.clear();
    m_triggersNow.clear();
    m_contacts.clear();
    m_contactsNow.clear();
    m_events.clear();
    m_points.clear();
}

// Removes the pairs without sending an exit. Queued events are only marked, not erased, because
// Deliver may be walking the list by index and erasing would make it skip one.
void PhysicsEvents::Forget(const Collider& c) {
    auto involves = [&c](const Pair& p) { return p.a == &c || p.b == &c; };
    std::erase_if(m_triggers, involves);
    std::erase_if(m_contacts, involves);
    for (Event& e : m_events) {
        if (e.a == &c || e.b == &c) e.a = nullptr;  // already queued for this step: dropped
    }
}

// The indices let ColliderOf find the right child of a compound. The collider with the lower id
// becomes a, whichever way round Bullet reports the pair, and aIs0 remembers the swap so that
// PushEvent can orient the normals.
void PhysicsEvents::AddPoint(std::vector<Pair>& list, const btCollisionObject* o0, int index0,
                             const btCollisionObject* o1, int index1, const btPersistentManifold* manifold,
                             bool touching) {
    Collider* c0 = PhysicsWorld::ColliderOf(o0, index0);
    Collider* c1 = PhysicsWorld::ColliderOf(o1, index1);
    if (!c0 || !c1 || c0 == c1 || !c0->m_inWorld || !c1->m_inWorld) return;
    const bool aIs0 = c0->m_id < c1->m_id;
    Collider* a = aIs0 ? c0 : c1;
    Collider* b = aIs0 ? c1 : c0;
    list.push_back({KeyOf(*a, *b), a, b, manifold, aIs0, touching});
}

// One pair can arrive many times, once per manifold or point. The comparisons with the previous
// step rely on the result: ascending keys, each present once.
void PhysicsEvents::SortAndMerge(std::vector<Pair>& list) {
    std::sort(list.begin(), list.end(), [](const Pair& x, const Pair& y) {
        return x.key < y.key || (x.key == y.key && x.touching && !y.touching);
    });
    // Touching entries sort first within a key, so keeping the first keeps the best manifold.
    list.erase(std::unique(list.begin(), list.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
               list.end());
}

void PhysicsEvents::Collect(btDiscreteDynamicsWorld& world) {
    m_events.clear();
    m_points.clear();
    // Triggers are compared before contacts, so their events are queued and delivered first.
    CollectTriggers(world);
    CollectContacts(world);
    DiffTriggers();
    DiffContacts();
}

void PhysicsEvents::CollectContacts(btDiscreteDynamicsWorld& world) {
    m_contactsNow.clear();
    const PhysicsWorld* physics = PhysicsWorld::IfCreated();
    btDispatcher* dispatcher = world.getDispatcher();
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Pairs with a trigger belong to CollectTriggers, and a manifold may remain without any
        // points.
        if (!o0->hasContactResponse() || !o1->hasContactResponse() || m->getNumContacts() == 0) continue;
        bool touching = false;
        for (int p = 0; p < m->getNumContacts() && !touching; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet keeps points across a small gap, so a point alone does not prove a touch. The
            // impulse catches a body that hit and bounced off within the step: a gap of 0.01 with
            // an impulse of 2 still counts.
            touching = pt.getDistance() <= 0.0f || pt.getAppliedImpulse() > 0.0f;
        }
        // The first point's indices name the colliders for the whole manifold.
        const btManifoldPoint& first = m->getContactPoint(0);
        const Collider* c0 = PhysicsWorld::ColliderOf(o0, first.m_index0);
        const Collider* c1 = PhysicsWorld::ColliderOf(o1, first.m_index1);
        if (c0 && c1 && !physics->rules().ShouldCollide(*c0, *c1)) {
            // The pair stopped colliding (a layer or ignore change) while Bullet still
            // held its contact inside a compound: drop the stale points.
            const_cast<btPersistentManifold*>(m)->clearManifold();
            continue;
        }
        AddPoint(m_contactsNow, o0, first.m_index0, o1, first.m_index1, m, touching);
    }
    SortAndMerge(m_contactsNow);
}

// NearCallback leaves trigger pairs alone, so their exact test is run here, on the poses after the
// step.
void PhysicsEvents::CollectTriggers(btDiscreteDynamicsWorld& world) {
    m_triggersNow.clear();
    const PhysicsWorld* physics = PhysicsWorld::IfCreated();
    btOverlappingPairCache* cache = world.getPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    btDispatcher* dispatcher = world.getDispatcher();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (o0->hasContactResponse() && o1->hasContactResponse()) continue;
        // A pair that has just been ignored is missing from the new list, so DiffTriggers sends
        // its exit.
        if (!physics->rules().ObjectsMayTouch(o0, o1)) continue;
        // The broadphase only says the boxes overlap: run the exact test on fresh points.
        btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
        btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
        // The algorithm stays with the pair and is used again in later steps while the pair lasts.
        if (!pair.m_algorithm)
            pair.m_algorithm = dispatcher->findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!pair.m_algorithm) continue;
        m_manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(m_manifolds);
        // Points from the last step would otherwise linger and report an overlap after the objects
        // have parted.
        for (int m = 0; m < m_manifolds.size(); ++m) m_manifolds[m]->clearManifold();
        btManifoldResult result(&w0, &w1);
        pair.m_algorithm->processCollision(&w0, &w1, world.getDispatchInfo(), &result);
        // Fetched again because the test may have created or released manifolds, for example for
        // the children of a compound.
        m_manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(m_manifolds);
        for (int m = 0; m < m_manifolds.size(); ++m) {
            const btPersistentManifold* manifold = m_manifolds[m];
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& pt = manifold->getContactPoint(p);
                if (pt.getDistance() > 0.0f) continue;
                // The bodies are read from the manifold, since its order may differ from o0 and o1
                // and the point indices follow it. The manifold itself is not stored, because
                // trigger events carry no contact points.
                AddPoint(m_triggersNow, manifold->getBody0(), pt.m_index0, manifold->getBody1(), pt.m_index1, nullptr,
                         true);
            }
        }
    }
    SortAndMerge(m_triggersNow);
}

void PhysicsEvents::PushEvent(Kind kind, const Pair& pair) {
    Event e{kind, Ref<Collider>(pair.a),    Ref<Collider>(pair.b),   0,
            0,    PreStepVelocity(*pair.a), PreStepVelocity(*pair.b)};
    if (kind == Kind::CollisionEnter && pair.manifold) {
        // Copied now: callbacks may change the world and free the manifold.
        e.firstContact = static_cast<std::uint32_t>(m_points.size());
        const btPersistentManifold& m = *pair.manifold;
        for (int p = 0; p < m.getNumContacts(); ++p) {
            const btManifoldPoint& pt = m.getContactPoint(p);
            // Bullet's normal points from body 1 towards body 0. It already points at a when a is
            // body 0, and is flipped otherwise.
            const btVector3 normalTowardsA = pair.aIsBody0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            m_points.push_back({FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                FromBt(normalTowardsA), pt.getDistance(), pair.a, pair.b});
        }
        e.contactCount = static_cast<std::uint32_t>(m_points.size()) - e.firstContact;
    }
    m_events.push_back(e);
}

// Walks both sorted lists side by side. Keys only in the old list exit, keys only in the new one
// enter, and shared keys stay: old 3, 5 and new 5, 8 give exit 3, stay 5, enter 8.
void PhysicsEvents::DiffTriggers() {
    std::size_t i = 0, j = 0;
    while (i < m_triggers.size() || j < m_triggersNow.size()) {
        // The end tests come first, so neither list is read past its end.
        if (j == m_triggersNow.size() || (i < m_triggers.size() && m_triggers[i].key < m_triggersNow[j].key)) {
            PushEvent(Kind::TriggerExit, m_triggers[i++]);
        } else if (i == m_triggers.size() || m_triggersNow[j].key < m_triggers[i].key) {
            PushEvent(Kind::TriggerEnter, m_triggersNow[j++]);
        } else {
            PushEvent(Kind::TriggerStay, m_triggersNow[j]);
            ++i;
            ++j;
        }
    }
    m_triggers.swap(m_triggersNow);
}

// Sends enter events only. A pair with a gap of 0.01 and no impulse is not recorded; at -0.002 it
// enters; back at 0.01 it stays recorded, so there is no second enter until Bullet has dropped its
// points.
void PhysicsEvents::DiffContacts() {
    // A pair stays "in contact" while Bullet keeps any point for it; it enters once it really touches.
    std::size_t i = 0, kept = 0;
    for (std::size_t j = 0; j < m_contactsNow.size(); ++j) {
        const Pair& now = m_contactsNow[j];
        while (i < m_contacts.size() && m_contacts[i].key < now.key) ++i;
        const bool wasIn = i < m_contacts.size() && m_contacts[i].key == now.key;
        if (!wasIn && !now.touching) continue;
        if (!wasIn) PushEvent(Kind::CollisionEnter, now);
        // Packs the kept pairs to the front. kept never passes j, so no unread entry is
        // overwritten, and the order stays sorted for the next step.
        m_contactsNow[kept++] = now;
    }
    m_contactsNow.resize(kept);
    m_contacts.swap(m_contactsNow);
}

void PhysicsEvents::Deliver() {
    // Index loop: hooks run here may queue nothing new, but they may drop queued events (Forget).
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        // A copy, because a hook may reach Forget and change the queued entry while it is being
        // delivered.
        const Event e = m_events[i];
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        // An event whose collider has gone or left the world since it was queued is dropped, exits
        // included.
        if (!a || !b || !a->inWorld() || !b->inWorld()) continue;
        if (e.kind == Kind::CollisionEnter) {
            SendCollision(e, true);
            // The first side's hooks may have destroyed or removed either collider, so both are
            // checked again before the other side is told.
            if (e.a.Get() && e.b.Get() && a->inWorld() && b->inWorld()) SendCollision(e, false);
        } else {
            SendTrigger(e.kind, *a, *b);
            if (e.a.Get() && e.b.Get() && a->inWorld() && b->inWorld()) SendTrigger(e.kind, *b, *a);
        }
    }
    m_events.clear();
}

// Calls the collider's own object first and then the object of its body, if that is another one.
// The references are taken beforehand because the first round of hooks may destroy either.
void PhysicsEvents::SendTrigger(Kind kind, Collider& self, Collider& other) {
    GameObject* own = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    const Ref<GameObject> bodyRef(bodyObject);
    const Ref<Collider> otherRef(&other);
    Broadcast(own, kind, other, nullptr);
    if (bodyObject && bodyObject != own && bodyRef && otherRef) Broadcast(bodyObject, kind, other, nullptr);
}

// Describes the contact as seen by the receiver. m_collision is reused for each call, so a hook
// that wants to keep the data must copy it.
void PhysicsEvents::SendCollision(const Event& e, bool fromA) {
    Collider* self = fromA ? e.a.Get() : e.b.Get();
    Collider* other = fromA ? e.b.Get() : e.a.Get();
    Rigidbody* otherBody = other->attachedRigidbody();
    m_collision.collider = other;
    m_collision.rigidbody = otherBody;
    m_collision.gameObject = other->gameObject();
    m_collision.transform = otherBody ? otherBody->transform() : other->transform();
    // The other side's velocity minus the receiver's: if a moves at 3 towards a resting b, a is
    // told -3 and b is told 3.
    m_collision.relativeVelocity = fromA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    m_collision.contacts.clear();
    for (std::uint32_t k = 0; k < e.contactCount; ++k) {
        ContactPoint p = m_points[e.firstContact + k];
        // The points were stored from a's side, with normals towards a, so for b the normal and
        // the two colliders are swapped.
        if (!fromA) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
        m_collision.contacts.push_back(p);
    }
    GameObject* own = self->gameObject();
    Rigidbody* body = self->attachedRigidbody();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    const Ref<GameObject> bodyRef(bodyObject);
    const Ref<Collider> otherRef(other);
    Broadcast(own, Kind::CollisionEnter, *other, &m_collision);
    if (bodyObject && bodyObject != own && bodyRef && otherRef) {
        Broadcast(bodyObject, Kind::CollisionEnter, *other, &m_collision);
    }
}

// Both guards are tested before each component, so the loop ends once a hook destroys the target
// or the other collider. An exception is reported and the remaining components still get their
// call.
void PhysicsEvents::Broadcast(GameObject* target, Kind kind, Collider& other, Collision* collision) {
    const Ref<GameObject> guard(target);
    const Ref<Collider> otherGuard(&other);
    // Index loop: a hook may add components to its own object.
    for (std::size_t i = 0; guard && otherGuard && i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        // Tested just before the call, so a component that an earlier hook disabled is left out.
        if (!c->isActiveAndEnabled()) continue;
        try {
            switch (kind) {
                case Kind::TriggerEnter: c->OnTriggerEnter(other); break;
                case Kind::TriggerStay: c->OnTriggerStay(other); break;
                case Kind::TriggerExit: c->OnTriggerExit(other); break;
                case Kind::CollisionEnter: c->OnCollisionEnter(*collision); break;
            }
        } catch (const std::exception& ex) {
            Engine::Get().ReportError(c, HookName(static_cast<int>(kind)), ex.what());
        } catch (...) {
            Engine::Get().ReportError(c, HookName(static_cast<int>(kind)), "unknown exception");
        }
    }
}

}  // namespace qv
