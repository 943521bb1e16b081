#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

class GameObject;

enum class Space { World, Self };

/// Position, rotation and scale of a scene object, local to its parent, with
/// world-space views computed on demand. Euler angles are degrees, read back in
/// 0..360. The hierarchy itself (parent, ordered children) is kept by GameObject;
/// the transform forwards to it so code reads like `transform->GetChild(0)`.
class Transform {
public:
    explicit Transform(GameObject* owner) : m_gameObject(owner) {}
    ~Transform();

    GameObject* gameObject() const { return m_gameObject; }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }

    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& s);
    /// World scale, ignoring skew (product of the local scales up the chain).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    /// Turns the object so its forward points along `f` (up stays world up).
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotation only (no scale).
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return rotation().Inverse() * d; }
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up()) { LookAt(target.position(), worldUp); }

    Transform* parent() const;
    Transform* root() const;
    /// Keeps the world pose unless `worldPositionStays` is false.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    /// The i-th child in scene order, or nullptr when out of range.
    Transform* GetChild(int index) const;
    /// A descendant by name, or by a path of names joined with '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void DetachChildren();
    bool IsChildOf(const Transform& other) const;

    /// Bumped every time this transform's world pose changes (own write or an
    /// ancestor's). Physics compares it to know when code moved a body.
    std::uint64_t changeStamp() const { return m_changeStamp; }

    /// Marks the world pose stale for this transform and everything below it.
    void MarkChanged();

    /// While watched (watches count up and down), a change of the world pose lists the
    /// transform once in the changed list, so physics visits only what moved.
    void AddWatch();
    void RemoveWatch();
    /// Moves the watched transforms changed since the last call into `out` (emptied first).
    static void TakeWatchedChanges(std::vector<Transform*>& out);

private:
    void UpdateWorld() const;

    GameObject* m_gameObject;
    Vector3 m_localPosition{};
    Quaternion m_localRotation = Quaternion::Identity();
    Vector3 m_localScale = Vector3::One();

    mutable bool m_worldDirty = true;
    mutable Vector3 m_worldPosition{};
    mutable Quaternion m_worldRotation = Quaternion::Identity();
    mutable Matrix4x4 m_localToWorld = Matrix4x4::Identity();
    std::uint64_t m_changeStamp = 0;
    std::uint32_t m_watches = 0;
    bool m_inChangedList = false;
};

}  // namespace qv
