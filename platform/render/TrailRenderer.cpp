/*
 * Keeps a trail as a queue of spaced points plus one head that follows the object each frame.
 * LateUpdate drops expired points from the front and appends new ones at the back, so the queue
 * stays in time order; Points joins queue and head for drawing.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/time/Time.h"

namespace qv {

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();
}

void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    Clear();
}

void TrailRenderer::Clear() {
    m_history.clear();
    m_hasHead = false;
}

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    while (!m_history.empty() && (m_time <= 0.0f || now - m_history.front().time > m_time)) m_history.pop_front();
    if (!m_emitting) {
        // Once emitting stops, the head stays where it was last set and expires by its own time.
        if (m_hasHead && (m_time <= 0.0f || now - m_head.time > m_time)) m_hasHead = false;
        return;
    }
    const Vector3 position = transform()->position();
    m_head = {position, now};
    m_hasHead = m_time > 0.0f;
    const float minSqr = m_minVertexDistance * m_minVertexDistance;
    // Squared lengths avoid a square root: 0.1 is compared as 0.01. An empty queue takes the first
    // point whatever the distance.
    if (m_time > 0.0f && (m_history.empty() || (position - m_history.back().position).SqrMagnitude() >= minSqr)) {
        m_history.push_back(m_head);
    }
}

std::vector<TrailPoint> TrailRenderer::Points() const {
    std::vector<TrailPoint> out(m_history.begin(), m_history.end());
    // The head follows the object between recorded points; it adds nothing where it sits on the last one.
    if (m_hasHead && (out.empty() || out.back().position != m_head.position)) {
        out.push_back(m_head);
    }
    return out;
}

float TrailRenderer::AgeFraction(double age) const {
    // With 5 seconds, an age of 1.25 gives 0.25, so a width from 1 to 0 is 0.75 there.
    return m_time > 0.0f ? Mathf::Clamp01(static_cast<float>(age / m_time)) : 1.0f;
}

float TrailRenderer::WidthAtAge(double age) const { return Mathf::Lerp(m_startWidth, m_endWidth, AgeFraction(age)); }

Color TrailRenderer::ColorAtAge(double age) const { return Color::Lerp(m_startColor, m_endColor, AgeFraction(age)); }

}  // namespace qv
