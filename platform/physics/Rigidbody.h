#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

class btCompoundShape;
class btRigidBody;
class btTransform;

namespace qv {

class Collider;

/// A simulated body. The solid colliders on its object and below it (down to
/// the next Rigidbody) form its shape; trigger colliders there ride along.
///
/// Poses: the body owns its transform while it simulates (written back after
/// each step). A transform written by code teleports the body, keeping its
/// velocity. MovePosition/MoveRotation take effect in the next step: a
/// kinematic body travels there (and pushes what it meets), a dynamic body is
/// teleported there.
///
/// Units: kilograms, metres, seconds; angular velocity in radians per second
/// about the axis it points along (turning the same way as Quaternion::AngleAxis).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    float mass() const { return m_mass; }
    /// Values at or below zero (or not finite) are refused with a warning.
    void SetMass(float mass);
    /// Per-second linear damping: each step velocity is scaled by max(0, 1 - drag * dt).
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    /// Like drag, for the angular velocity.
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    /// Kinematic bodies ignore forces and gravity and move only when told to.
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    /// Centre of mass in the object's frame (turned with it, not scaled): by default the
    /// volume-weighted centre of its solid colliders.
    Vector3 centerOfMass() const { return m_centerOfMass; }
    void SetCenterOfMass(const Vector3& localCentre);
    /// Back to the centre worked out from the colliders.
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    /// Pose of the body's object as the simulation has it.
    Vector3 position() const;
    Quaternion rotation() const;
    /// Teleports the body now; the transform follows after the next step.
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// A force applied at a world point (also turns the body).
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `centre`. Strength falls off linearly with the
    /// distance from the centre to the closest point of the body's colliders,
    /// reaching zero at `radius` (a radius of 0 means full strength everywhere).
    /// The push points from the centre, lowered by `upwardsModifier` metres, to the
    /// body's centre of mass; it does not turn the body.
    void AddExplosionForce(float explosionForce, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Puts the body to sleep now (velocities zeroed) until something wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

private:
    friend class PhysicsWorld;
    friend class PhysicsEvents;
    friend class Collider;
    friend class RaycastVehicle;

    struct Follower {
        Collider* collider;
        Vector3 localPosition;
        Quaternion localRotation;
    };

    void Attach(Collider& c);
    void Detach(Collider& c);
    /// Code moved one of our colliders relative to us: refresh its place.
    void ColliderMoved(Collider& c);
    void UpdateMassProperties();
    btTransform ObjectPose() const;
    btTransform BodyPoseFor(const btTransform& objectPose) const;
    btTransform LocalShapePose(const Collider& c) const;
    /// Moves the body to where its transform is now (teleport).
    void TeleportToTransform();
    void ApplyPendingMoves(float dt);
    /// Writes the simulated pose into the transform.
    void WriteBack();
    void PlaceFollowers();
    void ApplyGravity(const Vector3& gravity);
    void ApplyDamping(float dt);
    void ApplyFactors();
    void RecordStamps();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    Vector3 m_centerOfMass{};
    bool m_customCenterOfMass = false;

    std::unique_ptr<btCompoundShape> m_compound;
    std::unique_ptr<btRigidBody> m_body;
    std::vector<Collider*> m_solids;
    std::vector<Follower> m_followers;
    bool m_inWorld = false;
    bool m_hasMovePosition = false;
    bool m_hasMoveRotation = false;
    bool m_movedThisStep = false;
    bool m_wasActive = false;
    Vector3 m_movePosition{};
    Quaternion m_moveRotation{};
    Vector3 m_preStepVelocity{};
    float m_dampingDt = -1.0f;
    /// Share of the velocity kept each step for drags too strong for Bullet's own damping.
    float m_manualLinearKeep = 1.0f;
    float m_manualAngularKeep = 1.0f;
    /// Smallest (1 - d) that Bullet's float damping factor d still resolves well (float steps near 1 are 6e-8).
    static constexpr double kBulletDampingResolution = 1e-5;
    std::uint64_t m_syncedStamp = 0;
};

}  // namespace qv
