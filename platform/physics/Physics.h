#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

/// World-wide physics settings and queries.
///
/// Queries (Raycast, RaycastAll, SphereCast, OverlapSphere):
/// - take a layer mask (bit n = layer n) and a trigger policy; by default they
///   hit triggers (queriesHitTriggers);
/// - never report a collider that contains the ray's start point, or that the
///   cast sphere already overlaps at its start (touching counts as overlapping),
///   so a hit never has distance 0; triangle meshes are surfaces (front faces
///   only; see MeshCollider);
/// - count a hit at exactly the maximum distance; a negative distance, a zero
///   direction or a value that is not a number hits nothing;
/// - see bodies where the last physics step left them, colliders created since,
///   and character controllers where their last Move left them. Transforms
///   written by code reach the physics world at the next step, or at
///   SyncTransforms().
/// Several colliders come back in a stable order: by distance, then by
/// creation order.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    /// Rays longer than this are cut to it.
    static constexpr float kMaxQueryDistance = 1.0e5f;
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    /// m/s², applied to every body with useGravity from the next step on.
    static inline Vector3 gravity = kDefaultGravity;
    /// What QueryTriggerInteraction::UseGlobal means.
    static inline bool queriesHitTriggers = true;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kMaxQueryDistance, std::uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kMaxQueryDistance,
                        std::uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray (its nearest hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kMaxQueryDistance,
                                              std::uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A sphere of `radius` swept from `origin`; `hit.distance` is how far its centre travelled.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kMaxQueryDistance, std::uint32_t layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                                std::uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Stops (or restarts) contacts and trigger calls between two colliders until one is destroyed.
    /// Queries are not affected.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    /// Layer collision matrix (symmetric); layers are 0..31. Affects contacts and triggers, not queries.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    /// Pushes every transform written by code into the physics world now.
    static void SyncTransforms();
};

}  // namespace qv
