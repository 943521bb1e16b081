/*
 * Swings an object's scale along a cosine between the scale captured on enabling and a multiple of
 * it. Each Update computes the scale from that captured value, so errors don't build up, but a
 * scale set by other code while enabled is overwritten.
 */
#include "platform/tween/PulseScale.h"

#include <cmath>
#include <string>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {

void PulseScale::OnEnable() {
    m_restScale = transform()->localScale();
    m_phase = 0.0;
}

void PulseScale::Update() {
    const double dt = m_useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Keeps only the fraction, so a long frame skips whole pulses: phase 0.2 plus 2.5 periods
    // gives 0.7.
    m_phase = std::fmod(m_phase + dt / m_period, 1.0);
    // In-out sine up to the peak and back: it lingers at both ends as a breath does.
    const float rise = 0.5f - 0.5f * std::cos(2.0f * Mathf::kPi * static_cast<float>(m_phase));
    transform()->SetLocalScale(m_restScale * (1.0f + (m_peakScale - 1.0f) * rise));
}

void PulseScale::OnDisable() { transform()->SetLocalScale(m_restScale); }

void PulseScale::SetPeakScale(float factor) {
    if (!std::isfinite(factor)) {
        Log::Warning("PulseScale on '" + name() + "': peak scale must be a number; kept " +
                     std::to_string(m_peakScale));
        return;
    }
    m_peakScale = factor;
}

void PulseScale::SetPeriod(float seconds) {
    // Update divides by the period, so 0 must never get in; NaN fails the comparison too.
    if (!(seconds > 0.0f) || std::isinf(seconds)) {
        Log::Warning("PulseScale on '" + name() + "': period must be above 0 s; kept " + std::to_string(m_period) +
                     " s");
        return;
    }
    m_period = seconds;
}

}  // namespace qv
