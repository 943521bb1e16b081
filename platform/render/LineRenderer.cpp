/*
 * Keeps a line's points and hands them out in world space, with width and colour blended from
 * start to end.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/services/Log.h"

namespace qv {

void LineRenderer::SetPositionCount(int count) {
    // Shrinking drops points from the end, growing keeps the existing ones and adds zeros, and a
    // negative count empties the line.
    m_positions.resize(static_cast<std::size_t>(count > 0 ? count : 0), Vector3::Zero());
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("line '" + name() + "': point " + std::to_string(index) + " is outside its " +
                     std::to_string(positionCount()) + " points; raise the point count first");
        return;
    }
    m_positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::Zero();
    return m_positions[static_cast<std::size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // World-space points are copied unchanged; local ones go through the object's matrix at every
    // call, so the stored points stay local and the line follows its object.
    if (m_useWorldSpace) return m_positions;
    std::vector<Vector3> out;
    out.reserve(m_positions.size());
    const Matrix4x4& m = transform()->localToWorldMatrix();
    for (const Vector3& p : m_positions) out.push_back(m.MultiplyPoint3x4(p));
    return out;
}

float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(m_startWidth, m_endWidth, t); }

Color LineRenderer::ColorAt(float t) const { return Color::Lerp(m_startColor, m_endColor, t); }

}  // namespace qv
