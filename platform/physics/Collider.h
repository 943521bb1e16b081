#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionObject;
class btCollisionShape;
class btTransform;

namespace qv {

class Rigidbody;

/// Base of the shapes an object collides with. A collider belongs to the
/// nearest active Rigidbody on its own object or above it (the body's
/// compound shape); with no body it is static, and if code moves its transform
/// after it has been through a physics step it is treated as a kinematic mover
/// (teleported). Triggers never push anything; they report overlaps.
///
/// A collider takes part in simulation, queries and callbacks while it is
/// enabled on an active object; disabling it (or its object) drops it from the
/// world without an exit callback. Its layer is its GameObject's layer.
class Collider : public Component {
public:
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    /// Centre of the shape in the object's local space (scaled with the object).
    const Vector3& center() const { return m_center; }
    void SetCenter(const Vector3& center);
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);

    /// The body this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const { return m_body; }
    /// World box around the shape at the transform's current pose.
    Bounds bounds() const;
    /// Nearest point of the shape to `point` (the point itself when inside; meshes answer with their bounds).
    Vector3 ClosestPoint(const Vector3& point) const;
    /// True while the collider is part of the physics world.
    bool inWorld() const { return m_inWorld; }
    /// Creation order of colliders; queries that return several colliders sort by it.
    std::uint64_t serial() const { return m_serial; }

protected:
    Collider();
    /// The shape for the object's current world scale; nullptr when there is nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;
    /// Subclasses call this after changing a dimension.
    void ShapeChanged();
    /// Meshes and character controllers never become part of a body.
    virtual bool CanJoinBody() const { return true; }
    /// Character controllers are kinematic movers and are never triggers.
    virtual bool IsController() const { return false; }

private:
    friend class PhysicsWorld;
    friend class PhysicsEvents;
    friend class Rigidbody;
    friend class CharacterController;
    friend class CollisionRules;

    /// Rebuilds the shape if the object's scale changed; true when it did.
    bool RefreshShape();
    /// World pose of the shape (transform pose with the centre offset), from the transform.
    btTransform ShapePoseFromTransform() const;

    Vector3 m_center{};
    bool m_isTrigger = false;

    std::uint64_t m_serial = 0;
    std::unique_ptr<btCollisionShape> m_shape;
    Vector3 m_shapeScale{1.0f, 1.0f, 1.0f};
    // Standalone (not part of a body's compound): our own collision object.
    std::unique_ptr<btCollisionObject> m_object;
    Rigidbody* m_body = nullptr;
    /// The merged static group this collider's shape is part of (PhysicsWorld::StaticGroup).
    void* m_group = nullptr;
    /// The next collider in the world on the same transform.
    Collider* m_nextOnTransform = nullptr;
    bool m_inWorld = false;
    bool m_movedByCode = false;
    std::uint32_t m_id = 0;
    int m_worldIndex = -1;
    std::uint64_t m_registeredAtStep = 0;
    /// Colliders this one never collides with (Physics::IgnoreCollision), both ways.
    std::vector<Collider*> m_ignored;
};

}  // namespace qv
