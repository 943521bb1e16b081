/*
 * Reports something to draw only while the object's ParticleSystem is active and has live
 * particles, looked up afresh on each call.
 */
#include "platform/render/ParticleSystemRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace qv {

bool ParticleSystemRenderer::HasContent() const {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    return system && system->isActiveAndEnabled() && system->particleCount() > 0;
}

}  // namespace qv
