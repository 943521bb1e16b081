/*
 * Simulates an automatic gearbox in two calls per physics step. Step picks the gear and works out
 * the engine speed from the wheels; DriveForce then turns that state into a push at the wheels.
 * Step has to come first, as DriveForce reads the gear, engine speed and shift timer it leaves
 * behind.
 */
#include "game/vehicles/Gearbox.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace qv {
namespace {

// Below this (m/s) the vehicle counts as standing: pedals pick the direction.
constexpr float kStanding = 0.8f;
constexpr float kTwoPi = 6.2831853f;

}  // namespace

float Gearbox::Ratio() const {
    if (m_gear < 0) return m_setting.reverseGear * m_setting.finalDrive;
    if (m_gear == 0 || m_setting.gears.empty()) return 0.0f;
    // Caps the gear at the list's length, since the settings can be changed while a gear is
    // engaged.
    const int index = std::min(m_gear, gearCount()) - 1;
    return m_setting.gears[static_cast<std::size_t>(index)] * m_setting.finalDrive;
}

float Gearbox::TorqueAt(float rpm) const {
    const EngineSetting& s = m_setting;
    if (rpm <= s.peakTorqueRPM) {
        // With the default settings this gives 176 at 900 rpm, rising to 320 at 4200; the branch
        // below falls to 224 at 6800.
        return s.peakTorque * Mathf::Lerp(s.idleTorqueShare, 1.0f, Mathf::InverseLerp(s.idleRPM, s.peakTorqueRPM, rpm));
    }
    return s.peakTorque * Mathf::Lerp(1.0f, s.limitTorqueShare, Mathf::InverseLerp(s.peakTorqueRPM, s.maxRPM, rpm));
}

void Gearbox::Step(float dt, float pedal, float forwardSpeed, float wheelRadius, bool engineOn) {
    m_shiftTimer = std::max(0.0f, m_shiftTimer - dt);
    if (!engineOn) {
        m_gear = 0;
        m_rpm = Mathf::MoveTowards(m_rpm, 0.0f, m_setting.maxRPM * dt);
        return;
    }
    // Direction: a pedal picks its gear once the vehicle (nearly) stands or already
    // rolls that way; against the motion it is a brake and the gear stays.
    if (pedal > 0.0f) {
        if (m_gear <= 0 && forwardSpeed > -kStanding) m_gear = 1;
    } else if (pedal < 0.0f) {
        if (m_gear >= 0 && forwardSpeed < kStanding) m_gear = -1;
    } else if (std::fabs(forwardSpeed) < kStanding) {
        m_gear = 0;
    }

    const float radius = std::max(0.05f, wheelRadius);
    // At 10 m/s on a 0.35 m wheel this is about 273 rpm, or some 4010 at the engine in first gear
    // (3.5 * 4.2 = 14.7).
    const float wheelRpm = std::fabs(forwardSpeed) / (kTwoPi * radius) * 60.0f;
    if (m_gear == 0) {
        m_rpm = Mathf::MoveTowards(m_rpm, m_setting.idleRPM, m_setting.maxRPM * dt);
        return;
    }
    m_rpm = std::clamp(wheelRpm * Ratio(), m_setting.idleRPM, m_setting.maxRPM);
    if (m_gear > 0 && !shifting()) {
        if (m_rpm > m_setting.shiftUpRPM && m_gear < gearCount()) {
            ++m_gear;
            m_shiftTimer = m_setting.shiftTime;
        } else if (m_rpm < m_setting.shiftDownRPM && m_gear > 1) {
            --m_gear;
            m_shiftTimer = m_setting.shiftTime;
        }
        // Worked out again because the gear may have changed: 6016 rpm in first becomes about 3780
        // in second, well above the 2500 that would shift back down.
        m_rpm = std::clamp(wheelRpm * Ratio(), m_setting.idleRPM, m_setting.maxRPM);
    }
}

float Gearbox::DriveForce(float pedal, float wheelRadius) const {
    if (m_gear == 0 || shifting() || m_rpm >= m_setting.maxRPM) return 0.0f;
    const float amount = std::fabs(std::clamp(pedal, -1.0f, 1.0f));
    const float force = TorqueAt(m_rpm) * Ratio() / std::max(0.05f, wheelRadius) * amount;
    // The direction comes from the gear, as the pedal's sign was dropped above.
    return m_gear < 0 ? -force : force;
}

}  // namespace qv
