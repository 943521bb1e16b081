#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace qv {

/// A strip through a list of points (beams, ropes, the route guide line), drawn as
/// a ribbon facing the camera. Width and colour run from the start values at point 0
/// to the end values at the last point. Points are world positions, or positions in
/// the object's space when `useWorldSpace` is off.
class LineRenderer : public Renderer {
public:
    RendererKind kind() const override { return RendererKind::Line; }

    int positionCount() const { return static_cast<int>(m_positions.size()); }
    /// Grows with points at the origin or drops points from the end; negative reads as 0.
    void SetPositionCount(int count);
    /// Out of range is refused (logged), as a wrong index is a scene or code mistake.
    void SetPosition(int index, Vector3 position);
    /// The point, or the origin when out of range.
    Vector3 GetPosition(int index) const;
    /// Replaces every point (and the count).
    void SetPositions(std::vector<Vector3> positions) { m_positions = std::move(positions); }
    const std::vector<Vector3>& positions() const { return m_positions; }
    /// The points in world space, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;

    bool useWorldSpace() const { return m_useWorldSpace; }
    void SetUseWorldSpace(bool on) { m_useWorldSpace = on; }
    /// Joins the last point back to the first.
    bool loop() const { return m_loop; }
    void SetLoop(bool on) { m_loop = on; }
    /// Metres.
    float startWidth() const { return m_startWidth; }
    void SetStartWidth(float w) { m_startWidth = w > 0.0f ? w : 0.0f; }
    float endWidth() const { return m_endWidth; }
    void SetEndWidth(float w) { m_endWidth = w > 0.0f ? w : 0.0f; }
    void SetWidth(float start, float end) {
        SetStartWidth(start);
        SetEndWidth(end);
    }
    Color startColor() const { return m_startColor; }
    void SetStartColor(Color c) { m_startColor = c; }
    Color endColor() const { return m_endColor; }
    void SetEndColor(Color c) { m_endColor = c; }
    void SetColors(Color start, Color end) {
        m_startColor = start;
        m_endColor = end;
    }
    /// Width and colour at `t` along the line (0 = first point, 1 = last).
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

protected:
    bool HasContent() const override { return m_positions.size() >= 2 && (m_startWidth > 0.0f || m_endWidth > 0.0f); }

private:
    std::vector<Vector3> m_positions = {Vector3::Zero(), Vector3::Forward()};
    bool m_useWorldSpace = true;
    bool m_loop = false;
    float m_startWidth = 1.0f;
    float m_endWidth = 1.0f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
};

}  // namespace qv
