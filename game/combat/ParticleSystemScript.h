#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/tween/TweenHandle.h"

namespace qv {

/// A particle burst that can be played anywhere: it moves to the point, plays, and
/// fades out through its renderer's own material over one particle lifetime, slowly
/// at first and quickly at the end.
class ParticleSystemScript : public Component {
public:
    /// The colour whose alpha fades.
    static constexpr const char* kFadeColor = "_Color";

    Ref<ParticleSystem> particle;
    Ref<ParticleSystemRenderer> particleRenderer;
    /// The renderer's own material, so the fade shows on this effect only.
    std::shared_ptr<Material> particleMaterial;

    void Start() override;

    /// Moves the effect to `position`, plays it and fades it out.
    void PlayParticleAtPosition(const Vector3& position);

private:
    /// Takes the effect, its renderer and the renderer's own material when missing.
    void TakeParts();

    TweenHandle m_fade;
};

}  // namespace qv
