/*
 * Answers ray, sphere sweep and overlap queries on the Bullet world in two stages. The broadphase
 * first names the collision objects whose boxes the query meets; ForEachCollider then unpacks each
 * object into colliders with world poses, drops those the filter refuses, and hands the rest to
 * the exact tests in ShapeQueries. Ray and Sphere keep one best hit and shorten their reach as
 * they go, while RayAll and Overlap gather everything and sort at the end. These four start with
 * ReadyWorld, which flushes pending placements; WalkPath does not, so code that calls it directly
 * sees the broadphase as it stands.
 */
#include "platform/physics/PhysicsQueries.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeQueries.h"

namespace qv {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A query's line, checked and normalised. `reach` runs a hair past the end so a
// surface exactly at the end is found by the broadphase and the exact tests.
struct Line {
    btVector3 from;
    btVector3 dir;
    // Limit that reported distances are clamped to; the searches themselves run to `reach`.
    float length = 0.0f;
    float reach = 0.0f;
};

// Leaves `line` untouched when it refuses. An infinite maxDistance is accepted and cut to
// kMaxQueryDistance. Dividing by the length makes distances along the line metres whatever the
// caller passed: direction (0, 0, 5) becomes (0, 0, 1).
bool MakeLine(const Vector3& origin, const Vector3& direction, float maxDistance, Line& line) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) return false;
    const float len = direction.Magnitude();
    if (!(len > 1e-6f)) return false;
    line.from = ToBt(origin);
    line.dir = ToBt(direction / len);
    line.length = std::min(maxDistance, Physics::kMaxQueryDistance);
    // For a length of 10 the tolerance is 0.0001, so the search runs to 10.0001.
    line.reach = line.length + PhysicsQueries::Tolerance(line.length);
    return true;
}

// Adapts a lambda taking (object, reach) and returning the new reach.
template <typename Fn>
class LambdaPath : public PhysicsQueries::PathVisitor {
public:
    explicit LambdaPath(Fn& fn) : m_fn(fn) {}
    float Visit(btCollisionObject* object, float reach) override { return m_fn(object, reach); }

private:
    // Only a reference, so the lambda has to outlive this object; the queries keep both as locals
    // of one call.
    Fn& m_fn;
};

// Keeps a hit tied with the best one in play, so ties still go to the older collider.
float Beyond(float t) { return t + 1e-6f * std::max(1.0f, t); }

template <typename Visit>
class BoxVisitor : public btBroadphaseAabbCallback {
public:
    explicit BoxVisitor(Visit& visit) : m_visit(visit) {}
    bool process(const btBroadphaseProxy* proxy) override {
        m_visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    Visit& m_visit;
};

// The box a query can touch: `lo`..`hi`. Merged static groups hand over only the
// colliders whose boxes meet it.
struct Region {
    btVector3 lo;
    btVector3 hi;
};

// Both corners start at `from` and are stretched to the end point, so negative directions work
// too. From the origin along -x with reach 4 and pad 0.5, the box runs from (-4.5, -0.5, -0.5) to
// (0.5, 0.5, 0.5).
Region PathRegion(const btVector3& from, const btVector3& dir, float reach, const btVector3& pad) {
    const btVector3 to = from + dir * reach;
    Region r{from, from};
    r.lo.setMin(to);
    r.hi.setMax(to);
    r.lo -= pad;
    r.hi += pad;
    return r;
}

// Calls fn(collider, shape, worldPose) for every collider of a collision object the filter
// lets through (of a merged static group, those whose boxes meet `region`).
template <typename Fn>
void ForEachCollider(const btCollisionObject* o, const PhysicsQueries::Filter& filter, const Region& region, Fn&& fn) {
    // The region is in world space and the compound's tree is in the compound's own space. They
    // are compared without conversion, which relies on the group object sitting unrotated at the
    // origin.
    if (o->getUserIndex() == PhysicsWorld::kStaticGroupObject) {
        const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
        struct Leaves : btDbvt::ICollide {
            const btCompoundShape* compound;
            const btCollisionObject* object;
            const PhysicsQueries::Filter* filter;
            Fn* fn;
            void Process(const btDbvtNode* leaf) override {
                // Bullet stores the child's index in the leaf, which leads back to the child's
                // shape and transform. The shape's user pointer then names the collider; a child
                // without one is skipped.
                const int i = leaf->dataAsInt;
                const btCollisionShape* shape = compound->getChildShape(i);
                auto* c = static_cast<Collider*>(shape->getUserPointer());
                if (c && filter->Accepts(*c))
                    (*fn)(*c, *shape, object->getWorldTransform() * compound->getChildTransform(i));
            }
        } leaves;
        leaves.compound = compound;
        leaves.object = o;
        leaves.filter = &filter;
        leaves.fn = &fn;
        if (const btDbvt* tree = compound->getDynamicAabbTree()) {
            tree->collideTV(tree->m_root, btDbvtVolume::FromMM(region.lo, region.hi), leaves);
        }
        return;
    }
    // Children of a body are all offered, without a look at `region`, so the exact test alone
    // rules out the distant ones.
    if (o->getUserIndex() == PhysicsWorld::kBodyObject && o->getCollisionShape()->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* shape = compound->getChildShape(i);
            auto* c = static_cast<Collider*>(shape->getUserPointer());
            if (c && filter.Accepts(*c)) fn(*c, *shape, o->getWorldTransform() * compound->getChildTransform(i));
        }
    } else if (o->getUserIndex() == PhysicsWorld::kColliderObject || o->getUserIndex() == PhysicsWorld::kBodyObject) {
        // A plain collider, or a body whose only collider sits at its centre of mass.
        auto* c = static_cast<Collider*>(o->getCollisionShape()->getUserPointer());
        if (c && filter.Accepts(*c)) fn(*c, *o->getCollisionShape(), o->getWorldTransform());
    }
}

// Exact ties go to the lower serial, so the winner does not depend on the order the broadphase
// visits objects. With serials 7 and 4 both at distance 3, 4 wins whichever comes first.
bool Closer(float t, const Collider& c, float bestT, const Collider* best) {
    return t < bestT || (t == bestT && best && c.serial() < best->serial());
}

RaycastHit ToHit(const ShapeQueries::Hit& h, Collider& c, const Line& line) {
    RaycastHit hit;
    hit.point = FromBt(h.point);
    hit.normal = FromBt(h.normal);
    // The exact tests search slightly past the end, so a hit can lie beyond the limit: with length
    // 10, one found at 10.00005 is reported as 10.
    hit.distance = std::min(h.t, line.length);
    hit.collider = &c;
    hit.triangleIndex = h.triangleIndex;
    return hit;
}

// Does not create a world just to query it; with none, the callers report no hits. The flush has
// to come before the broadphase is read, or the query would run on old placements.
PhysicsWorld* ReadyWorld() {
    PhysicsWorld* world = PhysicsWorld::IfCreated();
    if (world) world->FlushPlacements();
    return world;
}

}  // namespace

bool PhysicsQueries::Filter::Accepts(const Collider& c) const {
    // Mask 5 (binary 101) accepts layer 2, since 5 >> 2 is 1, and refuses layer 1, since 5 >> 1 is
    // 2 and its lowest bit is 0.
    if (!((layerMask >> c.gameObject()->layer()) & 1u)) return false;
    if (c.isTrigger() && !hitTriggers) return false;
    // Without a mover, the layer matrix and ignored pairs play no part. With one, triggers are
    // refused even if hitTriggers is set, as are the mover itself and colliders parented under it,
    // so a sweep is not stopped by its own object.
    if (!mover) return true;
    if (&c == mover || c.isTrigger()) return false;
    if (c.transform()->IsChildOf(*mover->transform())) return false;
    const PhysicsWorld* world = PhysicsWorld::IfCreated();
    return !world || world->rules().ShouldCollide(*mover, c);
}

float PhysicsQueries::Tolerance(float maxDistance) { return 1e-5f * std::max(1.0f, maxDistance); }

// `dir` must have unit length, because `reach` serves both as metres and as the limit along the
// ray. `pad` is the half extent of what is swept, zero for a plain ray.
void PhysicsQueries::WalkPath(const btVector3& from, const btVector3& dir, float reach, const btVector3& pad,
                              PathVisitor& visitor) {
    PhysicsWorld* world = PhysicsWorld::IfCreated();
    if (!world) return;
    // Bullet's own walk of its trees is the fastest there is; it cannot be cut short,
    // but the visitor's shrinking reach still saves the exact tests further out.
    class Adapter : public btBroadphaseRayCallback {
    public:
        Adapter(const btVector3& d, float length, PathVisitor& v) : m_visitor(v), m_reach(length) {
            for (int i = 0; i < 3; ++i) {
                // Bullet's box test reads these fields from the callback, so they must be filled
                // before rayTest. A zero component gets a huge inverse instead of a division by
                // zero; -0.5 gives -2 with its sign set, which tells Bullet which side of the box
                // is entered first.
                m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
            }
            m_lambda_max = length;
        }
        bool process(const btBroadphaseProxy* proxy) override {
            // The minimum keeps the reach from growing again: a hit at the very end makes Beyond
            // return slightly more than the reach it was given.
            m_reach =
                std::min(m_reach, m_visitor.Visit(static_cast<btCollisionObject*>(proxy->m_clientObject), m_reach));
            return true;
        }

    private:
        PathVisitor& m_visitor;
        float m_reach;
    };
    Adapter adapter(dir, reach, visitor);
    world->broadphase().rayTest(from, from + dir * reach, adapter, -pad, pad);
}

bool PhysicsQueries::Ray(const Vector3& origin, const Vector3& direction, float maxDistance, const Filter& filter,
                         RaycastHit& hit) {
    Line line;
    PhysicsWorld* world = ReadyWorld();
    if (!world || !MakeLine(origin, direction, maxDistance, line)) return false;
    float bestT = kInf;
    Collider* best = nullptr;
    ShapeQueries::Hit bestHit;
    auto visit = [&](const btCollisionObject* o, float reach) {
        // Rebuilt for each object from the current reach, so once something is hit, later static
        // groups hand over fewer colliders.
        const Region region = PathRegion(line.from, line.dir, reach, btVector3(0, 0, 0));
        ForEachCollider(o, filter, region, [&](Collider& c, const btCollisionShape& shape, const btTransform& pose) {
            ShapeQueries::Hit h;
            if (!ShapeQueries::Ray(shape, pose, line.from, line.dir, reach, h) || !Closer(h.t, c, bestT, best)) {
                return;
            }
            bestT = h.t;
            best = &c;
            bestHit = h;
        });
        // A best hit at 10 leaves a reach of about 10.00001. Cutting at exactly 10 could let
        // rounding drop an equally distant older collider before Closer compares serials.
        return best ? Beyond(bestT) : reach;
    };
    LambdaPath<decltype(visit)> path(visit);
    WalkPath(line.from, line.dir, line.reach, btVector3(0, 0, 0), path);
    // On a miss `hit` keeps whatever the caller had in it.
    if (!best) return false;
    hit = ToHit(bestHit, *best, line);
    return true;
}

void PhysicsQueries::RayAll(const Vector3& origin, const Vector3& direction, float maxDistance, const Filter& filter,
                            std::vector<RaycastHit>& out) {
    out.clear();
    Line line;
    PhysicsWorld* world = ReadyWorld();
    if (!world || !MakeLine(origin, direction, maxDistance, line)) return;
    // One region for the whole walk, since the reach never shrinks here: a near hit must not hide
    // the ones behind it.
    const Region region = PathRegion(line.from, line.dir, line.reach, btVector3(0, 0, 0));
    auto visit = [&](const btCollisionObject* o, float reach) {
        ForEachCollider(o, filter, region, [&](Collider& c, const btCollisionShape& shape, const btTransform& pose) {
            ShapeQueries::Hit h;
            if (ShapeQueries::Ray(shape, pose, line.from, line.dir, line.reach, h)) out.push_back(ToHit(h, c, line));
        });
        return reach;
    };
    LambdaPath<decltype(visit)> path(visit);
    WalkPath(line.from, line.dir, line.reach, btVector3(0, 0, 0), path);
    // Compares clamped distances, so two hits just past the limit both count as lying on it and
    // are ordered by serial.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.collider->serial() < b.collider->serial());
    });
}

bool PhysicsQueries::Sphere(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                            const Filter& filter, RaycastHit& hit, Vector3* faceNormal) {
    if (!std::isfinite(radius) || radius < 0.0f) return false;
    // A sphere of no size is a ray, so the ray test answers and its surface normal doubles as the
    // face normal. `faceNormal` may be null and is written only on a hit.
    if (radius == 0.0f) {
        if (!Ray(origin, direction, maxDistance, filter, hit)) return false;
        if (faceNormal) *faceNormal = hit.normal;
        return true;
    }
    Line line;
    PhysicsWorld* world = ReadyWorld();
    if (!world || !MakeLine(origin, direction, maxDistance, line)) return false;
    float bestT = kInf;
    Collider* best = nullptr;
    ShapeQueries::Hit bestHit;
    auto visit = [&](const btCollisionObject* o, float reach) {
        // The line is the path of the centre, so the box grows by the radius to include surfaces
        // the sphere only grazes. The walk below needs the same padding, or the broadphase would
        // skip those objects first.
        const Region region = PathRegion(line.from, line.dir, reach, btVector3(radius, radius, radius));
        ForEachCollider(o, filter, region, [&](Collider& c, const btCollisionShape& shape, const btTransform& pose) {
            ShapeQueries::Hit h;
            if (!ShapeQueries::SphereSweep(shape, pose, line.from, radius, line.dir, reach, h) ||
                !Closer(h.t, c, bestT, best)) {
                return;
            }
            bestT = h.t;
            best = &c;
            bestHit = h;
        });
        return best ? Beyond(bestT) : reach;
    };
    LambdaPath<decltype(visit)> path(visit);
    WalkPath(line.from, line.dir, line.reach, btVector3(radius, radius, radius), path);
    if (!best) return false;
    hit = ToHit(bestHit, *best, line);
    if (faceNormal) *faceNormal = FromBt(bestHit.faceNormal);
    return true;
}

void PhysicsQueries::Overlap(const Vector3& centre, float radius, const Filter& filter, std::vector<Collider*>& out) {
    // Cleared before the checks, so a refused query returns an empty list, not the previous
    // results.
    out.clear();
    PhysicsWorld* world = ReadyWorld();
    if (!world || !Finite(centre) || !std::isfinite(radius) || radius < 0.0f) return;
    const btVector3 c = ToBt(centre);
    const btVector3 pad(radius, radius, radius);
    const Region region{c - pad, c + pad};
    auto visit = [&](const btCollisionObject* o) {
        ForEachCollider(o, filter, region,
                        [&](Collider& collider, const btCollisionShape& shape, const btTransform& pose) {
                            if (ShapeQueries::SphereOverlap(shape, pose, c, radius)) out.push_back(&collider);
                        });
    };
    BoxVisitor<decltype(visit)> visitor(visit);
    world->broadphase().aabbTest(c - pad, c + pad, visitor);
    // Sorting by serial gives creation order and puts repeats of a collider side by side, which
    // the std::unique call below needs to remove them.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace qv
