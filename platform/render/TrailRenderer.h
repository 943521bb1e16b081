#pragma once
#include <deque>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace qv {

/// One recorded point of a trail: where the object was, and when (game seconds).
struct TrailPoint {
    Vector3 position{};
    double time = 0.0;
};

/// A ribbon left behind a moving object (strike trails, projectile smoke). After
/// every frame's LateUpdate it records the object's world position when it has
/// moved `minVertexDistance` since the last point, and forgets points older than
/// `time` seconds of game time (so a trail holds still while the game is paused).
/// Switching the object or the component back on starts an empty trail, so moving
/// a hidden trail somewhere else never draws a streak across the jump.
class TrailRenderer : public Renderer {
public:
    RendererKind kind() const override { return RendererKind::Trail; }

    /// Seconds a point stays; 0 or less keeps none.
    float time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    /// Metres at the object (start) and at the oldest point (end).
    float startWidth() const { return m_startWidth; }
    void SetStartWidth(float w) { m_startWidth = w > 0.0f ? w : 0.0f; }
    float endWidth() const { return m_endWidth; }
    void SetEndWidth(float w) { m_endWidth = w > 0.0f ? w : 0.0f; }
    Color startColor() const { return m_startColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    Color endColor() const { return m_endColor; }
    void SetEndColor(Color c) { m_endColor = c; }
    /// Metres the object must move before a new point is recorded.
    float minVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float metres) { m_minVertexDistance = metres > 0.0f ? metres : 0.0f; }
    /// While false no points are added; the old ones still fade out.
    bool emitting() const { return m_emitting; }
    void SetEmitting(bool on) { m_emitting = on; }

    /// Recorded points, oldest first, ending with the object's latest position.
    std::vector<TrailPoint> Points() const;
    int pointCount() const { return static_cast<int>(Points().size()); }
    /// Forgets every point.
    void Clear();

    /// Width and colour of a point recorded `age` seconds ago.
    float WidthAtAge(double age) const;
    Color ColorAtAge(double age) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    bool HasContent() const override { return Points().size() >= 2; }

private:
    float AgeFraction(double age) const;

    float m_time = 5.0f;
    float m_startWidth = 1.0f;
    float m_endWidth = 0.0f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;

    std::deque<TrailPoint> m_history;
    TrailPoint m_head;
    bool m_hasHead = false;
};

}  // namespace qv
