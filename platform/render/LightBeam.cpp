#include "platform/render/LightBeam.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace qv {
namespace {

// Never destroyed: components still alive when the program ends leave it from their
// destructors, which may run after the function-local statics are gone.
std::vector<LightBeam*>& ActiveList() {
    static auto* beams = new std::vector<LightBeam*>;
    return *beams;
}

float KeepPositive(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

}  // namespace

LightBeam::~LightBeam() { Leave(); }

void LightBeam::SetHeight(float metres) { m_height = KeepPositive(metres); }
void LightBeam::SetWidth(float metres) { m_width = KeepPositive(metres); }
void LightBeam::SetWidthPerMetre(float share) { m_widthPerMetre = KeepPositive(share); }

Vector3 LightBeam::Base() const { return transform()->position(); }

bool LightBeam::IsDrawn() const { return m_visible && m_listed && m_height > 0.0f && m_width > 0.0f; }

float LightBeam::WidthSeenFrom(const Vector3& eye) const {
    const Vector3 base = Base();
    const float dx = eye.x - base.x;
    const float dz = eye.z - base.z;
    return m_width + m_widthPerMetre * std::sqrt(dx * dx + dz * dz);
}

LightBeam::Band LightBeam::BandFacing(const Vector3& eye) const {
    const Vector3 base = Base();
    const Vector3 top = base + Vector3(0.0f, m_height, 0.0f);
    // Across the flat line of sight; an eye right above the axis sees the band along x.
    Vector3 across(base.z - eye.z, 0.0f, eye.x - base.x);
    const float length = across.Magnitude();
    across = length > 1e-4f ? across * (1.0f / length) : Vector3::Right();
    const Vector3 half = across * (0.5f * WidthSeenFrom(eye));
    return {base - half, base, base + half, top + half, top, top - half};
}

const std::vector<LightBeam*>& LightBeam::Active() { return ActiveList(); }

void LightBeam::OnEnable() {
    if (m_listed) return;
    ActiveList().push_back(this);
    m_listed = true;
}

void LightBeam::OnDisable() { Leave(); }

void LightBeam::Leave() {
    if (!m_listed) return;
    std::erase(ActiveList(), this);
    m_listed = false;
}

}  // namespace qv
