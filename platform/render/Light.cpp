/*
 * Registers a light with RenderWorld while enabled, removes it at destruction if it still holds a
 * slot, and turns non-finite spot angles into 30.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderWorld.h"

namespace qv {

Light::~Light() {
    if (m_worldSlot >= 0) RenderWorld::Get().Remove(this);
}

void Light::SetSpotAngle(float degrees) {
    m_spotAngle = std::isfinite(degrees) ? std::clamp(degrees, 1.0f, 179.0f) : 30.0f;
}

void Light::OnEnable() { RenderWorld::Get().Add(this); }

void Light::OnDisable() { RenderWorld::Get().Remove(this); }

}  // namespace qv
