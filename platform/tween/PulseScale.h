#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qv {

/// Makes a menu button breathe: while enabled it grows its object from the scale
/// it had when enabled up to `peakScale` times that and back, over and over.
/// Disabling it (or deactivating the object) stops the pulse and puts that scale
/// back. It runs in real time by default, so it keeps pulsing in a paused game.
class PulseScale : public Component {
public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    /// Factor on the rest scale at the top of a pulse (1.1 = a tenth larger).
    float peakScale() const { return m_peakScale; }
    void SetPeakScale(float factor);
    /// Seconds for one grow-and-shrink; must be above 0.
    float period() const { return m_period; }
    void SetPeriod(float seconds);
    bool useUnscaledTime() const { return m_useUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { m_useUnscaledTime = unscaled; }

    /// The scale it pulses around (the one it restores when disabled).
    const Vector3& restScale() const { return m_restScale; }

private:
    /// factor on the rest scale at the top of a pulse
    float m_peakScale = 1.1f;
    /// seconds for one grow-and-shrink
    float m_period = 1.0f;
    bool m_useUnscaledTime = true;

    Vector3 m_restScale = Vector3::One();
    /// 0..1 through the current pulse
    double m_phase = 0.0;
};

}  // namespace qv
