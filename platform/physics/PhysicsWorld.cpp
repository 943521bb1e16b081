/*
 * Keeps a Bullet dynamics world matched to the engine's colliders and rigid bodies. A collider
 * enters by one of three routes: attached to the nearest body on its object or a parent, merged
 * into a StaticColliderGroup's compound, or as a collision object of its own. Each step feeds
 * gravity, damping and transform changes to Bullet, simulates, writes poses back and then delivers
 * events. Moves are noticed by comparing change stamps kept in m_watched, which runs parallel to
 * m_colliders and is indexed by m_worldIndex, so the two lists must change together. The Bullet
 * world is built on demand and torn down by OnReset, after which the next use builds a fresh one.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StaticColliderGroup.h"

namespace qv {
namespace {

// Broadphase groups. Masks are symmetric: see the pairing rules in the header.
enum Group : int {
    kStatic = 1 << 0,
    kKinematic = 1 << 1,
    kDynamic = 1 << 2,
    kStaticTrigger = 1 << 3,
    kMovingTrigger = 1 << 4,
};
constexpr int kAllGroups = kStatic | kKinematic | kDynamic | kStaticTrigger | kMovingTrigger;

// A static collider whose box is wider than this (metres, any axis) counts as large.
constexpr float kLargeStaticSize = 200.0f;
// After this many new static colliders the static tree is rebuilt once they have settled in.
constexpr int kStaticRebuildBatch = 64;

// A pair is wanted when each side's mask holds the other's group, so a change to one case needs
// its mirror in the other. For example, kStatic leaves out kKinematic and kKinematic leaves out
// kStatic, while kStatic lists kDynamic, which gets every group through the default. Static and
// kinematic solids also leave out their own group, so two walls or two movers make no pair.
int MaskFor(int group) {
    switch (group) {
        case kStatic: return kDynamic | kMovingTrigger;
        case kKinematic: return kDynamic | kStaticTrigger | kMovingTrigger;
        case kStaticTrigger: return kKinematic | kDynamic | kMovingTrigger;
        default: return kAllGroups;
    }
}

// Lets IfCreated() look for the world without building one, as Get() would.
PhysicsWorld* g_world = nullptr;

// Fills the gap with the last item, so the list's order is not kept. An item that isn't in the
// list is ignored.
template <typename T>
void SwapRemove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

PhysicsWorld::PhysicsWorld() { g_world = this; }

PhysicsWorld::~PhysicsWorld() { DestroyWorld(); }

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders still unregister while the engine tears the scenes down at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    if (!world->m_registered) {
        Engine::Get().AddSystem(world);
        world->m_registered = true;
    }
    // Needed on every call, not just the first: OnReset destroys the Bullet world but leaves this
    // object alive and registered.
    world->EnsureWorld();
    return *world;
}

// Null before the first Get() and again after a reset, until something rebuilds the Bullet world.
PhysicsWorld* PhysicsWorld::IfCreated() { return g_world && g_world->m_world ? g_world : nullptr; }

void PhysicsWorld::EnsureWorld() {
    if (m_world) return;
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // Movers' boxes are grown ahead of them, so Bullet re-files them in its tree less often.
    broadphase->m_prediction = 0.5f;
    // Held as the concrete type up to here because m_prediction belongs to btDbvtBroadphase, not
    // to the interface.
    m_broadphase = std::move(broadphase);
    // Installed before any object is added, so the very first pairs already go through the rules.
    m_rules.Install(*m_dispatcher, *m_broadphase->getOverlappingPairCache());
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                        m_config.get());
    // Only moving things refresh their boxes each step; we refresh static ones when code moves them.
    m_world->setForceUpdateAllAabbs(false);
    // Each body carries its own gravity (useGravity), so the world's stays zero.
    m_world->setGravity(btVector3(0, 0, 0));
}

// Runs in the reverse order of EnsureWorld. The world holds plain pointers to the other parts, and
// its destructor still uses the broadphase and dispatcher to release its proxies, so it has to go
// first.
void PhysicsWorld::DestroyWorld() {
    m_world.reset();
    m_solver.reset();
    m_broadphase.reset();
    m_dispatcher.reset();
    m_config.reset();
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() {
    EnsureWorld();
    return *m_world;
}

btBroadphaseInterface& PhysicsWorld::broadphase() {
    EnsureWorld();
    return *m_broadphase;
}

void PhysicsWorld::OnReset() {
    // The engine destroyed every object before calling us, so these lists are empty;
    // anything left over is cut loose rather than left pointing into a dead world.
    for (Collider* c : m_colliders) {
        c->m_inWorld = false;
        c->m_body = nullptr;
        c->m_worldIndex = -1;
    }
    for (Rigidbody* b : m_bodies) {
        b->m_inWorld = false;
        b->m_solids.clear();
        b->m_followers.clear();
        while (b->m_compound->getNumChildShapes() > 0) b->m_compound->removeChildShapeByIndex(0);
        // Whatever shape the body was using, it ends on its own compound, which is empty by now.
        b->m_body->setCollisionShape(b->m_compound.get());
    }
    // Markers hold plain pointers to groups that m_groups owns, so they must let go before
    // m_groups is cleared.
    for (const auto& group : m_groups) {
        if (group->owner) group->owner->m_cells.clear();
    }
    // Balances the AddWatch made for each collider in AddCollider. This has to happen while
    // m_colliders still lists them.
    for (Collider* c : m_colliders) {
        c->m_group = nullptr;
        c->transform()->RemoveWatch();
    }
    m_groups.clear();
    m_onTransform.clear();
    m_colliders.clear();
    m_watched.clear();
    m_largeStatics.clear();
    m_staticsSinceRebuild = 0;
    m_lastStaticAddStep = 0;
    m_bodies.clear();
    m_pendingColliders.clear();
    m_pendingBodies.clear();
    m_events.Clear();
    DestroyWorld();
    m_rules.Reset();
    // These settings are static and would otherwise carry over into whatever is loaded next.
    // m_gravity is set to the same value so that the first step does not mistake the reset for a
    // change and wake every body.
    Physics::gravity = Physics::kDefaultGravity;
    Physics::queriesHitTriggers = true;
    m_gravity = Physics::kDefaultGravity;
    m_stepCount = 0;
    m_nextId = 0;
    // Stands in as the step length for bodies added before the first step; OnPhysicsStep then
    // replaces it with the real one.
    m_stepSeconds = 0.02f;
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (!m_world || !(dt > 0.0f)) return;
    m_stepSeconds = dt;
    ApplyGravityAndDamping(dt);
    // Transform edits go in before the queued moves are applied, and both must reach Bullet before
    // it integrates.
    SyncTransforms();
    for (Rigidbody* b : m_bodies) b->ApplyPendingMoves(dt);
    TendBroadphase();
    // With zero substeps allowed, Bullet takes exactly one step of length dt and does no
    // time-slicing or interpolation of its own; the caller decides the step length.
    m_world->stepSimulation(dt, 0);
    // Counted before events go out, so a collider added in a callback is stamped with the new
    // count and can still be placed freely until the next step ends.
    ++m_stepCount;
    // Poses are written back before delivery, so callbacks read transforms as the step left them.
    WriteBack();
    m_events.Collect(*m_world);
    m_events.Deliver();
}

void PhysicsWorld::TendBroadphase() {
    // Bullet files a box that has not moved for two steps into its tree of still
    // things. That tree, grown one insert at a time, is several times slower to
    // query than one built top-down; and a box as wide as the whole city (the
    // ground) ruins any top-down build, since it overlaps every split. So once a big
    // batch of statics has settled in, rebuild the tree without the large ones and
    // put those back after, and keep Bullet from re-shuffling the result.
    auto* dbvt = static_cast<btDbvtBroadphase*>(m_broadphase.get());
    // Bullet raises this again whenever it files an entry into the still tree, and a non-zero
    // value sets off its incremental reshuffling. Clearing it has to happen each step, even when
    // no rebuild is due.
    dbvt->m_fixedleft = 0;
    // Each new static restarts the wait. If the 64th arrives at step 10, the rebuild runs at step
    // 13, provided no more come in between.
    if (m_staticsSinceRebuild < kStaticRebuildBatch || m_stepCount < m_lastStaticAddStep + 3) return;
    RebuildStillTree();
}

void PhysicsWorld::OnSceneOpened() {
    if (!m_world || m_staticsSinceRebuild == 0) return;
    // What Bullet would do over the next steps, at once: every static entry still in the
    // tree of movers goes over to the tree of still things (the stage lists are Bullet's
    // own bookkeeping of which entries those are).
    auto* dbvt = static_cast<btDbvtBroadphase*>(m_broadphase.get());
    // The stage lists are doubly linked: links[0] is the previous entry and links[1] the next. An
    // entry with no previous one is the head, so the list's root has to move on to its successor.
    auto unlink = [](btDbvtProxy* item, btDbvtProxy*& list) {
        if (item->links[0]) {
            item->links[0]->links[1] = item->links[1];
        } else {
            list = item->links[1];
        }
        if (item->links[1]) item->links[1]->links[0] = item->links[0];
    };
    auto link = [](btDbvtProxy* item, btDbvtProxy*& list) {
        item->links[0] = nullptr;
        item->links[1] = list;
        if (list) list->links[0] = item;
        list = item;
    };
    for (int stage = 0; stage < btDbvtBroadphase::STAGECOUNT; ++stage) {
        for (btDbvtProxy* proxy = dbvt->m_stageRoots[stage]; proxy;) {
            // Read before relinking, because link() overwrites links[1] with a neighbour in the
            // other list.
            btDbvtProxy* next = proxy->links[1];
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // Bullet marks massless bodies as static, so a kinematic body can carry both flags.
            // Such a body is expected to move and stays in the tree of movers.
            if (o->isStaticObject() && !o->isKinematicObject()) {
                unlink(proxy, dbvt->m_stageRoots[stage]);
                link(proxy, dbvt->m_stageRoots[btDbvtBroadphase::STAGECOUNT]);
                const btDbvtVolume box = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
                // Removing a leaf frees it, so the proxy must take the new leaf at once. The stage
                // has to change with it: Bullet reads the stage to tell which tree a leaf is in,
                // and RebuildStillTree skips proxies whose stage isn't STAGECOUNT.
                dbvt->m_sets[0].remove(proxy->leaf);
                proxy->leaf = dbvt->m_sets[1].insert(box, proxy);
                proxy->stage = btDbvtBroadphase::STAGECOUNT;
            }
            proxy = next;
        }
    }
    // Asks Bullet to recheck its existing pairs on its next pass, as the moved entries now have
    // plain boxes in place of the enlarged ones.
    dbvt->m_needcleanup = true;
    RebuildStillTree();
}

// Takes the large statics out, splits the rest top-down, then inserts the large ones again.
// Clearing the counter here also keeps TendBroadphase from repeating a rebuild that OnSceneOpened
// has just done.
void PhysicsWorld::RebuildStillTree() {
    auto* dbvt = static_cast<btDbvtBroadphase*>(m_broadphase.get());
    dbvt->m_fixedleft = 0;
    m_staticsSinceRebuild = 0;
    btDbvt& still = dbvt->m_sets[1];
    std::vector<btDbvtProxy*> large;
    for (btCollisionObject* o : m_largeStatics) {
        auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
        if (!proxy || proxy->stage != btDbvtBroadphase::STAGECOUNT) continue;  // not filed yet
        still.remove(proxy->leaf);
        large.push_back(proxy);
    }
    // Bullet's default leaves the last 128 entries of each branch to a bottom-up pass
    // that takes time cubic in their number (3 ms for the city); split all the way down.
    still.optimizeTopDown(16);
    for (btDbvtProxy* proxy : large) {
        // The old leaf went when the proxy was taken out, so the proxy must be given the new one
        // for later updates and removal to find it.
        proxy->leaf = still.insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
    }
}

void PhysicsWorld::ApplyGravityAndDamping(float dt) {
    // Physics::gravity is a plain variable that code may set at any time, so a change is found by
    // comparing it with the value last applied. Bodies are woken because a sleeping one would
    // ignore the new pull.
    if (Physics::gravity != m_gravity) {
        m_gravity = Physics::gravity;
        for (Rigidbody* b : m_bodies) {
            b->ApplyGravity(m_gravity);
            b->WakeUp();
        }
    }
    for (Rigidbody* b : m_bodies) {
        // The damping handed to Bullet depends on the step length, so it is worked out again when
        // that differs from the one the body holds.
        if (b->m_dampingDt != dt) b->ApplyDamping(dt);
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : m_bodies) b->WriteBack();
}

// ---------------------------------------------------------------------------
// Membership

void PhysicsWorld::AddCollider(Collider& c) {
    EnsureWorld();
    if (c.m_inWorld) return;
    c.RefreshShape();
    if (!c.m_shape) return;  // nothing to collide with yet (an empty mesh); ShapeChanged brings it in
    // Ids start at 1; RemoveCollider puts back 0 for a collider outside the world.
    c.m_id = ++m_nextId;
    // Moves made while the step count still equals this are treated as placing the collider, not
    // as motion; MoveStandalone makes the distinction.
    c.m_registeredAtStep = m_stepCount;
    c.m_movedByCode = false;
    const Transform* t = c.gameObject()->transform();
    c.m_worldIndex = static_cast<int>(m_colliders.size());
    c.m_inWorld = true;
    m_colliders.push_back(&c);
    // Added in the same breath as the m_colliders entry so both share one index. Taking the stamp
    // now means that just later changes count as moves.
    m_watched.push_back({t, t->changeStamp()});
    c.transform()->AddWatch();
    // Several colliders can share a transform, so the map holds the head of a chain running
    // through m_nextOnTransform. Adding A and then B leaves B at the head, pointing to A.
    Collider*& first = m_onTransform[t];
    c.m_nextOnTransform = first;
    first = &c;
    m_pendingColliders.push_back(&c);
    if (Rigidbody* body = BodyFor(c)) {
        body->Attach(c);
    } else {
        AddStandalone(c);
    }
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.m_inWorld) return;
    // Done first, while the collider still has its id and its place in the world.
    m_events.Forget(c);
    if (c.m_body) {
        c.m_body->Detach(c);
    } else if (c.m_group) {
        // The box has to be read before the collider leaves, since its pose in the group goes with
        // it. Bodies resting there are woken afterwards, or they would sleep on in mid-air.
        btVector3 lo, hi;
        const bool placed = GroupChildAabb(c, lo, hi);
        RemoveStandalone(c);
        if (placed) WakeBodiesIn(lo, hi);
    } else if (c.m_object && c.m_object->getBroadphaseHandle()) {
        btVector3 lo, hi;
        c.m_object->getCollisionShape()->getAabb(c.m_object->getWorldTransform(), lo, hi);
        RemoveStandalone(c);
        WakeBodiesIn(lo, hi);
    }
    const int index = c.m_worldIndex;
    if (index >= 0 && index < static_cast<int>(m_colliders.size()) && m_colliders[index] == &c) {
        // The last collider takes over the freed slot in both lists and learns its new index.
        // Removing A from A, B, C leaves C, B, with C now at 0. When the collider is itself last,
        // it is copied onto itself and popped.
        m_colliders[index] = m_colliders.back();
        m_colliders[index]->m_worldIndex = index;
        m_colliders.pop_back();
        m_watched[index] = m_watched.back();
        m_watched.pop_back();
        c.transform()->RemoveWatch();
        if (const auto it = m_onTransform.find(c.transform()); it != m_onTransform.end()) {
            // Walks the links rather than the colliders, so taking out the head and taking out a
            // later entry are the same operation. An emptied chain is erased, leaving no key for a
            // transform without colliders.
            Collider** link = &it->second;
            while (*link && *link != &c) link = &(*link)->m_nextOnTransform;
            if (*link) *link = c.m_nextOnTransform;
            if (!it->second) m_onTransform.erase(it);
        }
        c.m_nextOnTransform = nullptr;
    }
    DropPending(&c);
    c.m_inWorld = false;
    c.m_worldIndex = -1;
    c.m_id = 0;
}

// Also the way in for a collider that AddCollider turned away for lack of a shape: if it is active
// and enabled, it is tried again.
void PhysicsWorld::RebuildCollider(Collider& c) {
    if (!c.m_inWorld) {
        if (c.isActiveAndEnabled()) AddCollider(c);
        return;
    }
    // Out with the old shape, in with the new, keeping the collider's id (and so its pairs).
    if (c.m_body) {
        // The collider must leave before its shape is freed: Bullet keeps plain pointers to the
        // shape, and LeaveGroup finds the child by that same pointer.
        c.m_body->Detach(c);
    } else {
        RemoveStandalone(c);
    }
    c.m_shape.reset();
    c.RefreshShape();
    if (!c.m_shape) {
        RemoveCollider(c);  // nothing left to collide with
        return;
    }
    // The new entry is placed from the current transform, so the next sync must not take the same
    // change for a move.
    MarkSynced(c);
    if (Rigidbody* body = BodyFor(c)) {
        body->Attach(c);
    } else {
        AddStandalone(c);
    }
}

// Records the transform's present stamp as already handled; a collider outside the world has no
// entry and is passed over.
void PhysicsWorld::MarkSynced(const Collider& c) {
    if (c.m_worldIndex < 0) return;
    Watched& w = m_watched[c.m_worldIndex];
    w.stamp = w.transform->changeStamp();
}

// Files a collider that has no body, and files it again when its role changes. It first takes out
// any earlier entry, because Bullet fixes group and mask when an object is added.
void PhysicsWorld::AddStandalone(Collider& c) {
    const bool moving = c.IsController() || c.m_body || c.m_movedByCode;
    RemoveStandalone(c);
    // Merging is for solid colliders that stay put. Movers and triggers need an object of their
    // own, as flags and broadphase group apply to a whole object.
    if (!moving && !c.m_isTrigger && c.CanJoinBody()) {
        if (StaticGroup* group = GroupFor(c)) {
            JoinGroup(*group, c);
            return;
        }
    }
    if (!c.m_object) c.m_object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.m_object;
    o.setCollisionShape(c.m_shape.get());
    o.setUserPointer(&c);
    // Says what the user pointer refers to; BodyOfObject relies on it before casting.
    o.setUserIndex(kColliderObject);
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    int group = moving ? kKinematic : kStatic;
    if (c.m_isTrigger && !c.IsController()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        group = moving ? kMovingTrigger : kStaticTrigger;
    }
    o.setCollisionFlags(flags);
    const btTransform pose = c.ShapePoseFromTransform();
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    // Controllers stay awake so Bullet wakes what they touch, and triggers so Bullet's
    // narrowphase agrees to test them against resting things; static colliders we refresh by hand.
    const bool awake = c.IsController() || (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o.forceActivationState(awake ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    m_world->addCollisionObject(&o, group, MaskFor(group));
    if (!moving) FileStatic(o);
}

// A ground box 500 m wide goes on the large list and does not count towards a rebuild, while a 40
// m building does count. A group comes through here once for each member that joins, hence the
// check against listing it twice.
void PhysicsWorld::FileStatic(btCollisionObject& o) {
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 size = hi - lo;
    if (size[size.maxAxis()] > kLargeStaticSize) {
        if (std::find(m_largeStatics.begin(), m_largeStatics.end(), &o) == m_largeStatics.end())
            m_largeStatics.push_back(&o);
    } else {
        ++m_staticsSinceRebuild;
        m_lastStaticAddStep = m_stepCount;
    }
}

// Finds the merged object a static collider belongs in. The nearest enabled marker on its object
// or above decides; disabled markers are passed over. Without a positive cell size the key stays 0
// and everything under the marker shares one group.
PhysicsWorld::StaticGroup* PhysicsWorld::GroupFor(const Collider& c) {
    for (const GameObject* o = c.gameObject(); o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* marker = dynamic_cast<StaticColliderGroup*>(component.get());
            if (!marker || !marker->enabled()) continue;
            std::int64_t key = 0;
            if (marker->cellSize > 0.0f) {
                btVector3 lo, hi;
                c.m_shape->getAabb(c.ShapePoseFromTransform(), lo, hi);
                const btVector3 centre = (lo + hi) * 0.5f;
                // Cells lie on the ground plane and go by the centre of the collider's box. With
                // 50 m cells, a centre at x = -10, z = 120 falls in cell (-1, 2); floor keeps
                // negative positions out of cell 0. The mask stops a negative cz from spilling its
                // sign bits into the half that holds cx.
                const auto cx = static_cast<std::int64_t>(std::floor(centre.x() / marker->cellSize));
                const auto cz = static_cast<std::int64_t>(std::floor(centre.z() / marker->cellSize));
                key = (cx << 32) ^ (cz & 0xFFFFFFFF);
            }
            auto cell = std::find_if(marker->m_cells.begin(), marker->m_cells.end(),
                                     [key](const auto& entry) { return entry.first == key; });
            if (cell == marker->m_cells.end()) {
                auto group = std::make_unique<StaticGroup>();
                group->shape = std::make_unique<btCompoundShape>(true);
                group->object = std::make_unique<btCollisionObject>();
                group->object->setCollisionShape(group->shape.get());
                group->object->setUserPointer(group.get());
                group->object->setUserIndex(kStaticGroupObject);
                group->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
                group->owner = marker;
                // The marker gets a plain pointer and m_groups the ownership. The iterator is
                // taken again because growing the list may have invalidated it. The object is not
                // in the world yet: JoinGroup adds it once there is a child to give it a box.
                marker->m_cells.emplace_back(key, group.get());
                cell = marker->m_cells.end() - 1;
                m_groups.push_back(std::move(group));
            }
            return static_cast<StaticGroup*>(cell->second);
        }
    }
    return nullptr;
}

void PhysicsWorld::JoinGroup(StaticGroup& group, Collider& c) {
    // The group's object stays at the identity transform, so a child's pose within the compound is
    // simply its world pose.
    group.shape->addChildShape(c.ShapePoseFromTransform(), c.m_shape.get());
    group.members.push_back(&c);
    c.m_group = &group;
    btCollisionObject& o = *group.object;
    if (!o.getBroadphaseHandle()) {
        o.forceActivationState(ISLAND_SLEEPING);
        m_world->addCollisionObject(&o, kStatic, MaskFor(kStatic));
    } else {
        // Static boxes are not refreshed by the step, so the group's must be updated by hand
        // whenever its members change.
        m_world->updateSingleAabb(&o);
    }
    FileStatic(o);
}

// The last member to leave takes the group's object out of the world. The group itself is kept for
// later colliders in that cell as long as its marker still owns it; an orphaned one is freed.
void PhysicsWorld::LeaveGroup(Collider& c) {
    auto* group = static_cast<StaticGroup*>(c.m_group);
    c.m_group = nullptr;
    group->shape->removeChildShape(c.m_shape.get());
    std::erase(group->members, &c);
    btCollisionObject* o = group->object.get();
    if (!group->members.empty()) {
        m_world->updateSingleAabb(o);
        return;
    }
    std::erase(m_largeStatics, o);
    if (o->getBroadphaseHandle()) m_world->removeCollisionObject(o);
    if (!group->owner) {
        std::erase_if(m_groups, [group](const std::unique_ptr<StaticGroup>& g) { return g.get() == group; });
    }
}

// Members stay merged when their marker goes; their groups just lose their owner. Empty groups are
// freed now, the others by LeaveGroup when their last member leaves.
void PhysicsWorld::ForgetGroup(StaticColliderGroup& marker) {
    for (const auto& [key, merged] : marker.m_cells) {
        auto* group = static_cast<StaticGroup*>(merged);
        group->owner = nullptr;
        if (group->members.empty()) {
            std::erase_if(m_groups, [group](const std::unique_ptr<StaticGroup>& g) { return g.get() == group; });
        }
    }
    marker.m_cells.clear();
}

// Gives the box at the pose stored in the group, not at the transform's current one, so a caller
// handling a move can still learn where the collider was. Returns false, with lo and hi untouched,
// if it isn't in a group.
bool PhysicsWorld::GroupChildAabb(const Collider& c, btVector3& lo, btVector3& hi) {
    const auto* group = static_cast<const StaticGroup*>(c.m_group);
    if (!group) return false;
    const btCompoundShape& shape = *group->shape;
    for (int i = 0; i < shape.getNumChildShapes(); ++i) {
        if (shape.getChildShape(i) != c.m_shape.get()) continue;
        c.m_shape->getAabb(shape.getChildTransform(i), lo, hi);
        return true;
    }
    return false;
}

const btCollisionObject* PhysicsWorld::GroupObjectOf(const Collider& c) const {
    return c.m_group ? static_cast<const StaticGroup*>(c.m_group)->object.get() : nullptr;
}

int PhysicsWorld::collisionObjectCount() const { return m_world ? m_world->getNumCollisionObjects() : 0; }

// Takes the collider out of its group or the world, and does nothing if it is in neither. m_object
// itself is kept for reuse. It must also come off the large list, which RebuildStillTree walks.
void PhysicsWorld::RemoveStandalone(Collider& c) {
    if (c.m_group) {
        LeaveGroup(c);
        return;
    }
    if (!c.m_object || !c.m_object->getBroadphaseHandle()) return;
    std::erase(m_largeStatics, c.m_object.get());
    m_world->removeCollisionObject(c.m_object.get());
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    EnsureWorld();
    if (body.m_inWorld) return;
    // Set before the colliders are gathered below, because BodyFor passes over bodies that are not
    // in the world.
    body.m_inWorld = true;
    m_bodies.push_back(&body);
    m_pendingBodies.push_back(&body);
    body.m_syncedStamp = body.transform()->changeStamp();
    body.ApplyGravity(Physics::gravity);
    body.ApplyDamping(m_stepSeconds);
    body.TeleportToTransform();
    RefileBody(body);
    // Colliders below us that were static or belonged to a body further up now belong to us.
    for (Collider* c : body.gameObject()->GetComponentsInChildren<Collider>()) {
        // A collider with a nearer body between itself and this one keeps that body.
        if (!c->m_inWorld || c->m_body == &body || BodyFor(*c) != &body) continue;
        if (c->m_body) {
            c->m_body->Detach(*c);
        } else {
            RemoveStandalone(*c);
        }
        body.Attach(*c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (!body.m_inWorld) return;
    // Cleared first, so that BodyFor looks past this body when its colliders seek a new home.
    body.m_inWorld = false;
    // A separate list, so that detaching colliders cannot disturb the walk over them.
    std::vector<Collider*> riders = body.m_solids;
    for (const auto& f : body.m_followers) riders.push_back(f.collider);
    for (Collider* c : riders) {
        body.Detach(*c);
        if (!c->isActiveAndEnabled() || !c->gameObject()->activeInHierarchy()) {
            RemoveCollider(*c);  // leaving with us (its own OnDisable follows)
        } else if (Rigidbody* other = BodyFor(*c)) {
            other->Attach(*c);
        } else {
            AddStandalone(*c);
        }
    }
    if (body.m_body && body.m_body->getBroadphaseHandle()) m_world->removeRigidBody(body.m_body.get());
    SwapRemove(m_bodies, &body);
    DropPending(&body);
}

// Removes and adds the body again, since Bullet fixes group and mask on adding. A body without
// solid colliders gets an empty mask and pairs with nothing. Kinematic bodies are kept from
// sleeping; dynamic ones start awake with their sleep timer at zero.
void PhysicsWorld::RefileBody(Rigidbody& body) {
    btRigidBody* rb = body.m_body.get();
    if (!body.m_inWorld || !rb) return;
    if (rb->getBroadphaseHandle()) m_world->removeRigidBody(rb);
    const int group = body.m_isKinematic ? kKinematic : kDynamic;
    const int mask = body.m_solids.empty() ? 0 : MaskFor(group);
    m_world->addRigidBody(rb, group, mask);
    if (body.m_isKinematic) {
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0.0f);
    }
}

// The nearest body going up from the collider's own object wins. One that isn't in the world is
// skipped, so a body further up can take its place.
Rigidbody* PhysicsWorld::BodyFor(const Collider& c) const {
    if (!c.CanJoinBody()) return nullptr;
    for (const GameObject* o = c.gameObject(); o; o = o->parent()) {
        for (const auto& component : o->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(component.get());
            if (rb && rb->m_inWorld) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::DropPending(const void* item) {
    std::erase_if(m_pendingColliders, [item](const Collider* c) { return c == item; });
    std::erase_if(m_pendingBodies, [item](const Rigidbody* b) { return b == item; });
}

// ---------------------------------------------------------------------------
// Transforms

void PhysicsWorld::SyncTransforms() {
    if (!m_world) return;
    // Bodies go first, so that their colliders are then compared against a body already in its new
    // place.
    for (Rigidbody* b : m_bodies) {
        const std::uint64_t stamp = b->transform()->changeStamp();
        if (stamp == b->m_syncedStamp) continue;
        b->m_syncedStamp = stamp;
        b->TeleportToTransform();
    }
    // Only the colliders whose transforms changed, in the order of the world's list.
    Transform::TakeWatchedChanges(m_changed);
    m_toSync.clear();
    for (Transform* t : m_changed) {
        const auto it = m_onTransform.find(t);
        if (it == m_onTransform.end()) continue;
        for (Collider* c = it->second; c; c = c->m_nextOnTransform) m_toSync.push_back(c);
    }
    // Sorting by world index makes the order independent of how the changes were reported.
    std::sort(m_toSync.begin(), m_toSync.end(),
              [](const Collider* a, const Collider* b) { return a->m_worldIndex < b->m_worldIndex; });
    for (std::size_t i = 0; i < m_toSync.size(); ++i) {
        Collider* c = m_toSync[i];
        // An earlier sync may have taken it out of the world.
        if (!c->m_inWorld || c->m_worldIndex < 0) continue;
        // Looked up afresh each time, because a removal earlier in this loop may have moved the
        // collider to another slot. The stamp is compared again for a similar reason: the change
        // may already have been handled.
        Watched& w = m_watched[c->m_worldIndex];
        const std::uint64_t stamp = w.transform->changeStamp();
        if (stamp == w.stamp) continue;
        w.stamp = stamp;
        SyncCollider(*c);
    }
    // Everything added since the last sync has just been brought up to date, so FlushPlacements
    // has nothing left to do for it.
    m_pendingColliders.clear();
    m_pendingBodies.clear();
}

// A lighter SyncTransforms that looks just at what was added since the last sync, so new objects
// moved right after creation are found where they now stand.
void PhysicsWorld::FlushPlacements() {
    if (m_pendingColliders.empty() && m_pendingBodies.empty()) return;
    std::vector<Rigidbody*> bodies;
    // The lists are swapped out first, because syncing can add colliders and so grow the pending
    // list during the walk.
    bodies.swap(m_pendingBodies);
    std::vector<Collider*> colliders;
    colliders.swap(m_pendingColliders);
    for (Rigidbody* b : bodies) {
        const std::uint64_t stamp = b->transform()->changeStamp();
        if (!b->m_inWorld || stamp == b->m_syncedStamp) continue;
        b->m_syncedStamp = stamp;
        b->TeleportToTransform();
    }
    for (Collider* c : colliders) {
        if (!c->m_inWorld) continue;
        Watched& w = m_watched[c->m_worldIndex];
        const std::uint64_t stamp = w.transform->changeStamp();
        if (stamp == w.stamp) continue;
        w.stamp = stamp;
        SyncCollider(*c);
    }
}

void PhysicsWorld::SyncCollider(Collider& c) {
    const Vector3 scale = c.transform()->lossyScale();
    // Scale is built into the shape, so a new scale needs a new shape. The rebuild looks up the
    // body again as well, which covers a change of parent made at the same time.
    if (scale != c.m_shapeScale) {
        RebuildCollider(c);
        return;
    }
    Rigidbody* owner = BodyFor(c);
    if (owner != c.m_body) {
        // Re-parented under another body (or out from under one).
        if (c.m_body) {
            c.m_body->Detach(c);
        } else {
            RemoveStandalone(c);
        }
        if (owner) {
            owner->Attach(c);
        } else {
            AddStandalone(c);
        }
        return;
    }
    if (c.m_body) {
        c.m_body->ColliderMoved(c);
    } else {
        MoveStandalone(c);
    }
}

void PhysicsWorld::MoveStandalone(Collider& c) {
    if (c.m_group) {
        btVector3 lo, hi, lo1, hi1;
        GroupChildAabb(c, lo, hi);
        // A collider registered at step count 7 and moved while the count is still 7 is merely
        // being placed: AddStandalone merges it again, perhaps into another cell. Moved at 9, it
        // becomes kinematic and stays so until it is removed and added again.
        if (!c.IsController() && !c.m_movedByCode && c.m_registeredAtStep != m_stepCount) {
            // Moved after it took part in a step: it leaves its group as a kinematic mover.
            c.m_movedByCode = true;
        }
        AddStandalone(c);
        c.m_shape->getAabb(c.ShapePoseFromTransform(), lo1, hi1);
        // Joins the old and new boxes, so bodies that rested on the collider wake as well as those
        // it now touches. Moving from x 0..1 to 5..6 covers 0..6, including everything in between.
        lo.setMin(lo1);
        hi.setMax(hi1);
        WakeBodiesIn(lo, hi);
        return;
    }
    btCollisionObject* o = c.m_object.get();
    if (!o || !o->getBroadphaseHandle()) return;
    btVector3 lo, hi, lo1, hi1;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    const btTransform pose = c.ShapePoseFromTransform();
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    if (!c.IsController() && !c.m_movedByCode && c.m_registeredAtStep != m_stepCount) {
        // Moved after it took part in a step: from now on it is a kinematic mover.
        c.m_movedByCode = true;
        // Changing from static to kinematic means another broadphase group, so updating the box is
        // not enough.
        AddStandalone(c);
    } else {
        m_world->updateSingleAabb(o);
    }
    o->getCollisionShape()->getAabb(pose, lo1, hi1);
    lo.setMin(lo1);
    hi.setMax(hi1);
    WakeBodiesIn(lo, hi);
}

void PhysicsWorld::WakeBodiesIn(const btVector3& lo, const btVector3& hi) {
    if (!m_world) return;
    // The same test the broadphase's box query makes (against each body's entry in its
    // tree), over the few bodies instead of the tree of everything.
    const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    for (Rigidbody* b : m_bodies) {
        btRigidBody* rb = b->m_body.get();
        // Bodies that are static or kinematic are not put to rest by the simulation, so there is
        // nothing to wake.
        if (!rb || rb->isStaticOrKinematicObject()) continue;
        const auto* proxy = static_cast<const btDbvtProxy*>(rb->getBroadphaseHandle());
        if (proxy && proxy->leaf && Intersect(proxy->leaf->volume, box)) rb->activate(true);
    }
}

// ---------------------------------------------------------------------------
// Filtering

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    m_rules.SetLayersCollide(a, b, collide);
    if (!m_world) return;
    btOverlappingPairCache* cache = m_world->getPairCache();
    btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    // Drops each pair's cached contact data but leaves the pair listed, so contacts made under the
    // old rule do not linger. Bodies are woken after it, as sleeping ones would not be tested
    // again.
    for (int i = 0; i < pairs.size(); ++i) cache->cleanOverlappingPair(pairs[i], m_dispatcher.get());
    for (Rigidbody* body : m_bodies) body->WakeUp();
}

void PhysicsWorld::SetIgnore(Collider& a, Collider& b, bool ignore) {
    if (!CollisionRules::SetIgnore(a, b, ignore)) return;
    ForgetContacts(a);
    ForgetContacts(b);
}

// Clears the contacts of the Bullet object that carries this collider: its body, its group or its
// own. Other colliders sharing that object lose theirs too and get them back when the pairs are
// next tested.
void PhysicsWorld::ForgetContacts(const Collider& c) {
    if (!m_world || !c.m_inWorld) return;
    btCollisionObject* o = c.m_body    ? static_cast<btCollisionObject*>(c.m_body->m_body.get())
                           : c.m_group ? static_cast<StaticGroup*>(c.m_group)->object.get()
                                       : c.m_object.get();
    if (!o || !o->getBroadphaseHandle()) return;
    m_world->getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(), m_dispatcher.get());
    o->activate(true);
    if (c.m_body) c.m_body->WakeUp();
}

// The collider is read from the shape, not the object, because bodies and groups put many
// colliders in one compound. childIndex matters just for compounds, where an index out of range
// gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

// A merged static group belongs to no body and gives null, as does a standalone collider whose
// m_body is null.
Rigidbody* PhysicsWorld::BodyOfObject(const btCollisionObject* object) {
    if (object->getUserIndex() == kBodyObject) return static_cast<Rigidbody*>(object->getUserPointer());
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer())->m_body;
    return nullptr;
}

}  // namespace qv
