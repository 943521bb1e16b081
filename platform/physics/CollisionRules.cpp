/*
 * Decides at three stages of a Bullet step whether two objects may collide. PairFilter screens
 * pairs as the broadphase finds them, NearCallback screens whole objects before contacts are made,
 * and ChildShapesMayTouch screens the parts of compound shapes. The last two reach the layer masks
 * and ignore lists through g_rules, which Install sets.
 */
#include "platform/physics/CollisionRules.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace qv {
namespace {

// Bullet's near callback and compound hooks are plain functions with no context argument, so they
// find the rules here. While this is null they block nothing on account of layers or ignored
// pairs.
const CollisionRules* g_rules = nullptr;

// Layers and ignored pairs are left out on purpose of this stage: Bullet asks it when a pair is
// formed, while the later stages ask again on each step and so notice changes.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const Rigidbody* b0 = PhysicsWorld::BodyOfObject(static_cast<const btCollisionObject*>(p0->m_clientObject));
        // Without the null test, two objects that both lack a body would compare equal and never
        // collide.
        return !b0 || b0 != PhysicsWorld::BodyOfObject(static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// The dispatcher owns the algorithm's memory, so the destructor is run by hand before the block is
// handed back. The null lets Bullet create a new algorithm if the pair may touch again.
void FreeAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Trigger pairs are tested after the step, on the new poses (PhysicsEvents owns their algorithm).
    if (!o0->hasContactResponse() || !o1->hasContactResponse()) return;
    if (g_rules && !g_rules->ObjectsMayTouch(o0, o1)) {
        // Drop the cached contact too, or the solver would keep pushing on it.
        FreeAlgorithm(pair, dispatcher);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool ChildShapesMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    const auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    return !c0 || !c1 || !g_rules || g_rules->ShouldCollide(*c0, *c1);
}

}  // namespace

// The masks start as zeros, which would mean that no layers collide; Reset opens them all.
CollisionRules::CollisionRules() : m_pairFilter(std::make_unique<PairFilter>()) { Reset(); }

CollisionRules::~CollisionRules() {
    if (g_rules == this) g_rules = nullptr;
}

// LayersCollide reads only one of the two masks, so both must be written: for layers 3 and 5, bit
// 5 of mask 3 and bit 3 of mask 5.
void CollisionRules::SetLayersCollide(int a, int b, bool collide) {
    a = Clamp(a);
    b = Clamp(b);
    if (collide) {
        m_layerMasks[a] |= 1u << b;
        m_layerMasks[b] |= 1u << a;
    } else {
        m_layerMasks[a] &= ~(1u << b);
        m_layerMasks[b] &= ~(1u << a);
    }
}

bool CollisionRules::ShouldCollide(const Collider& a, const Collider& b) const {
    // Two colliders without a body both give null here, and must not count as sharing one.
    if (a.attachedRigidbody() && a.attachedRigidbody() == b.attachedRigidbody()) return false;
    if (!LayersCollide(a.gameObject()->layer(), b.gameObject()->layer())) return false;
    return !IsIgnoring(a, b);
}

bool CollisionRules::ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const {
    // A compound body is filtered child by child (ChildShapesMayTouch); anything else is one collider.
    auto single = [](const btCollisionObject* o) -> const Collider* {
        if (o->getUserIndex() == PhysicsWorld::kColliderObject)
            return static_cast<const Collider*>(o->getUserPointer());
        const btCollisionShape* shape = o->getCollisionShape();
        return shape->isCompound() ? nullptr : static_cast<const Collider*>(shape->getUserPointer());
    };
    const Collider* ca = single(a);
    const Collider* cb = single(b);
    return !ca || !cb || ShouldCollide(*ca, *cb);
}

// SetIgnore writes both lists, so either one gives the answer and the shorter is searched.
bool CollisionRules::IsIgnoring(const Collider& a, const Collider& b) {
    const bool searchA = a.m_ignored.size() <= b.m_ignored.size();
    const auto& list = searchA ? a.m_ignored : b.m_ignored;
    const Collider* other = searchA ? &b : &a;
    return std::find(list.begin(), list.end(), other) != list.end();
}

bool CollisionRules::SetIgnore(Collider& a, Collider& b, bool ignore) {
    // Stopping when the state already matches keeps each pair listed once.
    if (&a == &b || IsIgnoring(a, b) == ignore) return false;
    if (ignore) {
        a.m_ignored.push_back(&b);
        b.m_ignored.push_back(&a);
    } else {
        std::erase(a.m_ignored, &b);
        std::erase(b.m_ignored, &a);
    }
    return true;
}

// The pair cache keeps a bare pointer to the filter, so these rules must outlive its use.
// Installing other rules redirects the shared hooks to them.
void CollisionRules::Install(btCollisionDispatcher& dispatcher, btOverlappingPairCache& pairs) {
    g_rules = this;
    dispatcher.setNearCallback(NearCallback);
    pairs.setOverlapFilterCallback(m_pairFilter.get());
    gCompoundChildShapePairCallback = ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = ChildShapesMayTouch;
}

}  // namespace qv
