/*
 * Turns the settings of box, sphere, capsule and mesh colliders into Bullet collision shapes. Each
 * setter refuses bad input, stores the accepted value and calls ShapeChanged, so the stored fields
 * are fit for BuildShape to read without checking them again. BuildShape is const and makes a new
 * shape from those fields and the given scale, handing ownership to the caller. Meshes need more
 * care, because Bullet reads their triangles through pointers, so the shape carries its own scaled
 * copy.
 */
#include "platform/physics/Colliders.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

// Below this a shape would be too thin for the solver to keep anything out of it.
constexpr float kMinDimension = 1e-3f;
// Bullet rounds box corners by their margin; keep it small against the box.
constexpr float kBoxMargin = 0.04f;

bool Finite(float v) { return std::isfinite(v); }

// Drops the sign and lifts tiny values to the minimum, so a mirrored scale gives the same size: -2
// becomes 2, and 0 becomes 0.001.
float Positive(float v) { return std::max(std::fabs(v), kMinDimension); }

// Triangles kept with the shape that reads them: Bullet only points at its vertices.
struct MeshStorage {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    // Fills both buffers before taking their addresses, since growing a vector may move its data.
    // They must not be resized afterwards, and a copy of this struct would still point at the
    // source's buffers. The scale is baked into the vertices, so another scale needs a new shape.
    MeshStorage(const std::vector<Vector3>& source, const std::vector<int>& sourceIndices, const Vector3& scale)
        : indices(sourceIndices) {
        vertices.reserve(source.size() * 3);
        for (const Vector3& v : source) {
            vertices.push_back(v.x * scale.x);
            vertices.push_back(v.y * scale.y);
            vertices.push_back(v.z * scale.z);
        }
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(source.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        mesh.m_vertexStride = 3 * sizeof(btScalar);
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
};

// A base class rather than a member, because bases are built in order: the storage must exist
// before btBvhTriangleMeshShape reads it to build its tree. It is also destroyed after that shape.
struct MeshStorageHolder {
    explicit MeshStorageHolder(MeshStorage* s) : storage(s) {}
    std::unique_ptr<MeshStorage> storage;
};

class OwnedMeshShape : private MeshStorageHolder, public btBvhTriangleMeshShape {
public:
    OwnedMeshShape(const std::vector<Vector3>& vertices, const std::vector<int>& indices, const Vector3& scale)
        : MeshStorageHolder(new MeshStorage(vertices, indices, scale)), btBvhTriangleMeshShape(&storage->array, true) {}
};

}  // namespace

// Infinity is refused as well as NaN. The sign is dropped before the comparison, so setting the
// same size with a minus does not rebuild the shape.
void BoxCollider::SetSize(const Vector3& size) {
    if (!Finite(size.x) || !Finite(size.y) || !Finite(size.z)) {
        Log::Warning("box collider on '" + name() + "' was given a size that is not a number; kept the old one");
        return;
    }
    const Vector3 s = Vector3::Abs(size);
    if (s == m_size) return;
    m_size = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    // Bullet takes half extents, hence the 0.5: a size of 2 at scale 3 gives 3.
    const btVector3 half(Positive(m_size.x * scale.x * 0.5f), Positive(m_size.y * scale.y * 0.5f),
                         Positive(m_size.z * scale.z * 0.5f));
    auto box = std::make_unique<btBoxShape>(half);
    // The margin is at most a quarter of the smallest half extent: 0.5 keeps the full 0.04, while
    // 0.1 gets 0.025.
    box->setMargin(std::min(kBoxMargin, 0.25f * half[half.minAxis()]));
    return box;
}

void SphereCollider::SetRadius(float radius) {
    if (!Finite(radius)) {
        Log::Warning("sphere collider on '" + name() + "' was given a radius that is not a number; kept the old one");
        return;
    }
    radius = std::fabs(radius);
    if (radius == m_radius) return;
    m_radius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    // A Bullet sphere has a single radius, so an uneven scale cannot stretch it: radius 0.5 at
    // scale (1, 3, 2) gives 1.5.
    return std::make_unique<btSphereShape>(Positive(m_radius * std::max({scale.x, scale.y, scale.z})));
}

void CapsuleCollider::SetRadius(float radius) {
    if (!Finite(radius)) {
        Log::Warning("capsule collider on '" + name() + "' was given a radius that is not a number; kept the old one");
        return;
    }
    radius = std::fabs(radius);
    if (radius == m_radius) return;
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!Finite(height)) {
        Log::Warning("capsule collider on '" + name() + "' was given a height that is not a number; kept the old one");
        return;
    }
    height = std::fabs(height);
    if (height == m_height) return;
    m_height = height;
    ShapeChanged();
}

// Refuses instead of clamping. BuildShape uses the direction as an index into the scale, so it has
// to stay within 0 to 2.
void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Warning("capsule collider on '" + name() + "': direction " + std::to_string(direction) +
                     " is not an axis (0 = x, 1 = y, 2 = z); kept " + std::to_string(m_direction));
        return;
    }
    if (direction == m_direction) return;
    m_direction = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    const int a = m_direction;
    // The remainder picks the two axes across the capsule: for direction 1 these are 2 and 0.
    const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    const float r = Positive(m_radius * across);
    // Bullet wants the length between the cap centres, without the caps. Height 2 and radius 0.5
    // at scale 1 leave 1; height 0.8 would leave -0.2, so it becomes 0 and the capsule is a
    // sphere.
    const float straight = std::max(0.0f, m_height * scale[a] - 2.0f * r);
    switch (a) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, straight);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, straight);
        default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

void MeshCollider::OnEnable() {
    if (GetComponentInParent<Rigidbody>()) {
        Log::Warning("mesh collider on '" + name() + "' sits under a Rigidbody; meshes are static and it stays put");
    }
    Collider::OnEnable();
}

// Checks everything before moving anything, so a refusal leaves both old lists intact. Empty lists
// pass the checks and remove the mesh.
bool MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error("mesh collider on '" + name() + "': " + std::to_string(indices.size()) +
                   " indices is not a whole number of triangles; the mesh was not changed");
        return false;
    }
    for (const Vector3& v : vertices) {
        if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z)) {
            Log::Error("mesh collider on '" + name() + "' has a vertex that is not a number; the mesh was not changed");
            return false;
        }
    }
    // Bullet follows the indices without checking them against the vertex count, so a wrong one
    // must be stopped here. With 4 vertices, 0 to 3 are accepted.
    for (int i : indices) {
        if (i < 0 || i >= static_cast<int>(vertices.size())) {
            Log::Error("mesh collider on '" + name() + "': index " + std::to_string(i) + " is outside the " +
                       std::to_string(vertices.size()) + " vertices; the mesh was not changed");
            return false;
        }
    }
    m_vertices = std::move(vertices);
    m_indices = std::move(indices);
    ShapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    // Without triangles there is no shape, which is also the state before the first SetTriangles,
    // so callers must accept null.
    if (m_indices.empty()) return nullptr;
    return std::make_unique<OwnedMeshShape>(m_vertices, m_indices, scale);
}

}  // namespace qv
