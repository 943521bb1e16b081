#pragma once
#include <vector>

namespace qv {

/// An engine and its automatic gearbox: the torque curve, the gear ratios and when
/// to change up and down.
struct EngineSetting {
    float idleRPM = 900.0f;
    float maxRPM = 6800.0f;
    /// Engine speed of the most torque; the curve falls away either side.
    float peakTorqueRPM = 4200.0f;
    /// Most torque, newton-metres.
    float peakTorque = 320.0f;
    /// Share of the peak at idle and at the rev limit.
    float idleTorqueShare = 0.55f;
    float limitTorqueShare = 0.7f;
    float shiftUpRPM = 6000.0f;
    float shiftDownRPM = 2500.0f;
    /// Forward gear ratios, first gear first.
    std::vector<float> gears{3.5f, 2.2f, 1.55f, 1.2f, 0.95f, 0.8f};
    float reverseGear = 3.3f;
    float finalDrive = 4.2f;
    /// Seconds without drive while a gear changes.
    float shiftTime = 0.25f;
};

/// The automatic gearbox of a car or bike. `currentGear` is -1 in reverse, 0 in
/// neutral (standing with no pedal, or the engine off) and 1.. in the forward gears.
/// Engine speed follows the wheels in gear and idles in neutral.
class Gearbox {
public:
    explicit Gearbox(EngineSetting setting = {}) : m_setting(std::move(setting)) {}

    const EngineSetting& setting() const { return m_setting; }
    EngineSetting& setting() { return m_setting; }

    /// One physics step. `pedal` -1..1 (negative asks for reverse), `forwardSpeed` in
    /// metres per second along the heading, `wheelRadius` in metres.
    void Step(float dt, float pedal, float forwardSpeed, float wheelRadius, bool engineOn);

    /// Force at the wheels (all of them together), newtons, for the pedal given to
    /// the last step; negative in reverse, 0 while changing gear or off the limiter.
    float DriveForce(float pedal, float wheelRadius) const;
    /// Engine torque at `rpm` on the curve, newton-metres.
    float TorqueAt(float rpm) const;

    int currentGear() const { return m_gear; }
    bool neutral() const { return m_gear == 0; }
    float rpm() const { return m_rpm; }
    bool shifting() const { return m_shiftTimer > 0.0f; }
    int gearCount() const { return static_cast<int>(m_setting.gears.size()); }

private:
    float Ratio() const;

    EngineSetting m_setting;
    int m_gear = 0;
    float m_rpm = 0.0f;
    float m_shiftTimer = 0.0f;
};

}  // namespace qv
