#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace qv {

class Collider;
class Rigidbody;

/// One wheel of a raycast vehicle: where its suspension is mounted and how it rides.
struct WheelSettings {
    /// Mount point of the suspension in the vehicle object's frame, metres.
    Vector3 connection{};
    float radius = 0.38f;
    /// Suspension length at rest (no load), metres.
    float suspensionRestLength = 0.35f;
    /// How far the suspension may travel either way from rest, metres.
    float maxSuspensionTravel = 0.25f;
    /// Spring rate per kilogram of vehicle mass (Bullet's scale: 20 soft, 50 sports car).
    float suspensionStiffness = 30.0f;
    /// Damping while the spring is compressed and while it relaxes (per kg, like the stiffness).
    float dampingCompression = 2.4f;
    float dampingRelaxation = 3.2f;
    /// Tyre grip: the most sideways and rolling impulse the wheel takes, as a share of its load.
    float frictionSlip = 2.5f;
    /// How much of the side force reaches the body as roll (0 none, 1 all).
    float rollInfluence = 0.1f;
    bool front = false;
};

/// A body that drives on wheels: each wheel casts a ray down from its mount point,
/// springs the chassis up from the ground it finds, and passes engine force, brake
/// and side grip to the body. On the same object as the chassis `Rigidbody` (its
/// collider on that object); steps with the physics world like every body, so a run
/// with the same fixed step and inputs drives the same; standing on all its wheels with
/// no engine force for two seconds it sleeps like any resting body and casts no rays
/// until something wakes it (engine force, a push, a teleport). Wheel rays skip the vehicle
/// itself and everything below it (a seated driver), triggers, and layers left out
/// of `wheelLayerMask`.
///
/// Steering is in degrees, positive to the right (+x); engine force in newtons along
/// the wheel's heading (negative backs up); brake in newton-seconds of stopping
/// impulse per second. Wheels are added before the vehicle first steps.
class RaycastVehicle : public Component {
public:
    RaycastVehicle();
    ~RaycastVehicle() override;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    /// Layers the wheel rays stand on.
    std::uint32_t wheelLayerMask = 0xFFFFFFFFu;

    /// Adds a wheel; returns its index.
    int AddWheel(const WheelSettings& settings);
    int wheelCount() const { return static_cast<int>(m_wheels.size()); }
    const WheelSettings& wheel(int index) const { return m_wheels[static_cast<std::size_t>(index)].settings; }

    void SetEngineForce(int wheel, float newtons);
    void SetBrake(int wheel, float force);
    void SetSteering(int wheel, float degrees);
    float steering(int wheel) const;
    float engineForce(int wheel) const;
    float brake(int wheel) const;
    /// Changes a wheel's grip while driving (the hand brake lets the rear slide).
    void SetFrictionSlip(int wheel, float slip);

    /// World pose of the wheel's centre as of the last step: position on the suspension,
    /// turned by its steering and its spin.
    Vector3 WheelPosition(int wheel) const;
    Quaternion WheelRotation(int wheel) const;
    /// The wheel touched the ground in the last step.
    bool IsGrounded(int wheel) const;
    int GroundedWheels() const;
    /// Spin rate of the wheel in revolutions per minute (positive rolling forward).
    float WheelRpm(int wheel) const;
    /// Speed along the vehicle's heading, metres per second (negative backing up).
    float ForwardSpeed() const;
    /// The chassis body (nullptr until the vehicle is enabled on an object with one).
    Rigidbody* body() const { return m_body; }

private:
    struct Wheel {
        WheelSettings settings;
        float engineForce = 0.0f;
        float brake = 0.0f;
        float steering = 0.0f;
        float spinDegrees = 0.0f;
    };
    class Raycaster;
    class Action;

    /// Puts the Bullet vehicle into the world once the chassis is there.
    bool Attach();
    void Detach();
    /// Wheel mounts follow the chassis centre of mass, which the game may shift.
    void RefreshMounts();
    void ApplyWheelInputs();
    bool HasInput() const;

    std::vector<Wheel> m_wheels;
    Rigidbody* m_body = nullptr;
    Collider* m_chassisCollider = nullptr;
    std::unique_ptr<btVehicleRaycaster> m_raycaster;
    std::unique_ptr<btRaycastVehicle> m_vehicle;
    bool m_inWorld = false;
    Vector3 m_mountedCentre{};
    float m_restTime = 0.0f;
};

}  // namespace qv
