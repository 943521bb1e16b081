#include "platform/physics/RaycastVehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr float kRadToDeg = 57.2957795f;
constexpr float kDegToRad = 0.0174532925f;
/// Below this (m/s, rad/s) along the ground and in turn, a vehicle on its wheels is at rest.
constexpr float kRestSpeed = 0.05f;
/// Seconds at rest before it sleeps, as every other body.
constexpr float kRestSeconds = 2.0f;

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

// Wheel rays go through our own queries, so they skip the vehicle's own colliders
// (and a driver seated below it), triggers, and whatever the layer rules keep the
// chassis from touching, exactly as every other probe in the game does.
class RaycastVehicle::Raycaster final : public btVehicleRaycaster {
public:
    explicit Raycaster(RaycastVehicle& owner) : m_owner(owner) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const btVector3 delta = to - from;
        const float length = delta.length();
        if (!(length > 0.0f)) return nullptr;
        PhysicsQueries::Filter filter;
        filter.layerMask = m_owner.wheelLayerMask;
        filter.hitTriggers = false;
        filter.mover = m_owner.m_chassisCollider;
        RaycastHit hit;
        if (!PhysicsQueries::Ray(FromBt(from), FromBt(delta / length), length, filter, hit)) return nullptr;
        result.m_hitPointInWorld = ToBt(hit.point);
        result.m_hitNormalInWorld = ToBt(hit.normal);
        result.m_distFraction = hit.distance / length;
        return hit.collider;
    }

private:
    RaycastVehicle& m_owner;
};

// Bullet's vehicle, resting with its chassis: a parked car that has gone to sleep
// casts no rays, and a kinematic chassis (carried by code) is not driven.
class RaycastVehicle::Action final : public btRaycastVehicle {
public:
    Action(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* raycaster)
        : btRaycastVehicle(tuning, chassis, raycaster) {}

    void updateAction(btCollisionWorld* world, btScalar step) override {
        btRigidBody* chassis = getRigidBody();
        if (!chassis->isActive() || chassis->isStaticOrKinematicObject()) return;
        btRaycastVehicle::updateAction(world, step);
    }
};

RaycastVehicle::RaycastVehicle() = default;

RaycastVehicle::~RaycastVehicle() { Detach(); }

void RaycastVehicle::OnEnable() { Attach(); }

void RaycastVehicle::OnDisable() { Detach(); }

int RaycastVehicle::AddWheel(const WheelSettings& settings) {
    WheelSettings s = settings;
    if (!(s.radius > 0.0f) || !Finite(s.radius)) {
        Log::Warning("RaycastVehicle on '" + name() + "': a wheel radius must be above zero; used 0.35 m");
        s.radius = 0.35f;
    }
    s.suspensionRestLength = std::max(0.0f, s.suspensionRestLength);
    s.maxSuspensionTravel = std::max(0.01f, s.maxSuspensionTravel);
    m_wheels.push_back({s});
    if (m_vehicle) {
        Detach();
        Attach();
    }
    return wheelCount() - 1;
}

bool RaycastVehicle::Attach() {
    if (m_vehicle) return true;
    Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || !body->isActiveAndEnabled() || !body->m_inWorld) return false;
    m_body = body;
    m_chassisCollider = GetComponent<Collider>();
    btRigidBody* chassis = body->m_body.get();
    btDiscreteDynamicsWorld& world = PhysicsWorld::Get().dynamics();
    m_raycaster = std::make_unique<Raycaster>(*this);
    btRaycastVehicle::btVehicleTuning tuning;
    m_vehicle = std::make_unique<Action>(tuning, chassis, m_raycaster.get());
    m_vehicle->setCoordinateSystem(0, 1, 2);
    m_mountedCentre = body->centerOfMass();
    for (const Wheel& w : m_wheels) {
        const WheelSettings& s = w.settings;
        tuning.m_suspensionStiffness = s.suspensionStiffness;
        tuning.m_suspensionCompression = s.dampingCompression;
        tuning.m_suspensionDamping = s.dampingRelaxation;
        tuning.m_frictionSlip = s.frictionSlip;
        tuning.m_maxSuspensionTravelCm = s.maxSuspensionTravel * 100.0f;
        // Bullet scales the spring by the chassis mass before this cap: leave room for
        // hard landings of the heaviest vehicle.
        tuning.m_maxSuspensionForce = 1.0e7f;
        btWheelInfo& info = m_vehicle->addWheel(ToBt(s.connection - m_mountedCentre), btVector3(0, -1, 0),
                                                btVector3(-1, 0, 0), s.suspensionRestLength, s.radius, tuning, s.front);
        info.m_rollInfluence = s.rollInfluence;
    }
    for (int i = 0; i < wheelCount(); ++i) m_vehicle->updateWheelTransform(i, false);
    ApplyWheelInputs();
    world.addAction(m_vehicle.get());
    m_inWorld = true;
    return true;
}

void RaycastVehicle::Detach() {
    if (!m_vehicle) return;
    // Spin and suspension state live in Bullet's wheels; keep the spin for the visuals.
    for (int i = 0; i < wheelCount() && i < m_vehicle->getNumWheels(); ++i) {
        m_wheels[static_cast<std::size_t>(i)].spinDegrees = m_vehicle->getWheelInfo(i).m_rotation * kRadToDeg;
    }
    if (m_inWorld) {
        if (PhysicsWorld* world = PhysicsWorld::IfCreated()) world->dynamics().removeAction(m_vehicle.get());
    }
    m_inWorld = false;
    m_vehicle.reset();
    m_raycaster.reset();
    m_body = nullptr;
    m_chassisCollider = nullptr;
}

void RaycastVehicle::FixedUpdate() {
    if (!m_vehicle && !Attach()) return;
    if (!m_body->m_inWorld) {
        Detach();
        return;
    }
    RefreshMounts();
    ApplyWheelInputs();
    if (HasInput()) {
        m_body->WakeUp();
        m_restTime = 0.0f;
        return;
    }
    if (m_body->IsSleeping()) return;
    // A vehicle standing on its springs never looks still to Bullet: the suspension's push
    // comes after the step's gravity, so a step's worth of upward speed stays in the body.
    // Standing on all wheels with nothing else moving for a while, it goes to sleep.
    const Vector3 up = transform()->up();
    Vector3 v = m_body->velocity();
    v = v - up * Vector3::Dot(v, up);
    const bool resting = GroundedWheels() == wheelCount() && v.SqrMagnitude() < kRestSpeed * kRestSpeed &&
                         m_body->angularVelocity().SqrMagnitude() < kRestSpeed * kRestSpeed;
    m_restTime = resting ? m_restTime + Time::deltaTime() : 0.0f;
    if (m_restTime >= kRestSeconds) {
        m_body->Sleep();
        m_restTime = 0.0f;
    }
}

void RaycastVehicle::RefreshMounts() {
    const Vector3 centre = m_body->centerOfMass();
    if ((centre - m_mountedCentre).SqrMagnitude() < 1e-10f) return;
    m_mountedCentre = centre;
    for (int i = 0; i < wheelCount(); ++i) {
        m_vehicle->getWheelInfo(i).m_chassisConnectionPointCS = ToBt(wheel(i).connection - centre);
    }
    m_body->WakeUp();
}

void RaycastVehicle::ApplyWheelInputs() {
    if (!m_vehicle) return;
    const float dt = Time::fixedDeltaTime();
    for (int i = 0; i < wheelCount(); ++i) {
        const Wheel& w = m_wheels[static_cast<std::size_t>(i)];
        m_vehicle->applyEngineForce(w.engineForce, i);
        // Bullet takes the brake as the most stopping impulse per step.
        m_vehicle->setBrake(w.brake * dt, i);
        m_vehicle->setSteeringValue(w.steering * kDegToRad, i);
        m_vehicle->getWheelInfo(i).m_frictionSlip = w.settings.frictionSlip;
    }
}

bool RaycastVehicle::HasInput() const {
    return std::any_of(m_wheels.begin(), m_wheels.end(), [](const Wheel& w) { return w.engineForce != 0.0f; });
}

namespace {
bool ValidWheel(const RaycastVehicle& v, int wheel) { return wheel >= 0 && wheel < v.wheelCount(); }
}  // namespace

void RaycastVehicle::SetEngineForce(int wheel, float newtons) {
    if (!ValidWheel(*this, wheel) || !Finite(newtons)) return;
    m_wheels[static_cast<std::size_t>(wheel)].engineForce = newtons;
}

void RaycastVehicle::SetBrake(int wheel, float force) {
    if (!ValidWheel(*this, wheel) || !Finite(force)) return;
    m_wheels[static_cast<std::size_t>(wheel)].brake = std::max(0.0f, force);
}

void RaycastVehicle::SetSteering(int wheel, float degrees) {
    if (!ValidWheel(*this, wheel) || !Finite(degrees)) return;
    m_wheels[static_cast<std::size_t>(wheel)].steering = std::clamp(degrees, -80.0f, 80.0f);
}

void RaycastVehicle::SetFrictionSlip(int wheel, float slip) {
    if (!ValidWheel(*this, wheel) || !Finite(slip)) return;
    m_wheels[static_cast<std::size_t>(wheel)].settings.frictionSlip = std::max(0.0f, slip);
}

float RaycastVehicle::steering(int wheel) const {
    return ValidWheel(*this, wheel) ? m_wheels[static_cast<std::size_t>(wheel)].steering : 0.0f;
}
float RaycastVehicle::engineForce(int wheel) const {
    return ValidWheel(*this, wheel) ? m_wheels[static_cast<std::size_t>(wheel)].engineForce : 0.0f;
}
float RaycastVehicle::brake(int wheel) const {
    return ValidWheel(*this, wheel) ? m_wheels[static_cast<std::size_t>(wheel)].brake : 0.0f;
}

Vector3 RaycastVehicle::WheelPosition(int wheel) const {
    if (!ValidWheel(*this, wheel)) return transform()->position();
    const WheelSettings& s = this->wheel(wheel);
    float length = s.suspensionRestLength;
    if (m_vehicle) length = m_vehicle->getWheelInfo(wheel).m_raycastInfo.m_suspensionLength;
    return transform()->TransformPoint(s.connection) + transform()->rotation() * Vector3(0.0f, -length, 0.0f);
}

Quaternion RaycastVehicle::WheelRotation(int wheel) const {
    if (!ValidWheel(*this, wheel)) return transform()->rotation();
    const Wheel& w = m_wheels[static_cast<std::size_t>(wheel)];
    const float spin = m_vehicle ? m_vehicle->getWheelInfo(wheel).m_rotation * kRadToDeg : w.spinDegrees;
    return transform()->rotation() * Quaternion::AngleAxis(w.steering, Vector3::Up()) *
           Quaternion::AngleAxis(std::fmod(spin, 360.0f), Vector3::Right());
}

bool RaycastVehicle::IsGrounded(int wheel) const {
    return m_vehicle && ValidWheel(*this, wheel) && m_vehicle->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

int RaycastVehicle::GroundedWheels() const {
    int n = 0;
    for (int i = 0; i < wheelCount(); ++i) n += IsGrounded(i) ? 1 : 0;
    return n;
}

float RaycastVehicle::WheelRpm(int wheel) const {
    if (!m_vehicle || !ValidWheel(*this, wheel)) return 0.0f;
    const float dt = Time::fixedDeltaTime();
    if (!(dt > 0.0f)) return 0.0f;
    // Bullet keeps the last step's turn; an airborne wheel slows down on its own.
    return m_vehicle->getWheelInfo(wheel).m_deltaRotation / dt * 60.0f / 6.2831853f;
}

float RaycastVehicle::ForwardSpeed() const {
    Rigidbody* body = m_body ? m_body : GetComponent<Rigidbody>();
    if (!body) return 0.0f;
    return Vector3::Dot(body->velocity(), transform()->forward());
}

}  // namespace qv
