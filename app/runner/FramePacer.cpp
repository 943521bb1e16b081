/*
 * Works out the sleep before each frame from a running deadline, after first judging from a count
 * of frames whether vsync already paces the loop. Negative times mean not started.
 */
#include "app/runner/FramePacer.h"

#include <algorithm>

namespace qv {

void FramePacer::SetRefreshRate(int refreshHz) {
    m_interval = 1.0 / static_cast<double>(refreshHz > 0 ? refreshHz : kDefaultRefreshHz);
}

void FramePacer::SetVsyncClaimed(bool claimed) {
    m_vsyncClaimed = claimed;
    m_vsyncIdle = false;
    m_countStart = -1.0;
    m_counted = 0;
}

double FramePacer::WaitBefore(double now) {
    if (m_vsyncClaimed && !m_vsyncIdle) {
        // Count a second of frames to see whether the swaps really wait.
        if (m_countStart < 0.0) m_countStart = now;
        ++m_counted;
        const double span = now - m_countStart;
        if (span >= 1.0) {
            // The first counted frame only opens the span, so 101 frames in 1 s make 100
            // intervals; at 60 Hz, more than 75 a second counts as unpaced.
            m_vsyncIdle = static_cast<double>(m_counted - 1) / span > kUnpacedShare / m_interval;
            m_countStart = now;
            m_counted = 1;
        }
        if (!m_vsyncIdle) return 0.0;
        m_deadline = -1.0;
    }
    if (m_deadline < 0.0 || now - m_deadline > m_interval) {
        m_deadline = now + m_interval;
        return 0.0;
    }
    const double wait = m_deadline - now;
    m_deadline += m_interval;
    return std::max(0.0, wait);
}

}  // namespace qv
