/*
 * Keeps a collider's Bullet shape in step with its settings and its object's scale, and enters it
 * into or takes it out of the physics world. The setters turn away bad values, store good ones and
 * end in ShapeChanged, which rebuilds an enabled collider and merely drops the shape of a disabled
 * one. Bounds and closest points are worked out from the transform's current pose.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeQueries.h"
#include "platform/services/Log.h"

namespace qv {
namespace {
std::uint64_t g_nextSerial = 0;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Pre-increment makes the first serial 1, and later colliders always get higher ones.
Collider::Collider() : m_serial(++g_nextSerial) {}

Collider::~Collider() {
    if (PhysicsWorld* world = PhysicsWorld::IfCreated()) {
        world->RemoveCollider(*this);
    }
    // Ignored pairs are stored on both sides, so each partner must forget this collider or keep a
    // dangling pointer.
    for (Collider* other : m_ignored) std::erase(other->m_ignored, this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::IfCreated()) world->RemoveCollider(*this);
}

void Collider::SetCenter(const Vector3& center) {
    if (!Finite(center)) {
        Log::Warning("collider on '" + name() + "' was given a centre that is not a number; kept the old one");
        return;
    }
    if (center == m_center) return;
    m_center = center;
    ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger && IsController()) {
        Log::Warning("a character controller on '" + name() + "' cannot be a trigger; it stays solid");
        return;
    }
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (!isActiveAndEnabled()) {
        m_shape.reset();  // rebuilt when the collider next enters the world
        return;
    }
    PhysicsWorld::Get().RebuildCollider(*this);
}

bool Collider::RefreshShape() {
    const Vector3 scale = transform()->lossyScale();
    // Signed scales are compared: going from (1, 1, 1) to (-1, 1, 1) rebuilds, though BuildShape
    // gets the same absolute values.
    if (m_shape && scale == m_shapeScale) return false;
    m_shapeScale = scale;
    m_shape = BuildShape(Vector3::Abs(scale));
    // CapsuleSweep reads this pointer to get from a Bullet shape back to its collider, and skips
    // shapes without one.
    if (m_shape) m_shape->setUserPointer(this);
    return true;
}

btTransform Collider::ShapePoseFromTransform() const {
    const Transform* t = transform();
    // Character controllers stay upright whatever their object's rotation.
    return ToBt(t->TransformPoint(m_center), IsController() ? Quaternion::Identity() : t->rotation());
}

Bounds Collider::bounds() const {
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* shape = m_shape.get();
    // A missing shape or one built for an older scale is replaced for this call only; m_shape
    // stays untouched.
    if (!shape || transform()->lossyScale() != m_shapeScale) {
        temporary = BuildShape(Vector3::Abs(transform()->lossyScale()));
        shape = temporary.get();
    }
    const Vector3 centre = transform()->TransformPoint(m_center);
    // With nothing to collide with, the box has zero size at the centre.
    if (!shape) return {centre, Vector3::Zero()};
    btVector3 lo, hi;
    shape->getAabb(ShapePoseFromTransform(), lo, hi);
    return Bounds::FromMinMax(FromBt(lo), FromBt(hi));
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* shape = m_shape.get();
    if (!shape || transform()->lossyScale() != m_shapeScale) {
        temporary = BuildShape(Vector3::Abs(transform()->lossyScale()));
        shape = temporary.get();
    }
    if (!shape) return transform()->TransformPoint(m_center);
    return FromBt(ShapeQueries::ClosestPoint(*shape, ShapePoseFromTransform(), ToBt(point)));
}

}  // namespace qv
