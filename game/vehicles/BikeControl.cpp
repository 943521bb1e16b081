/*
 * Drives the bike once per physics step: it reads the input, steps the gearbox, works out one
 * drive and one brake force, and hands them to the wheels along with the steering. The steering
 * reached then sets the lean that `Balance` holds by torque. Last come air drag and the readings
 * copied to the `AIVehicle`, if there is one. Without a body or raycast vehicle, nothing runs.
 */
#include "game/vehicles/BikeControl.h"

#include <algorithm>
#include <cmath>

#include "game/traffic/AIVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

// Game speed units per m/s: 10 m/s reads 27.
constexpr float kSpeedUnit = 2.7f;
/// A centre of mass this high means a wreck: the rider has gone, nothing balances it.
constexpr float kWreckCentreHeight = 1.5f;

}  // namespace

void BikeControl::Awake() {
    m_traffic = GetComponent<AIVehicle>();
    m_vehicle = GetComponent<RaycastVehicle>();
    m_body = GetComponent<Rigidbody>();
    m_gearbox = Gearbox(bikeSetting.engine);
    if (!m_vehicle || !m_body) {
        Log::Error("BikeControl on '" + name() + "' needs a Rigidbody and a RaycastVehicle beside it; it won't ride");
    }
}

// Narrows the lock as speed rises, the same forwards and backwards. With the default settings it
// is 30 degrees at rest, 17.5 at 55 and 5 from 110 up.
float BikeControl::SteerLimit(float speed) const {
    const float t = Mathf::InverseLerp(0.0f, bikeSetting.highSpeedSteerAngleAtSpeed, std::fabs(speed));
    return Mathf::Lerp(bikeSetting.maxSteerAngle, bikeSetting.highSpeedSteerAngle, t);
}

float BikeControl::Lean() const {
    // Right side down is a lean to the right.
    return -std::asin(std::clamp(Vector3::Dot(transform()->right(), Vector3::Up()), -1.0f, 1.0f)) * Mathf::kRad2Deg;
}

void BikeControl::FixedUpdate() {
    if (!m_vehicle || !m_body) return;
    // `m_appliedCentre` starts far out of reach, so the first step always applies the centre;
    // later steps do so only after a change, such as a wreck's.
    if ((bikeSetting.shiftCentre - m_appliedCentre).SqrMagnitude() > 1e-8f) {
        m_appliedCentre = bikeSetting.shiftCentre;
        m_body->SetCenterOfMass(m_appliedCentre);
    }
    const float dt = Time::deltaTime();
    m_input = DriveInput::For(m_traffic.Get());
    const DriveInput& in = m_input;
    const float forward = m_vehicle->ForwardSpeed();
    m_speed = forward * kSpeedUnit;
    const int wheels = m_vehicle->wheelCount();
    const float radius = wheels > 0 ? m_vehicle->wheel(0).radius : 0.33f;

    // Throttle against the motion brakes until the bike is slower than 0.8 m/s; only then does it
    // drive the other way.
    const bool against = (in.throttle > 0.0f && forward < -0.8f) || (in.throttle < 0.0f && forward > 0.8f);
    m_gearbox.Step(dt, against ? 0.0f : in.throttle, forward, radius, in.engineOn);
    float drive = 0.0f;
    if (!against && !in.footBrake && !in.handBrake && !in.parked) {
        drive = m_gearbox.DriveForce(in.throttle, radius);
        if (in.boost && powerShift > 0.0f) drive *= 1.0f + bikeSetting.boostShare;
        const float limit = in.traffic
                                ? bikeSetting.trafficSpeedLimit
                                : (drive > 0.0f ? bikeSetting.limitForwardSpeed : bikeSetting.limitBackwardSpeed);
        if (std::fabs(m_speed) >= limit) drive = 0.0f;
    }
    // Boost drains only while it really drives. At the default rates a full 100 lasts about 3.3 s
    // and takes about 8.3 s to refill.
    powerShift = in.boost && drive != 0.0f ? std::max(0.0f, powerShift - bikeSetting.boostDrain * dt)
                                           : std::min(100.0f, powerShift + bikeSetting.boostRefill * dt);
    float brake = 0.0f;
    // Opposing throttle brakes in proportion: half throttle gives 700 of the default 1400, while
    // the foot brake gives it all.
    if (in.footBrake || against) brake = bikeSetting.brakePower * (in.footBrake ? 1.0f : std::fabs(in.throttle));
    if (in.parked) brake = bikeSetting.parkingBrakePower;
    // Coasting slows the bike gently.
    if (brake == 0.0f && drive == 0.0f) brake = bikeSetting.engineBrakePower;

    const float lock = SteerLimit(m_speed);
    const float steerTarget = std::clamp(in.steer, -1.0f, 1.0f) * lock;
    float steerShare = 0.0f;
    for (int i = 0; i < wheels; ++i) {
        const bool front = m_vehicle->wheel(i).front;
        if (front) {
            const float now = m_vehicle->steering(i);
            const float next = Mathf::MoveTowards(now, steerTarget, bikeSetting.steerRate * dt);
            m_vehicle->SetSteering(i, next);
            // Share of the full lock, not of the speed-limited one: at 110 with full input it is 5
            // / 30, about 0.17.
            steerShare = bikeSetting.maxSteerAngle > 0.0f ? next / bikeSetting.maxSteerAngle : 0.0f;
        }
        // Only the rear wheel is driven, and below only it takes the hand brake.
        m_vehicle->SetEngineForce(i, front ? 0.0f : drive);
        float wheelBrake = brake;
        if (in.handBrake && !front) wheelBrake = std::max(wheelBrake, bikeSetting.handBrakePower);
        m_vehicle->SetBrake(i, wheelBrake);
    }
    Balance(steerShare);

    const Vector3 v = m_body->velocity();
    const float sq = v.SqrMagnitude();
    // Drag grows with the square of speed: 0.25 × 20² = 100 at 20 m/s.
    if (sq > 1.0f) m_body->AddForce(v * (-bikeSetting.airDrag * std::sqrt(sq)));
    if (AIVehicle* traffic = m_traffic.Get()) {
        Vector3 travel = v;
        if (m_vehicle->GroundedWheels() > 0) {
            const Vector3 up = transform()->up();
            // On the ground, motion along the bike's up axis is removed, so suspension bounce
            // doesn't show as speed.
            travel = v - up * Vector3::Dot(v, up);
        }
        traffic->vehicleSpeed = travel.Magnitude() * kSpeedUnit;
        traffic->currentGear = m_gearbox.currentGear();
        traffic->neutralGear = m_gearbox.neutral();
        traffic->automaticGear = true;
        traffic->motorRPM = m_gearbox.rpm();
        traffic->powerShift = powerShift;
    }
}

void BikeControl::Balance(float steerShare) {
    // A wreck or a bike with no wheel on the ground gets no balancing torque.
    if (bikeSetting.shiftCentre.y > kWreckCentreHeight || m_vehicle->GroundedWheels() == 0) {
        m_targetLean = 0.0f;
        return;
    }
    const float pace = Mathf::InverseLerp(0.0f, bikeSetting.leanFullSpeed, std::fabs(m_speed));
    // Half the steering share at half of `leanFullSpeed` wants 0.5 × 0.5 × 32 = 8 degrees.
    m_targetLean = std::clamp(steerShare, -1.0f, 1.0f) * pace * bikeSetting.maxLean;
    if (m_speed < 0.0f) m_targetLean = -m_targetLean;

    const Transform* t = transform();
    Vector3 flatRight = t->right();
    flatRight.y = 0.0f;
    // With its right side pointing straight up or down, the bike has no level sideways direction
    // to lean towards.
    if (flatRight.SqrMagnitude() < 1e-6f) return;
    flatRight = flatRight.Normalized();
    const Vector3 wantedUp = (Vector3::Up() + flatRight * std::tan(m_targetLean * Mathf::kDeg2Rad)).Normalized();
    const Vector3 axis = t->forward();
    const Vector3 up = t->up();
    // Signed sine of the roll still missing, measured about the bike's length so that pitch isn't
    // corrected.
    const float error = Vector3::Dot(Vector3::Cross(up, wantedUp), axis);
    const float roll = Vector3::Dot(m_body->angularVelocity(), axis);
    // Spring and damper: 0.1 rad off pulls with about 900, less 1000 per rad/s of roll already
    // under way. Without the damping term the bike would rock about its wanted lean.
    m_body->AddTorque(axis * (bikeSetting.balanceStiffness * std::asin(std::clamp(error, -1.0f, 1.0f)) -
                              bikeSetting.balanceDamping * roll));
}

}  // namespace qv
