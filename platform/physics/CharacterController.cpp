#include "platform/physics/CharacterController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeQueries.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr int kMaxSlides = 4;
// A hit whose normal faces the motion by less than this is a graze (touching, sliding along, leaving).
constexpr float kApproach = 1e-3f;
constexpr float kMinDimension = 1e-3f;
// How far back the end-sphere probes start when a deep start found only a side contact.
constexpr float kShallowLift = 0.01f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float FlatDistance(const Vector3& a, const Vector3& b) { return (a - b).XZ().Magnitude(); }

PhysicsQueries::Filter MoverFilter(const Collider& self) {
    PhysicsQueries::Filter f;
    f.hitTriggers = false;
    f.mover = &self;
    return f;
}

// Closest approaching hit of the mover's capsule swept along `motion`. Upright
// capsules and spheres (other characters, mostly) are solved exactly here; Bullet's
// convex cast does boxes, meshes and bodies made of several shapes.
class CapsuleSweep : public btCollisionWorld::ConvexResultCallback {
public:
    CapsuleSweep(const PhysicsQueries::Filter& filter, const btCollisionObject* self, const btConvexShape& shape,
                 float half, float radius, const btVector3& from, const btVector3& motion)
        : m_filter(filter),
          m_self(self),
          m_shape(shape),
          m_half(half),
          m_radius(radius),
          m_from(from),
          m_motion(motion),
          m_length(motion.length()),
          m_dir(motion / m_length) {}

    void Run();

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const Collider* c = m_merged ? m_merged : PhysicsWorld::ColliderOf(r.m_hitCollisionObject, index);
        if (!c || !m_filter.Accepts(*c)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Consider(r.m_hitFraction, n, r.m_hitPointLocal, c);
        return m_closestHitFraction;
    }

    /// Tests one object; returns how far along the sweep anything still matters.
    float Visit(btCollisionObject* o, float reach) {
        Test(o);
        return hit ? m_closestHitFraction * m_length + 1e-5f : reach;
    }

    bool hit = false;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    const Collider* collider = nullptr;

private:
    // The merged collider being tested, which Bullet's result cannot name.
    const Collider* m_merged = nullptr;
    void Test(btCollisionObject* o) {
        if (o == m_self || m_closestHitFraction <= 0.0f) return;
        const btCollisionShape* shape = o->getCollisionShape();
        const int kind = o->getUserIndex();
        if (kind == PhysicsWorld::kStaticGroupObject) {
            TestMerged(o, static_cast<const btCompoundShape&>(*shape));
            return;
        }
        if (kind == PhysicsWorld::kColliderObject || (kind == PhysicsWorld::kBodyObject && !shape->isCompound())) {
            const auto* c = static_cast<const Collider*>(shape->getUserPointer());
            if (!c || !m_filter.Accepts(*c) || Exact(*c, *shape, o->getWorldTransform())) return;
        } else if (kind != PhysicsWorld::kBodyObject) {
            return;
        }
        const btTransform from(btQuaternion::getIdentity(), m_from);
        const btTransform to(btQuaternion::getIdentity(), m_from + m_motion);
        btCollisionWorld::objectQuerySingle(&m_shape, from, to, o, shape, o->getWorldTransform(), *this, 0.0f);
    }

    // A merged static group: each collider whose box meets the sweep's, as if it stood alone.
    void TestMerged(btCollisionObject* o, const btCompoundShape& compound) {
        const btDbvt* tree = compound.getDynamicAabbTree();
        if (!tree) return;
        btVector3 lo, hi, lo1, hi1;
        m_shape.getAabb(btTransform(btQuaternion::getIdentity(), m_from), lo, hi);
        m_shape.getAabb(btTransform(btQuaternion::getIdentity(), m_from + m_motion), lo1, hi1);
        lo.setMin(lo1);
        hi.setMax(hi1);
        struct Leaves : btDbvt::ICollide {
            std::vector<int> children;
            void Process(const btDbvtNode* leaf) override { children.push_back(leaf->dataAsInt); }
        } leaves;
        tree->collideTV(tree->m_root, btDbvtVolume::FromMM(lo, hi), leaves);
        // In child order, as the merged colliders were added: the order hits are weighed in.
        std::sort(leaves.children.begin(), leaves.children.end());
        const btTransform from(btQuaternion::getIdentity(), m_from);
        const btTransform to(btQuaternion::getIdentity(), m_from + m_motion);
        for (int i : leaves.children) {
            if (m_closestHitFraction <= 0.0f) return;
            const btCollisionShape* child = compound.getChildShape(i);
            const auto* c = static_cast<const Collider*>(child->getUserPointer());
            const btTransform pose = o->getWorldTransform() * compound.getChildTransform(i);
            if (!c || !m_filter.Accepts(*c) || Exact(*c, *child, pose)) continue;
            m_merged = c;
            btCollisionWorld::objectQuerySingle(&m_shape, from, to, o, child, pose, *this, 0.0f);
            m_merged = nullptr;
        }
    }

    // Touching and sliding along (or leaving) is not a hit; only approaching is.
    void Consider(float fraction, const btVector3& n, const btVector3& p, const Collider* c) {
        if (n.dot(m_dir) > -kApproach || fraction >= m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        normal = n;
        point = p;
        collider = c;
        hit = true;
    }

    // Our capsule is upright. Against an upright capsule or a sphere the sweep is a
    // ray against a capsule whose core is stretched by our half length and whose
    // radius is the sum of the two; against a box turned only about the vertical, a
    // sphere of our radius against the box stretched up and down by our half length.
    bool Exact(const Collider& c, const btCollisionShape& shape, const btTransform& pose) {
        if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
            return ExactBox(c, static_cast<const btBoxShape&>(shape), pose);
        btVector3 low = pose.getOrigin(), high = pose.getOrigin();
        float radius = 0.0f;
        if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            radius = static_cast<const btSphereShape&>(shape).getRadius();
        } else if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis());
            if (std::fabs(axis.y()) < 0.9999f) return false;
            low.setY(low.y() - capsule.getHalfHeight());
            high.setY(high.y() + capsule.getHalfHeight());
            radius = capsule.getRadius();
        } else {
            return false;
        }
        const btVector3 lo = low - btVector3(0, m_half, 0);
        const btVector3 hi = high + btVector3(0, m_half, 0);
        const float reach = m_radius + radius;
        btVector3 centre = m_from;
        float t = 0.0f;
        const btVector3 nearest = ShapeQueries::ClosestOnSegment(m_from, lo, hi);
        if ((m_from - nearest).length2() > reach * reach) {
            if (!ShapeQueries::RayCapsule(m_from, m_dir, lo, hi, reach, m_length, t)) return true;
            centre = m_from + m_dir * t;
        }
        const btVector3 core = ShapeQueries::ClosestOnSegment(centre, lo, hi);
        btVector3 n = centre - core;
        const float len = n.length();
        n = len > 1e-9f ? n / len : -m_dir;
        const float y =
            std::clamp(centre.y(), std::max(low.y(), centre.y() - m_half), std::min(high.y(), centre.y() + m_half));
        const btVector3 contact(core.x() + n.x() * radius, y + n.y() * radius, core.z() + n.z() * radius);
        Consider(t / m_length, n, contact, &c);
        return true;
    }

    bool ExactBox(const Collider& c, const btBoxShape& box, const btTransform& pose) {
        const btMatrix3x3& basis = pose.getBasis();
        if (std::fabs(basis[1][1]) < 0.9999f) return false;  // tilted: Bullet's cast
        const btVector3 real = box.getHalfExtentsWithMargin();
        const btVector3 half(real.x(), real.y() + m_half, real.z());
        const btTransform inv = pose.inverse();
        const btVector3 o = inv * m_from;
        const btVector3 d = inv.getBasis() * m_dir;
        auto clamp = [](const btVector3& p, const btVector3& h) {
            return btVector3(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                             std::clamp(p.z(), -h.z(), h.z()));
        };
        btVector3 centre = o;
        float t = 0.0f;
        if ((o - clamp(o, half)).length2() > m_radius * m_radius) {
            if (!ShapeQueries::SphereBox(o, d, half, m_radius, m_length, t)) return true;
            centre = o + d * t;
        }
        const btVector3 onGrown = clamp(centre, half);
        btVector3 n = centre - onGrown;
        const float len = n.length();
        if (len > 1e-9f) {
            n /= len;
        } else {
            // Sunk into it: the way out is through the nearest face.
            int axis = 0;
            for (int i = 1; i < 3; ++i) {
                if (half[i] - std::fabs(centre[i]) < half[axis] - std::fabs(centre[axis])) axis = i;
            }
            n.setValue(0, 0, 0);
            n[axis] = centre[axis] >= 0.0f ? 1.0f : -1.0f;
        }
        // Where it touches the real box: on a side, as high up our core as the box reaches.
        const btVector3 contact(onGrown.x(), std::clamp(onGrown.y(), -real.y(), real.y()), onGrown.z());
        Consider(t / m_length, basis * n, pose * contact, &c);
        return true;
    }

    const PhysicsQueries::Filter& m_filter;
    const btCollisionObject* m_self;
    const btConvexShape& m_shape;
    float m_half, m_radius;
    btVector3 m_from, m_motion;
    float m_length;
    btVector3 m_dir;
};

class SweepPath : public PhysicsQueries::PathVisitor {
public:
    explicit SweepPath(CapsuleSweep& sweep) : m_sweep(sweep) {}
    float Visit(btCollisionObject* object, float reach) override { return m_sweep.Visit(object, reach); }

private:
    CapsuleSweep& m_sweep;
};

void CapsuleSweep::Run() {
    SweepPath path(*this);
    PhysicsQueries::WalkPath(m_from, m_dir, m_length, btVector3(m_radius, m_half + m_radius, m_radius), path);
}

// Other characters and things that get pushed around are not steps to climb.
bool Climbable(const Collider* c) {
    if (!c || dynamic_cast<const CharacterController*>(c)) return false;
    const Rigidbody* body = c->attachedRigidbody();
    return !body || body->isKinematic();
}

}  // namespace

CharacterController::Capsule CharacterController::Dimensions() const {
    const Vector3 s = Vector3::Abs(transform()->lossyScale());
    const float r = std::max(m_radius * std::max(s.x, s.z), kMinDimension);
    const float h = std::max(m_height * s.y, 2.0f * r);
    return {r, 0.5f * h - r};
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(const Vector3& scale) const {
    const float r = std::max(m_radius * std::max(scale.x, scale.z), kMinDimension);
    const float h = std::max(m_height * scale.y, 2.0f * r);
    return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
}

void CharacterController::SetRadius(float radius) {
    if (!std::isfinite(radius)) {
        Log::Warning("character controller on '" + name() + "': radius is not a number; kept the old one");
        return;
    }
    m_radius = std::fabs(radius);
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    if (!std::isfinite(height)) {
        Log::Warning("character controller on '" + name() + "': height is not a number; kept the old one");
        return;
    }
    m_height = std::fabs(height);
    ShapeChanged();
}

void CharacterController::SetStepOffset(float stepOffset) {
    if (std::isfinite(stepOffset)) m_stepOffset = std::max(0.0f, stepOffset);
}

void CharacterController::SetSlopeLimit(float degrees) {
    if (std::isfinite(degrees)) m_slopeLimit = std::clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::SetSkinWidth(float skinWidth) {
    if (std::isfinite(skinWidth)) m_skinWidth = std::max(0.0f, skinWidth);
}

void CharacterController::SetMinMoveDistance(float distance) {
    if (std::isfinite(distance)) m_minMoveDistance = std::max(0.0f, distance);
}

CharacterController::SideResult CharacterController::Slide(const Capsule& cap, Vector3 centre, Vector3 motion) const {
    SideResult out{centre};
    const float cosLimit = std::cos(m_slopeLimit * kDegToRad);
    const PhysicsQueries::Filter filter = MoverFilter(*this);
    const auto& shape = static_cast<const btConvexShape&>(*m_shape);
    int stuck = 0;
    for (int i = 0; i < kMaxSlides; ++i) {
        if (motion.Magnitude() < 1e-5f) break;
        CapsuleSweep sweep(filter, m_object.get(), shape, cap.half, cap.radius, ToBt(out.centre), ToBt(motion));
        sweep.Run();
        if (!sweep.hit) {
            out.centre += motion;
            break;
        }
        const float fraction = sweep.m_closestHitFraction;
        // Wedged (a crowd, a corner): two sweeps in a row that got nowhere end it.
        stuck = fraction * motion.Magnitude() < 1e-4f ? stuck + 1 : 0;
        out.centre += motion * fraction;
        motion *= 1.0f - fraction;
        const Vector3 n = FromBt(sweep.normal);
        const float contactY = sweep.point.y();
        const float lowSphere = out.centre.y - cap.half;
        const float feet = lowSphere - cap.radius;
        Vector3 plane = n;
        if (contactY < lowSphere && n.y >= cosLimit) {
            out.flags |= CollisionFlags::Below;  // walkable ground ahead (a ramp): slide up it
        } else {
            out.flags |= contactY > out.centre.y + cap.half ? CollisionFlags::Above : CollisionFlags::Sides;
            if (contactY - feet <= m_stepOffset + 1e-4f && n.y < cosLimit && Climbable(sweep.collider)) {
                out.blockedLow = true;
            }
            // Walls and steep ground stop us like a vertical wall: no climbing them by sliding.
            const Vector3 flat(n.x, 0.0f, n.z);
            if (flat.SqrMagnitude() > 1e-6f) plane = flat.Normalized();
        }
        motion -= plane * Vector3::Dot(motion, plane);
        if (stuck >= 2) break;
    }
    return out;
}

bool CharacterController::Probe(const Capsule& cap, const Vector3& sphere, const Vector3& dir, float reach,
                                float& travel, RaycastHit& hit, Vector3& face) const {
    // Start a little back inside the capsule, so a surface we have sunk into (a lift
    // rising under us) is still found. A contact that is then not ahead of the end
    // sphere is only something touching our side: look again from nearly where we are.
    const float deep = std::max(kShallowLift, std::min(cap.radius, 2.0f * cap.half));
    for (const float lift : {deep, kShallowLift}) {
        if (!PhysicsQueries::Sphere(sphere - dir * lift, cap.radius, dir, reach + lift, MoverFilter(*this), hit,
                                    &face)) {
            return false;
        }
        travel = hit.distance - lift;
        if (Vector3::Dot(hit.point - sphere, dir) > -1e-4f || lift == kShallowLift) return true;
    }
    return false;
}

float CharacterController::Rise(const Capsule& cap, Vector3& centre, float distance, CollisionFlags& flags) const {
    if (distance <= 0.0f) return 0.0f;
    RaycastHit hit;
    Vector3 face;
    float travel = distance;
    if (Probe(cap, centre + Vector3::Up() * cap.half, Vector3::Up(), distance, travel, hit, face)) {
        travel = std::clamp(travel, 0.0f, distance);
        flags |= CollisionFlags::Above;
    }
    centre.y += travel;
    return travel;
}

bool CharacterController::Descend(const Capsule& cap, Vector3& centre, float distance, bool snap, CollisionFlags& flags,
                                  float* groundY) const {
    const float reach = distance + (snap ? m_skinWidth : 0.0f);
    RaycastHit hit;
    Vector3 face;
    float travel = 0.0f;  // negative when we had sunk into the ground: we come back up
    if (!Probe(cap, centre - Vector3::Up() * cap.half, Vector3::Down(), reach, travel, hit, face)) {
        centre.y -= distance;
        return false;
    }
    // Judged by the face touched, so the top edge of a step counts as the step's flat top.
    if (face.y >= std::cos(m_slopeLimit * kDegToRad)) {
        centre.y -= travel;
        flags |= CollisionFlags::Below;
        if (groundY) *groundY = hit.point.y;
        return true;
    }
    if (travel > distance) {  // steep ground only within the snap reach: leave it be
        centre.y -= distance;
        return false;
    }
    const float down = std::max(travel, 0.0f);
    centre.y -= down;
    flags |= CollisionFlags::Sides;
    const float left = distance - down;
    if (left > 1e-5f) {
        const SideResult slid = Slide(cap, centre, Vector3::ProjectOnPlane(Vector3::Down() * left, hit.normal));
        centre = slid.centre;
        flags |= slid.flags;
    }
    return false;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
    if (!inWorld() || !m_shape) {
        if (!m_warnedInactive) {
            Log::Warning("character controller on '" + name() + "' was asked to move while disabled; it stays put");
            m_warnedInactive = true;
        }
        return CollisionFlags::None;
    }
    m_warnedInactive = false;
    if (!Finite(motion)) {
        Log::Warning("character controller on '" + name() + "' was asked to move by a value that is not a number");
        return CollisionFlags::None;
    }
    const Vector3 startPosition = transform()->position();
    if (motion.Magnitude() < m_minMoveDistance) {
        m_velocity = Vector3::Zero();
        m_collisionFlags = CollisionFlags::None;
        return m_collisionFlags;
    }
    PhysicsWorld::Get().FlushPlacements();
    const Capsule cap = Dimensions();
    const Vector3 offset = transform()->TransformPoint(center()) - startPosition;
    const Vector3 start = startPosition + offset;
    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    const float vertical = motion.y;

    Vector3 centre = start;
    CollisionFlags flags = CollisionFlags::None;
    const SideResult side = Slide(cap, start, horizontal);
    bool stepped = false;
    if (side.blockedLow && m_isGrounded && m_stepOffset > 0.0f && vertical <= 0.0f) {
        Vector3 lifted = start;
        CollisionFlags liftedFlags = CollisionFlags::None;
        const float rise = Rise(cap, lifted, m_stepOffset, liftedFlags);
        const SideResult over = Slide(cap, lifted, horizontal);
        liftedFlags |= over.flags;
        Vector3 landed = over.centre;
        float groundY = 0.0f;
        const bool onGround = Descend(cap, landed, rise - vertical, true, liftedFlags, &groundY);
        // Kept only if it came down on something no higher than a step, and got further.
        const float feet = start.y - cap.half - cap.radius;
        if (onGround && groundY - feet <= m_stepOffset + 1e-4f &&
            FlatDistance(over.centre, start) > FlatDistance(side.centre, start) + 1e-4f) {
            centre = landed;
            flags = liftedFlags;
            stepped = true;
        }
    }
    if (!stepped) {
        centre = side.centre;
        flags = side.flags;
        if (vertical > 0.0f) Rise(cap, centre, vertical, flags);
        Descend(cap, centre, std::max(0.0f, -vertical), vertical <= 0.0f, flags);
    }

    const Vector3 endPosition = centre - offset;
    transform()->SetPosition(endPosition);
    const btTransform pose(btQuaternion::getIdentity(), ToBt(centre));
    m_object->setWorldTransform(pose);
    m_object->setInterpolationWorldTransform(pose);
    PhysicsWorld::Get().dynamics().updateSingleAabb(m_object.get());
    PhysicsWorld::Get().MarkSynced(*this);

    const float dt = Time::deltaTime();
    m_velocity = dt > 0.0f ? (endPosition - startPosition) / dt : Vector3::Zero();
    m_collisionFlags = flags;
    m_isGrounded = HasAny(flags, CollisionFlags::Below);
    return flags;
}

}  // namespace qv
