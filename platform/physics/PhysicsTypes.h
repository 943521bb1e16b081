#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,           ///< newtons, spread over the next physics step
    Acceleration,    ///< m/s², over the next step, whatever the mass
    Impulse,         ///< newton-seconds, applied at once
    VelocityChange,  ///< m/s added at once, whatever the mass
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< follow Physics::queriesHitTriggers
    Ignore,
    Collide,
};

/// Axes a Rigidbody may not move along or turn about (world axes).
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
/// True when any of `bits` is set in `value`.
constexpr bool HasAny(RigidbodyConstraints value, RigidbodyConstraints bits) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(bits)) != 0;
}

/// Which parts of a CharacterController touched something during a Move.
enum class CollisionFlags : std::uint32_t {
    None = 0,
    Sides = 1u << 0,
    Above = 1u << 1,
    Below = 1u << 2,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasAny(CollisionFlags value, CollisionFlags bits) {
    return (static_cast<std::uint32_t>(value) & static_cast<std::uint32_t>(bits)) != 0;
}

/// An axis-aligned box in world space.
struct Bounds {
    Vector3 center;
    /// Half the size on each axis.
    Vector3 extents;

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    /// Points on the faces count as inside.
    bool Contains(Vector3 p) const;
    /// Touching boxes count as intersecting.
    bool Intersects(const Bounds& other) const;
};

/// What a ray or sphere cast hit. The collider pointer is valid until that collider is destroyed.
struct RaycastHit {
    /// Where the ray or the cast sphere touched the surface.
    Vector3 point;
    /// Surface normal at the hit, facing the query.
    Vector3 normal;
    /// Distance travelled along the query direction (for sphere casts: by the sphere's centre).
    float distance = 0.0f;
    Collider* collider = nullptr;
    /// Index of the triangle hit on a mesh collider, else -1.
    int triangleIndex = -1;

    Rigidbody* rigidbody() const;
    GameObject* gameObject() const;
    /// The hit body's transform when the collider belongs to one, else the collider's.
    Transform* transform() const;
};

/// One point of contact, as seen from the object receiving the callback.
struct ContactPoint {
    Vector3 point;
    /// Points from the other collider towards this one.
    Vector3 normal;
    /// Negative when the shapes overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// Passed to OnCollisionEnter: everything here describes the other side.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The other collider's object.
    GameObject* gameObject = nullptr;
    /// The other body's transform when it has one, else the other collider's.
    Transform* transform = nullptr;
    /// The other side's velocity minus ours, just before the step in which they met.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

}  // namespace qv
