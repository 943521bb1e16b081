/*
 * Computes exact ray hits, sphere sweeps, overlaps, closest points and volumes for single Bullet
 * spheres, capsules, boxes and triangle meshes. Ray and SphereSweep pick the maths by shape type,
 * take box and mesh queries into the shape's own space, and turn the result back into world space.
 * A sweep is treated as a ray against the shape grown by the sphere's radius, so both rest on the
 * same few ray tests. Directions must be unit length and maxT finite. A query that starts inside
 * or touching a solid reports no hit, and a miss leaves the caller's Hit as it was.
 */
#include "platform/physics/ShapeQueries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {
namespace {

// Marks "nothing found yet". Being above every finite maxT, it lets one test, best > maxT, cover
// both no hit and a hit too far away.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265358979f;

// A capsule as the points within `radius` of the line from p0 to p1, in world space.
struct Segment {
    btVector3 p0, p1;
    float radius;
};

// Bullet's half height leaves out the round caps, so p0 and p1 are the cap centres. With half
// height 1 and radius 0.5, upright at the origin, the core runs from y = -1 to y = 1 and the whole
// capsule is 3 tall. The basis column is a unit axis because poses carry no scale.
Segment CapsuleSegment(const btCapsuleShape& capsule, const btTransform& pose) {
    const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis());
    const float half = capsule.getHalfHeight();
    return {pose.getOrigin() - axis * half, pose.getOrigin() + axis * half, capsule.getRadius()};
}

// Point inside the box of half extents `half` (local), faces included.
bool InsideBox(const btVector3& p, const btVector3& half) {
    return std::fabs(p.x()) <= half.x() && std::fabs(p.y()) <= half.y() && std::fabs(p.z()) <= half.z();
}

// Gives the closest point of the solid box. A point already inside comes back unchanged, so its
// distance to the result is zero.
btVector3 ClampToBox(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

// Normal at a point on the surface of a capsule / sphere grown by `grow`: away
// from the nearest core point; `fallback` when the point sits on the core.
btVector3 AwayFrom(const btVector3& p, const btVector3& core, const btVector3& fallback) {
    btVector3 n = p - core;
    const float len = n.length();
    return len > 1e-9f ? n / len : fallback;
}

// Expects `p` in the triangle's plane and `n` as the unit normal that matches the winding; with
// the opposite normal the inside would be rejected.
bool InsideTriangle(const btVector3& p, const btVector3* tri, const btVector3& n) {
    constexpr float kEdgeSlack = -1e-6f;
    for (int i = 0; i < 3; ++i) {
        const btVector3& a = tri[i];
        const btVector3& b = tri[(i + 1) % 3];
        // The left side is the edge length times the distance inside that edge, so the slack lets
        // a point lie outside by a millionth of the edge length. Without it, rounding could let a
        // contact on a shared edge slip between two triangles.
        if ((b - a).cross(p - a).dot(n) < kEdgeSlack * (b - a).length2()) return false;
    }
    return true;
}

// Null for any other type. The type tag is what makes the downcast valid.
const btBvhTriangleMeshShape* AsMesh(const btCollisionShape& shape) {
    return shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE ? static_cast<const btBvhTriangleMeshShape*>(&shape)
                                                                 : nullptr;
}

// Closest front-face hit of a ray on a mesh, in mesh space.
struct MeshRay : btTriangleRaycastCallback {
    MeshRay(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int /*partId*/, int triangleIndex) override {
        bestFraction = fraction;
        bestNormal = normal.normalized();
        bestTriangle = triangleIndex;
        // Bullet takes the returned fraction as its new limit and calls back just for nearer hits,
        // which is why the fields above are overwritten without a comparison.
        return fraction;
    }
    float bestFraction = kInf;
    btVector3 bestNormal{0, 1, 0};
    // Stays -1 when nothing is hit, which is how Ray recognises a miss.
    int bestTriangle = -1;
};

// Closest front-face hit of a swept sphere on a mesh, in mesh space.
struct MeshSweep : btTriangleCallback {
    // Start of the sphere's centre and its unit direction. The pose is rigid, so a distance found
    // in mesh space is the same in world space.
    btVector3 o, d;
    float r = 0.0f;
    float maxT = 0.0f;
    ShapeQueries::Hit best;
    bool found = false;

    // Triangles arrive in tree order, not by distance, so the nearest contact is kept in `best`
    // across calls. For each triangle the face is tried first, then the edges.
    void processTriangle(btVector3* tri, int /*partId*/, int triangleIndex) override {
        btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
        const float len = n.length();
        // The length is twice the triangle's area. A sliver with none has no usable normal and
        // would divide by zero below.
        if (len < 1e-12f) return;
        n /= len;
        const float dn = n.dot(d);
        if (dn >= 0.0f) return;  // seen from behind or side-on
        const btVector3 nearest = ShapeQueries::ClosestOnTriangle(o, tri[0], tri[1], tri[2]);
        if ((o - nearest).length2() <= r * r) return;  // already touching: skipped, as for solids
        const float s0 = n.dot(o - tri[0]);
        if (s0 < 0.0f) return;  // behind the plane and moving further away

        float tBest = kInf;
        btVector3 pointBest, normalBest;
        // The sphere is still wholly in front of the plane, so it may land on the face. With s0 =
        // 3, r = 1 and dn = -0.5 it touches the plane after (3 - 1) / 0.5 = 4. If it already cuts
        // the plane, its first contact can only be an edge or corner.
        if (s0 >= r) {
            const float tp = (s0 - r) / -dn;
            const btVector3 contact = o + d * tp - n * r;
            if (tp <= maxT && InsideTriangle(contact, tri, n)) {
                tBest = tp;
                pointBest = contact;
                normalBest = n;
            }
        }
        // Needed only without a face contact: the edges lie in the plane, so a sphere landing on
        // the face cannot have met one earlier. The capsules' round ends cover the corners.
        if (tBest == kInf) {
            for (int i = 0; i < 3; ++i) {
                float te = 0.0f;
                const btVector3& a = tri[i];
                const btVector3& b = tri[(i + 1) % 3];
                if (!ShapeQueries::RayCapsule(o, d, a, b, r, maxT, te) || te >= tBest) continue;
                const btVector3 centre = o + d * te;
                tBest = te;
                pointBest = ShapeQueries::ClosestOnSegment(centre, a, b);
                // On an edge or corner the contact normal leans from `n` towards the sphere's
                // centre; the plain `n` is kept separately as faceNormal.
                normalBest = AwayFrom(centre, pointBest, n);
            }
        }
        // The first test also drops triangles with no contact, where tBest is still infinite. On
        // equal distances the triangle seen first stays.
        if (tBest > maxT || (found && tBest >= best.t)) return;
        found = true;
        best.t = tBest;
        best.point = pointBest;
        best.normal = normalBest;
        best.faceNormal = n;
        best.triangleIndex = triangleIndex;
    }
};

// Tests against the surface alone, from either side: a sphere enclosed by a closed mesh without
// reaching a triangle does not count as touching.
struct MeshOverlap : btTriangleCallback {
    btVector3 c;
    float r = 0.0f;
    bool touching = false;
    void processTriangle(btVector3* tri, int /*partId*/, int /*triangleIndex*/) override {
        // The callback cannot stop Bullet's walk, so once the answer is known the remaining
        // triangles return at once.
        if (touching) return;
        touching = (c - ShapeQueries::ClosestOnTriangle(c, tri[0], tri[1], tri[2])).length2() <= r * r;
    }
};

// Of the box faces a surface point lies on, the one that faces against `d` the most.
btVector3 TouchedFace(const btVector3& point, const btVector3& half, const btVector3& d) {
    btVector3 best(0, 0, 0);
    float bestFacing = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // The small tolerance accepts points that rounding left just under a face. On an edge two
        // faces qualify: for a unit half box, point (1, 1, 0) and d = (0.6, -0.8, 0), +x scores
        // 0.6 and +y scores -0.8, so +y wins.
        if (std::fabs(point[i]) < half[i] * (1.0f - 1e-5f)) continue;
        btVector3 n(0, 0, 0);
        n[i] = point[i] > 0.0f ? 1.0f : -1.0f;
        if (n.dot(d) < bestFacing) {
            bestFacing = n.dot(d);
            best = n;
        }
    }
    return best.length2() > 0.0f ? best : -d;
}

// Rigid inverse (poses never carry scale).
btTransform Inverse(const btTransform& pose) { return pose.inverse(); }

}  // namespace

// Solves |o + t*d - c| = r for the nearer root; the squared term has no factor because `d` is a
// unit vector. From (-5, 0, 0) along +x to a unit sphere at the origin: b = -5, cc = 24, disc = 1,
// so t = 5 - 1 = 4.
bool ShapeQueries::RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float maxT,
                             float& t) {
    const btVector3 oc = o - c;
    const float b = oc.dot(d);
    const float cc = oc.length2() - r * r;
    // Starting inside or on the surface is a miss. Past this point both roots share a sign, so a
    // negative t0 means the whole sphere lies behind.
    if (cc <= 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    const float t0 = -b - std::sqrt(disc);
    if (t0 < 0.0f || t0 > maxT) return false;
    t = t0;
    return true;
}

// Takes the nearest of the tube and the two end spheres. The start must be outside the capsule,
// which this method does not check as a whole.
bool ShapeQueries::RayCapsule(const btVector3& o, const btVector3& d, const btVector3& p0, const btVector3& p1, float r,
                              float maxT, float& t) {
    float best = kInf;
    const btVector3 ba = p1 - p0;
    const float baba = ba.length2();
    if (baba > 1e-12f) {
        // The tube around the core segment, cut to the segment's length.
        const btVector3 oa = o - p0;
        const float bard = ba.dot(d);
        const float baoa = ba.dot(oa);
        const float a = baba - bard * bard;
        // `a` is the squared core length times the squared sine of the angle between ray and core.
        // Near zero the ray runs along the tube and can enter it just through an end, which the
        // spheres below handle.
        if (a > 1e-9f * baba) {
            const float b = baba * d.dot(oa) - baoa * bard;
            const float c = baba * oa.length2() - baoa * baoa - r * r * baba;
            const float h = b * b - a * c;
            // `c` is positive when the start is outside the endless tube. A start inside that tube
            // but beyond the segment has to come in through an end sphere.
            if (h >= 0.0f && c > 0.0f) {
                const float tc = (-b - std::sqrt(h)) / a;
                // Position along the core, scaled by its length, so 0 to baba spans the segment.
                // On a core 2 long, a hit 1.5 from p0 gives y = 3 against baba = 4 and is
                // accepted.
                const float y = baoa + tc * bard;
                if (tc >= 0.0f && y >= 0.0f && y <= baba) best = tc;
            }
        }
    }
    float te = 0.0f;
    if (RaySphere(o, d, p0, r, maxT, te)) best = std::min(best, te);
    if (baba > 0.0f && RaySphere(o, d, p1, r, maxT, te)) best = std::min(best, te);
    // The tube hit was not limited to maxT above, so the limit is applied here.
    if (best > maxT) return false;
    t = best;
    return true;
}

bool ShapeQueries::SphereBox(const btVector3& o, const btVector3& d, const btVector3& half, float r, float maxT,
                             float& t) {
    // The box grown by the sphere: three slabs, each grown along one axis, and
    // twelve edge capsules (their ends are the rounded corners).
    float best = kInf;
    // Growing all three axes at once would leave square corners. With half extents 1 and r = 0.5,
    // the point (1.5, 1.5, 1.5) would count as contact although it is 0.87 from the box's corner.
    for (int i = 0; i < 3; ++i) {
        btVector3 grown = half;
        grown[i] += r;
        float ti = 0.0f;
        int axis = 0;
        if (!InsideBox(o, grown) && RayBox(o, d, grown, maxT, ti, axis)) best = std::min(best, ti);
    }
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        // `i` is the axis the edge runs along, and the two bits of `corner` choose the sides on
        // the other axes: corner 2 is the negative `j` and positive `k` side.
        for (int corner = 0; corner < 4; ++corner) {
            btVector3 a;
            a[j] = (corner & 1) ? half[j] : -half[j];
            a[k] = (corner & 2) ? half[k] : -half[k];
            a[i] = -half[i];
            btVector3 b = a;
            b[i] = half[i];
            float ti = 0.0f;
            if (RayCapsule(o, d, a, b, r, std::min(maxT, best), ti)) best = std::min(best, ti);
        }
    }
    if (best > maxT) return false;
    t = best;
    return true;
}

// Intersects the spans in which the ray is between each pair of faces: it enters at the latest
// entry and must do so before the earliest exit. With half extents 1, o = (-3, -2, 0) and d =
// (0.8, 0.6, 0), x is entered at 2.5 and y at 1.67, so t = 2.5 and axis = 0. A start inside gives
// a negative entry and so a miss.
bool ShapeQueries::RayBox(const btVector3& o, const btVector3& d, const btVector3& half, float maxT, float& t,
                          int& axis) {
    float tEnter = -kInf;
    float tExit = kInf;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray is either between them for its whole length or
        // never, and dividing by d[i] would be meaningless.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > half[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t1 = (-half[i] - o[i]) * inv;
        float t2 = (half[i] - o[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // `axis` is still -1 only when every component of `d` was near zero. Callers can therefore
    // index with it after a true result.
    if (axis < 0 || tEnter < 0.0f || tEnter > maxT) return false;
    t = tEnter;
    return true;
}

btVector3 ShapeQueries::ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const float len2 = ab.length2();
    // Both ends coincide; this avoids dividing zero by zero.
    if (len2 <= 0.0f) return a;
    // Fraction of the way from a to b, held to the segment. From 0 to 4 on x, a point at x = 5
    // gives 20 / 16 = 1.25, cut to 1, so b is returned.
    const float s = std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

btVector3 ShapeQueries::ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                          const btVector3& c) {
    // Voronoi regions of the vertices, then the edges, then the face.
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = ab.dot(ap), d2 = ac.dot(ap);
    // The point lies behind `a` along both edges, so no other part of the triangle is closer. The
    // later tests rely on these corner cases having returned first.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const btVector3 bp = p - b;
    const float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 - d3 is the squared length of ab, so the quotient is the fraction along that edge. With a
    // at the origin, b = (4, 0, 0), c = (0, 4, 0) and p = (1, -2, 0): d1 = 4, d3 = -12, giving
    // 0.25 and the point (1, 0, 0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The projection falls within the face. va, vb and vc are the weights of a, b and c before
    // scaling; dividing by their sum makes them add up to 1, so a's weight need not be written
    // out.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

bool ShapeQueries::Ray(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                       const btVector3& dir, float maxT, Hit& hit) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btVector3& c = pose.getOrigin();
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            float t = 0.0f;
            if (!RaySphere(origin, dir, c, r, maxT, t)) return false;
            hit.t = t;
            hit.point = origin + dir * t;
            hit.normal = AwayFrom(hit.point, c, -dir);
            hit.faceNormal = hit.normal;
            hit.triangleIndex = -1;
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const Segment s = CapsuleSegment(static_cast<const btCapsuleShape&>(shape), pose);
            // RayCapsule would not catch this: from inside the tube it could still report entering
            // one of the end spheres.
            if ((origin - ClosestOnSegment(origin, s.p0, s.p1)).length2() <= s.radius * s.radius) return false;
            float t = 0.0f;
            if (!RayCapsule(origin, dir, s.p0, s.p1, s.radius, maxT, t)) return false;
            hit.t = t;
            hit.point = origin + dir * t;
            hit.normal = AwayFrom(hit.point, ClosestOnSegment(hit.point, s.p0, s.p1), -dir);
            hit.faceNormal = hit.normal;
            hit.triangleIndex = -1;
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet stores a box shrunk by its collision margin; this getter gives the full size.
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            const btTransform inv = Inverse(pose);
            const btVector3 o = inv * origin;
            // Directions are turned but not shifted, so the pose's origin must stay out of this
            // one.
            const btVector3 d = inv.getBasis() * dir;
            if (InsideBox(o, half)) return false;
            float t = 0.0f;
            int axis = 0;
            if (!RayBox(o, d, half, maxT, t, axis)) return false;
            btVector3 n(0, 0, 0);
            // The ray enters through the face that looks against its travel along this axis.
            n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
            hit.t = t;
            hit.point = origin + dir * t;
            hit.normal = pose.getBasis() * n;
            hit.faceNormal = hit.normal;
            hit.triangleIndex = -1;
            return true;
        }
        default: break;
    }
    if (const btBvhTriangleMeshShape* mesh = AsMesh(shape)) {
        const btTransform inv = Inverse(pose);
        const btVector3 from = inv * origin;
        const btVector3 to = inv * (origin + dir * maxT);
        MeshRay cb(from, to);
        // performRaycast only walks the tree; it changes nothing in the shape.
        const_cast<btBvhTriangleMeshShape*>(mesh)->performRaycast(&cb, from, to);
        if (cb.bestTriangle < 0) return false;
        // Bullet reports a fraction of the segment from `from` to `to`: 0.25 with maxT = 20 is a
        // distance of 5.
        hit.t = cb.bestFraction * maxT;
        hit.point = origin + dir * hit.t;
        hit.normal = pose.getBasis() * cb.bestNormal;
        hit.faceNormal = hit.normal;
        hit.triangleIndex = cb.bestTriangle;
        return true;
    }
    // Other shape types, compounds among them, count as a miss.
    return false;
}

// hit.t is how far the sphere's centre travels, while hit.point lies on the original, ungrown
// shape.
bool ShapeQueries::SphereSweep(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
                               float radius, const btVector3& dir, float maxT, Hit& hit) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btVector3& c = pose.getOrigin();
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            float t = 0.0f;
            if (!RaySphere(origin, dir, c, r + radius, maxT, t)) return false;
            const btVector3 centre = origin + dir * t;
            hit.t = t;
            hit.normal = AwayFrom(centre, c, -dir);
            // Steps from the centre by the shape's own radius, not the grown one. A sphere of
            // radius 0.5 coming from (-5, 0, 0) at a unit sphere stops with its centre at x = -1.5
            // and touches at x = -1.
            hit.point = c + hit.normal * r;
            hit.faceNormal = hit.normal;
            hit.triangleIndex = -1;
            return true;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const Segment s = CapsuleSegment(static_cast<const btCapsuleShape&>(shape), pose);
            const float grown = s.radius + radius;
            if ((origin - ClosestOnSegment(origin, s.p0, s.p1)).length2() <= grown * grown) return false;
            float t = 0.0f;
            if (!RayCapsule(origin, dir, s.p0, s.p1, grown, maxT, t)) return false;
            const btVector3 centre = origin + dir * t;
            const btVector3 core = ClosestOnSegment(centre, s.p0, s.p1);
            hit.t = t;
            hit.normal = AwayFrom(centre, core, -dir);
            hit.point = core + hit.normal * s.radius;
            hit.faceNormal = hit.normal;
            hit.triangleIndex = -1;
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            const btTransform inv = Inverse(pose);
            const btVector3 o = inv * origin;
            const btVector3 d = inv.getBasis() * dir;
            // Measures to the nearest box point, so the rounded edges and corners of the grown box
            // are respected. SphereBox relies on this check having passed.
            if ((o - ClampToBox(o, half)).length2() <= radius * radius) return false;
            float best = 0.0f;
            if (!SphereBox(o, d, half, radius, maxT, best)) return false;
            const btVector3 centre = o + d * best;
            const btVector3 contact = ClampToBox(centre, half);
            hit.t = best;
            hit.point = pose * contact;
            hit.normal = pose.getBasis() * AwayFrom(centre, contact, -d);
            // On an edge or corner this differs from hit.normal, which points from the contact to
            // the sphere's centre; here one real face of the box is chosen.
            hit.faceNormal = pose.getBasis() * TouchedFace(contact, half, d);
            hit.triangleIndex = -1;
            return true;
        }
        default: break;
    }
    if (const btBvhTriangleMeshShape* mesh = AsMesh(shape)) {
        const btTransform inv = Inverse(pose);
        MeshSweep cb;
        cb.o = inv * origin;
        cb.d = inv.getBasis() * dir;
        cb.r = radius;
        cb.maxT = maxT;
        // Bounds the centre's path, then pads it by the radius so that no triangle the sphere can
        // reach is left out. From the origin along +x with maxT = 10 and radius 1, the box runs
        // from (-1, -1, -1) to (11, 1, 1).
        btVector3 lo = cb.o, hi = cb.o;
        lo.setMin(cb.o + cb.d * maxT);
        hi.setMax(cb.o + cb.d * maxT);
        const btVector3 pad(radius, radius, radius);
        mesh->processAllTriangles(&cb, lo - pad, hi + pad);
        if (!cb.found) return false;
        hit.t = cb.best.t;
        hit.point = pose * cb.best.point;
        hit.normal = pose.getBasis() * cb.best.normal;
        hit.faceNormal = pose.getBasis() * cb.best.faceNormal;
        hit.triangleIndex = cb.best.triangleIndex;
        return true;
    }
    return false;
}

// Exact contact counts as overlap. Meshes take their own path because ClosestPoint knows no more
// of them than their bounding box.
bool ShapeQueries::SphereOverlap(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                                 float radius) {
    if (const btBvhTriangleMeshShape* mesh = AsMesh(shape)) {
        MeshOverlap cb;
        cb.c = Inverse(pose) * centre;
        cb.r = radius;
        const btVector3 pad(radius, radius, radius);
        mesh->processAllTriangles(&cb, cb.c - pad, cb.c + pad);
        return cb.touching;
    }
    // A centre inside the solid is its own closest point, so the distance is zero and the test
    // passes.
    return (ClosestPoint(shape, pose, centre) - centre).length2() <= radius * radius;
}

// A point inside the shape is returned as it is, not pushed out to the surface.
btVector3 ShapeQueries::ClosestPoint(const btCollisionShape& shape, const btTransform& pose, const btVector3& p) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            const btVector3 off = p - pose.getOrigin();
            const float len = off.length();
            // The comparison also guards the division: past it, `len` is greater than the radius
            // and cannot be zero.
            return len <= r ? p : pose.getOrigin() + off * (r / len);
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const Segment s = CapsuleSegment(static_cast<const btCapsuleShape&>(shape), pose);
            const btVector3 core = ClosestOnSegment(p, s.p0, s.p1);
            const btVector3 off = p - core;
            const float len = off.length();
            return len <= s.radius ? p : core + off * (s.radius / len);
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return pose * ClampToBox(Inverse(pose) * p, half);
        }
        // Meshes and other types are approximated by their world-aligned bounding box, so the
        // result may lie off the real surface, and a point in an empty corner of that box is
        // returned unchanged.
        default: {
            btVector3 lo, hi;
            shape.getAabb(pose, lo, hi);
            return {std::clamp(p.x(), lo.x(), hi.x()), std::clamp(p.y(), lo.y(), hi.y()),
                    std::clamp(p.z(), lo.z(), hi.z())};
        }
    }
}

float ShapeQueries::Volume(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const float r = c.getRadius();
            // A cylinder between the cap centres plus two half spheres. Radius 1 and half height 1
            // give pi * (2 + 4/3), about 10.47.
            return kPi * r * r * (2.0f * c.getHalfHeight() + 4.0f / 3.0f * r);
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // Each side is twice its half extent, hence the 8: half extents of 0.5 give a volume
            // of 1.
            return 8.0f * h.x() * h.y() * h.z();
        }
        // Meshes and other types have no volume here, so they add no weight to a sum weighted by
        // volume; a caller dividing by such a sum must allow for zero.
        default: return 0.0f;
    }
}

}  // namespace qv
