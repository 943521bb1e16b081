#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

class btCollisionObject;
class btVector3;

namespace qv {

/// Runs the scene queries behind Physics (and the character mover's own probes):
/// Bullet's broadphase finds the candidates, ShapeQueries tests them exactly.
class PhysicsQueries {
public:
    /// Which colliders a query may report.
    struct Filter {
        std::uint32_t layerMask = 0xFFFFFFFFu;
        bool hitTriggers = true;
        /// A mover probing for itself: skips it, everything on its object and below,
        /// triggers, and whatever the collision rules keep it from touching.
        const Collider* mover = nullptr;

        bool Accepts(const Collider& c) const;
    };

    /// Looks at the collision objects along a query's path.
    class PathVisitor {
    public:
        virtual ~PathVisitor() = default;
        /// Looks at one object; returns how far along the path anything is still of interest.
        virtual float Visit(btCollisionObject* object, float reach) = 0;
    };

    /// Distances beyond maxDistance by less than this still count (a hit "at" the end).
    static float Tolerance(float maxDistance);
    /// Walks the broadphase along a ray from `from` along unit `dir` (fattened by `pad` each
    /// side), nearest boxes first, never further than the reach the visitor last returned.
    static void WalkPath(const btVector3& from, const btVector3& dir, float reach, const btVector3& pad,
                         PathVisitor& visitor);

    static bool Ray(const Vector3& origin, const Vector3& direction, float maxDistance, const Filter& filter,
                    RaycastHit& hit);
    static void RayAll(const Vector3& origin, const Vector3& direction, float maxDistance, const Filter& filter,
                       std::vector<RaycastHit>& out);
    /// `faceNormal`, when given, receives the normal of the face touched (see ShapeQueries::Hit).
    static bool Sphere(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                       const Filter& filter, RaycastHit& hit, Vector3* faceNormal = nullptr);
    static void Overlap(const Vector3& centre, float radius, const Filter& filter, std::vector<Collider*>& out);
};

}  // namespace qv
