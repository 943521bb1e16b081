/*
 * Collects boxes and triangle lists into one indexed triangle list with an area id per triangle,
 * keeping the bounds of the vertices and a bit mask of the walkable areas used. AddBox and
 * AddTriangles check their input before changing anything, so a call that returns a problem leaves
 * the geometry as it was. Both add points through AddVertex, which maintains the bounds, while
 * Append merges a second collection and shifts its indices. Upright boxes are also recorded as
 * volumes with a bottom and a top.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <cmath>

#include "platform/navigation/NavMesh.h"

namespace qv {

namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The bounds matter beyond the message: callers go on to store the id in a byte and shift 1u by
// it, so kMaxAreas may not exceed 32.
std::string AreaProblem(int area) {
    if (area < 0 || area >= NavMesh::kMaxAreas) {
        return "area id " + std::to_string(area) + " is outside 0.." + std::to_string(NavMesh::kMaxAreas - 1);
    }
    return {};
}

// Face normal and the two in-plane axes, picked so Cross(v, u) == normal: the
// corners -u-v, -u+v, +u+v, +u-v then wind clockwise seen from outside.
struct BoxFace {
    Vector3 normal, u, v;
};
constexpr BoxFace kBoxFaces[6] = {
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
};

}  // namespace

// Returns the new vertex's index: 9 floats after the push mean index 2. It doesn't check the
// point, so callers must rule out NaN and infinity first, or the bounds are spoilt.
int NavMeshGeometry::AddVertex(const Vector3& v) {
    // Starts the bounds at the first point, so they don't take in the origin by accident.
    if (m_vertices.empty()) {
        m_min = m_max = v;
    } else {
        m_min = Vector3::Min(m_min, v);
        m_max = Vector3::Max(m_max, v);
    }
    m_vertices.push_back(v.x);
    m_vertices.push_back(v.y);
    m_vertices.push_back(v.z);
    return static_cast<int>(m_vertices.size() / 3 - 1);
}

std::string NavMeshGeometry::AddBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                    int area) {
    if (std::string problem = AreaProblem(area); !problem.empty()) return problem;
    if (!Finite(center) || !Finite(halfExtents)) return "box centre or size is not a number";
    if (halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f) return "box half extents are negative";
    const float rotationLength = std::sqrt(Quaternion::Dot(rotation, rotation));
    // Catches a zero quaternion, which has no direction to normalise. Other finite lengths are
    // accepted and scaled to 1 below.
    if (!std::isfinite(rotationLength) || rotationLength < 1e-6f) return "box rotation is not a rotation";
    const Quaternion r = rotation.Normalized();

    // Corners aren't shared between faces, so a box adds 24 vertices and 12 triangles. With half
    // extents (2, 1, 3), no rotation and centre 0, the top face runs (-2,1,-3), (-2,1,3), (2,1,3),
    // (2,1,-3).
    for (const BoxFace& face : kBoxFaces) {
        const Vector3 n = Vector3::Scale(face.normal, halfExtents);
        const Vector3 u = Vector3::Scale(face.u, halfExtents);
        const Vector3 v = Vector3::Scale(face.v, halfExtents);
        const int a = AddVertex(center + r * (n - u - v));
        const int b = AddVertex(center + r * (n - u + v));
        const int c = AddVertex(center + r * (n + u + v));
        const int d = AddVertex(center + r * (n + u - v));
        m_triangles.insert(m_triangles.end(), {a, b, c, a, c, d});
        // One entry for each of the face's two triangles, keeping m_areas in step with
        // m_triangles.
        m_areas.push_back(static_cast<std::uint8_t>(area));
        m_areas.push_back(static_cast<std::uint8_t>(area));
    }
    // Area 3 sets bit value 8. Unwalkable triangles are stored too, but leave no bit here.
    if (area != NavMesh::kNotWalkableArea) m_walkableAreas |= 1u << area;

    // Only a box that stands upright has a volume the builder can clear by height.
    const Vector3 up = r * Vector3::Up();
    // up.y is the cosine of the tilt, so this allows about 0.8 degrees. Turning about the vertical
    // axis doesn't change it, while an upside-down box gives -1 and gets triangles only.
    if (up.y > 0.9999f) {
        Volume volume;
        const Vector3 x = r * Vector3(halfExtents.x, 0.0f, 0.0f);
        const Vector3 z = r * Vector3(0.0f, 0.0f, halfExtents.z);
        // The corners go round the footprint in the order the top face uses. They lie at the
        // centre's height; the vertical range is in bottom and top.
        volume.corners[0] = center - x - z;
        volume.corners[1] = center - x + z;
        volume.corners[2] = center + x + z;
        volume.corners[3] = center + x - z;
        volume.bottom = center.y - halfExtents.y;
        volume.top = center.y + halfExtents.y;
        volume.walkable = area != NavMesh::kNotWalkableArea;
        m_volumes.push_back(volume);
    }
    return {};
}

std::string NavMeshGeometry::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                          int area) {
    if (std::string problem = AreaProblem(area); !problem.empty()) return problem;
    if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    for (const Vector3& v : vertices) {
        if (!Finite(v)) return "a vertex is not a number";
    }
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return "index " + std::to_string(index) + " is outside the " + std::to_string(vertices.size()) +
                   " vertices";
        }
    }
    // Returns before the vertices are added, so points without triangles don't widen the bounds.
    if (indices.empty()) return {};
    // Taken before the vertices go in. After one box it is 24, so index 2 of this list becomes 26.
    const int base = static_cast<int>(m_vertices.size() / 3);
    for (const Vector3& v : vertices) AddVertex(v);
    for (int index : indices) m_triangles.push_back(base + index);
    m_areas.insert(m_areas.end(), indices.size() / 3, static_cast<std::uint8_t>(area));
    if (area != NavMesh::kNotWalkableArea) m_walkableAreas |= 1u << area;
    return {};
}

void NavMeshGeometry::Append(const NavMeshGeometry& other) {
    if (other.m_vertices.empty() && other.m_volumes.empty()) return;
    // An empty side's bounds describe no point, so they are replaced or skipped rather than
    // merged.
    if (m_vertices.empty()) {
        m_min = other.m_min;
        m_max = other.m_max;
    } else if (!other.m_vertices.empty()) {
        m_min = Vector3::Min(m_min, other.m_min);
        m_max = Vector3::Max(m_max, other.m_max);
    }
    // Must be read before the insert below, or the copied indices would point past their vertices.
    // Volumes hold positions instead of indices and are copied unchanged.
    const int base = static_cast<int>(m_vertices.size() / 3);
    m_vertices.insert(m_vertices.end(), other.m_vertices.begin(), other.m_vertices.end());
    m_triangles.reserve(m_triangles.size() + other.m_triangles.size());
    for (int index : other.m_triangles) m_triangles.push_back(base + index);
    m_areas.insert(m_areas.end(), other.m_areas.begin(), other.m_areas.end());
    m_volumes.insert(m_volumes.end(), other.m_volumes.begin(), other.m_volumes.end());
    m_walkableAreas |= other.m_walkableAreas;
}

void NavMeshGeometry::Clear() { *this = NavMeshGeometry(); }

}  // namespace qv
