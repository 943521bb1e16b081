/*
 * Turns one set of driver inputs into wheel forces each physics step. FixedUpdate settles a single
 * drive force and a single brake force for the whole car first, then shares them out over the
 * wheels, so the rules on which pedal wins sit ahead of the wheel loop. Drive that is cancelled,
 * by a brake or a speed limit, also decides whether the engine brake bites and whether the shift
 * bar refills. The results go to AIVehicle last.
 */
#include "game/vehicles/VehicleControl.h"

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

/// The game's speed unit per metre a second.
constexpr float kSpeedUnit = 2.7f;

}  // namespace

// The body and the raycast vehicle are both required: without either, this logs once and
// FixedUpdate returns early every step. AIVehicle may be absent; WriteDashboard then writes
// nothing.
void VehicleControl::Awake() {
    m_traffic = GetComponent<AIVehicle>();
    m_vehicle = GetComponent<RaycastVehicle>();
    m_body = GetComponent<Rigidbody>();
    m_gearbox = Gearbox(carSetting.engine);
    if (!m_vehicle || !m_body) {
        Log::Error("VehicleControl on '" + name() +
                   "' needs a Rigidbody and a RaycastVehicle beside it; it won't drive");
    }
}

// Takes game units and ignores the sign, so reversing narrows the lock too. With the default
// settings, 60 is halfway to 120 and gives 32 - 12.5 = 19.5 degrees.
float VehicleControl::SteerLimit(float speed) const {
    const float t = Mathf::InverseLerp(0.0f, carSetting.highSpeedSteerAngleAtSpeed, std::fabs(speed));
    return Mathf::Lerp(carSetting.maxSteerAngle, carSetting.highSpeedSteerAngle, t);
}

// Other code may change the centre through shiftCentre() at any time; the next step picks it up
// here. The body is only touched when the value moved by 0.1 mm or more, and the huge starting
// value of m_appliedCentre makes the first step apply it.
void VehicleControl::ApplyCentre() {
    const Vector3 wanted = carSetting.shiftCentre;
    if ((wanted - m_appliedCentre).SqrMagnitude() < 1e-8f) return;
    m_appliedCentre = wanted;
    m_body->SetCenterOfMass(wanted);
}

void VehicleControl::FixedUpdate() {
    if (!m_vehicle || !m_body) return;
    ApplyCentre();
    const float dt = Time::deltaTime();
    m_input = DriveInput::For(m_traffic.Get());
    const DriveInput& in = m_input;

    const float forward = m_vehicle->ForwardSpeed();
    m_speed = forward * kSpeedUnit;
    const int wheels = m_vehicle->wheelCount();
    const float radius = wheels > 0 ? m_vehicle->wheel(0).radius : 0.35f;

    // A pedal against the motion is a brake; the gearbox only turns it into drive
    // once the car stands.
    const bool against = (in.throttle > 0.0f && forward < -0.8f) || (in.throttle < 0.0f && forward > 0.8f);
    m_gearbox.Step(dt, against ? 0.0f : in.throttle, forward, radius, in.engineOn);

    float drive = 0.0f;
    if (!against && !in.footBrake && !in.handBrake && !in.parked) {
        drive = m_gearbox.DriveForce(in.throttle, radius);
        const bool boosting = in.boost && powerShift > 0.0f && drive != 0.0f;
        if (boosting) drive *= 1.0f + carSetting.boostShare;
        const float limit = in.traffic ? carSetting.trafficSpeedLimit
                                       : (drive > 0.0f ? carSetting.limitForwardSpeed : carSetting.limitBackwardSpeed);
        if (std::fabs(m_speed) >= limit) drive = 0.0f;
    }
    // Boost held without drive, as at the speed limit, refills the bar. At the default rates a
    // full bar lasts about 3.3 s and takes about 8.3 s to come back.
    powerShift = in.boost && drive != 0.0f ? std::max(0.0f, powerShift - carSetting.boostDrain * dt)
                                           : std::min(100.0f, powerShift + carSetting.boostRefill * dt);

    float footBrake = 0.0f;
    if (in.footBrake || against) footBrake = carSetting.brakePower * (in.footBrake ? 1.0f : std::fabs(in.throttle));
    // Order matters: parking replaces any pedal force, and the engine brake comes last because it
    // applies only when nothing else drives or brakes. A half pedal against the motion gives 2600
    // N by default.
    if (in.parked) footBrake = carSetting.parkingBrakePower;
    if (footBrake == 0.0f && drive == 0.0f) footBrake = carSetting.engineBrakePower;

    const float lock = SteerLimit(m_speed);
    const float steerTarget = std::clamp(in.steer, -1.0f, 1.0f) * lock;

    // Each wheel's grip must be read before the loop below starts overriding it for the hand
    // brake.
    if (m_grip.size() != static_cast<std::size_t>(wheels)) {
        m_grip.clear();
        for (int i = 0; i < wheels; ++i) m_grip.push_back(m_vehicle->wheel(i).frictionSlip);
    }
    int driven = 0;
    for (int i = 0; i < wheels; ++i) driven += m_vehicle->wheel(i).front ? 0 : 1;
    for (int i = 0; i < wheels; ++i) {
        const bool front = m_vehicle->wheel(i).front;
        if (front) {
            const float now = m_vehicle->steering(i);
            m_vehicle->SetSteering(i, Mathf::MoveTowards(now, steerTarget, carSetting.steerRate * dt));
        }
        // Rear wheels share the drive equally, half each with two of them. The check on driven
        // avoids a division by zero when every wheel is marked front.
        m_vehicle->SetEngineForce(i, front || driven == 0 ? 0.0f : drive / static_cast<float>(driven));
        float brake = footBrake;
        const bool sliding = in.handBrake && !front;
        if (sliding) brake = std::max(brake, carSetting.handBrakePower);
        m_vehicle->SetBrake(i, brake);
        // The minimum keeps the hand brake from adding grip: a tyre with 0.8 of its own stays at
        // 0.8, not 0.9.
        m_vehicle->SetFrictionSlip(i, sliding ? std::min(carSetting.handBrakeSlip, m_grip[static_cast<std::size_t>(i)])
                                              : m_grip[static_cast<std::size_t>(i)]);
    }
    // Air drag keeps the top speed where the gears run out.
    const Vector3 v = m_body->velocity();
    const float sq = v.SqrMagnitude();
    if (sq > 1.0f) m_body->AddForce(v * (-carSetting.airDrag * std::sqrt(sq)));
    // On its wheels the suspension's last push (a step's worth of gravity) sits in the
    // vertical velocity; the car's speed is how fast it travels over the ground.
    Vector3 travel = v;
    if (m_vehicle->GroundedWheels() > 0) {
        const Vector3 up = transform()->up();
        travel = v - up * Vector3::Dot(v, up);
    }
    WriteDashboard(travel.Magnitude());
}

// Takes metres per second without a sign, so sideways sliding counts here, unlike in speed(): 10
// m/s is written as 27.
void VehicleControl::WriteDashboard(float bodySpeed) {
    AIVehicle* traffic = m_traffic.Get();
    if (!traffic) return;
    traffic->vehicleSpeed = bodySpeed * kSpeedUnit;
    traffic->currentGear = m_gearbox.currentGear();
    traffic->neutralGear = m_gearbox.neutral();
    traffic->automaticGear = true;
    traffic->motorRPM = m_gearbox.rpm();
    traffic->powerShift = powerShift;
}

}  // namespace qv
