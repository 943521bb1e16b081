#pragma once
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace qv {

/// Exact ray, sphere-cast, overlap and closest-point tests against one Bullet
/// shape (sphere, box, capsule or triangle mesh) placed at a world pose.
///
/// Solid shapes: a query that starts inside or touching the shape (a ray
/// origin on or in it, a cast sphere overlapping it) does not report it, so a
/// hit never has distance 0. Triangle meshes are surfaces: rays and sphere
/// casts only hit the front of a triangle (the side (v1-v0)x(v2-v0) points
/// to), and a sphere cast skips the triangles its start sphere already touches.
class ShapeQueries {
public:
    struct Hit {
        /// Distance along the query direction.
        float t = 0.0f;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 1, 0};
        /// Normal of the face that was touched: for a box edge or corner, the
        /// neighbouring face that faces the query most; for a triangle, its plane.
        btVector3 faceNormal{0, 1, 0};
        int triangleIndex = -1;
    };

    /// Ray from `origin` along unit `dir`, hits up to `maxT` (inclusive).
    static bool Ray(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                    const btVector3& dir, float maxT, Hit& hit);
    /// A sphere of `radius` swept from `origin` along unit `dir` up to `maxT` (inclusive).
    static bool SphereSweep(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                            float radius, const btVector3& dir, float maxT, Hit& hit);
    /// True when the sphere touches or overlaps the shape (for meshes: any triangle).
    static bool SphereOverlap(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                              float radius);
    /// Nearest point of the solid shape to `p` (`p` itself when inside); meshes answer with their box.
    static btVector3 ClosestPoint(const btCollisionShape& shape, const btTransform& pose, const btVector3& p);
    /// Volume of the solid shape (0 for meshes).
    static float Volume(const btCollisionShape& shape);

    // Building blocks, exposed for the character mover and tests. All return the
    // entry distance of a ray that starts outside the solid.
    static bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float maxT, float& t);
    static bool RayCapsule(const btVector3& o, const btVector3& d, const btVector3& p0, const btVector3& p1, float r,
                           float maxT, float& t);
    static bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, float maxT, float& t, int& axis);
    /// A sphere swept against a box of half extents `half` at the origin (box space).
    static bool SphereBox(const btVector3& o, const btVector3& d, const btVector3& half, float r, float maxT, float& t);
    static btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b);
    static btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c);
};

}  // namespace qv
