#pragma once
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace qv {

/// A box around `center`; `size` is the full edge length on each local axis.
class BoxCollider : public Collider {
public:
    const Vector3& size() const { return m_size; }
    /// Negative sizes count as positive; values that are not numbers are refused.
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    Vector3 m_size{1.0f, 1.0f, 1.0f};
};

/// A sphere around `center`, scaled by the object's largest scale axis.
class SphereCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    float m_radius = 0.5f;
};

/// A capsule around `center` along one local axis (`direction`: 0 = x, 1 = y, 2 = z).
/// `height` is the full length, ends included; below 2 * radius it is a sphere.
class CapsuleCollider : public Collider {
public:
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    int direction() const { return m_direction; }
    /// Anything but 0, 1 or 2 is refused with a warning.
    void SetDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

/// Static triangle geometry (city blocks, terrain). The mesh is a surface: rays
/// and casts hit the front of its triangles, the side (v1 - v0) x (v2 - v0)
/// points to. A mesh never becomes part of a Rigidbody; under one it stays static.
class MeshCollider : public Collider {
public:
    void OnEnable() override;

    /// Replaces the triangles (three indices each, into `vertices`, in the object's
    /// local space). A bad index or a vertex that is not a number refuses the whole
    /// mesh, with an error, and keeps the old one.
    bool SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }
    int triangleCount() const { return static_cast<int>(m_indices.size() / 3); }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    bool CanJoinBody() const override { return false; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace qv
