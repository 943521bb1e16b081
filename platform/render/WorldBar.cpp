/*
 * Works out a floating bar's corner points for a given camera and keeps the shared list of enabled
 * bars. Enabling a bar lists it once; disabling or destroying it goes through Leave, and m_listed
 * tells whether there is an entry to remove. A drawing caller can walk Active, test IsDrawn and
 * ask QuadsFacing for the corners.
 */
#include "platform/render/WorldBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace qv {
namespace {

// Never destroyed: components still alive when the program ends leave it from their
// destructors, which may run after the function-local statics are gone.
std::vector<WorldBar*>& ActiveList() {
    static auto* bars = new std::vector<WorldBar*>;
    return *bars;
}

}  // namespace

WorldBar::~WorldBar() { Leave(); }

void WorldBar::SetFill(float fill) { m_fill = std::isnan(fill) ? 0.0f : std::clamp(fill, 0.0f, 1.0f); }

void WorldBar::SetFill(float current, float maximum) {
    // A current value above the maximum is clamped by the other overload, and 30 of 120 gives
    // 0.25.
    SetFill(maximum > 0.0f && std::isfinite(maximum) ? current / maximum : 0.0f);
}

void WorldBar::SetSize(Vector2 metres) {
    auto keep = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
    m_size = {keep(metres.x), keep(metres.y)};
}

Vector3 WorldBar::WorldCenter() const { return transform()->position() + m_offset; }

bool WorldBar::IsDrawn() const { return m_visible && m_listed && m_size.x > 0.0f && m_size.y > 0.0f; }

WorldBar::Quads WorldBar::QuadsFacing(const Vector3& cameraRight, const Vector3& cameraUp) const {
    const Vector3 center = WorldCenter();
    const Vector3 halfRight = cameraRight.Normalized() * (0.5f * m_size.x);
    const Vector3 halfUp = cameraUp.Normalized() * (0.5f * m_size.y);
    const Vector3 left = center - halfRight;
    // halfRight is half the width, so doubling it gives the full span: at width 1 and fill 0.25
    // the fill ends 0.25 m from the left edge.
    const Vector3 fillEnd = left + halfRight * (2.0f * m_fill);
    Quads quads;
    quads.back = {left - halfUp, center + halfRight - halfUp, center + halfRight + halfUp, left + halfUp};
    quads.fill = {left - halfUp, fillEnd - halfUp, fillEnd + halfUp, left + halfUp};
    return quads;
}

const std::vector<WorldBar*>& WorldBar::Active() { return ActiveList(); }

void WorldBar::OnEnable() {
    if (m_listed) return;
    ActiveList().push_back(this);
    m_listed = true;
}

void WorldBar::OnDisable() { Leave(); }

void WorldBar::Leave() {
    if (!m_listed) return;
    std::erase(ActiveList(), this);
    m_listed = false;
}

}  // namespace qv
