#include "game/combat/ParticleSystemScript.h"

#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/tween/ColorProperty.h"
#include "platform/tween/Tween.h"

namespace qv {

void ParticleSystemScript::Start() { TakeParts(); }

void ParticleSystemScript::TakeParts() {
    if (!particle) particle = GetComponent<ParticleSystem>();
    if (!particleRenderer) particleRenderer = GetComponent<ParticleSystemRenderer>();
    if (!particleMaterial) {
        if (ParticleSystemRenderer* r = particleRenderer.Get()) particleMaterial = r->material();
    }
}

void ParticleSystemScript::PlayParticleAtPosition(const Vector3& position) {
    // A call in the frame the effect was made comes before its Start.
    TakeParts();
    transform()->SetPosition(position);

    ParticleSystem* effect = particle.Get();
    float lifetime = 0.0f;
    if (effect) {
        // Play does nothing while a burst is still running; a new burst starts afresh.
        if (effect->isPlaying()) effect->Stop();
        effect->Play();
        lifetime = effect->main().startLifetime;
    }

    const std::shared_ptr<Material> material = particleMaterial;
    if (!material) return;
    // The last burst's fade would otherwise keep writing over this one.
    m_fade.Kill();
    Color c = material->GetColor(kFadeColor);
    c.a = 1.0f;
    material->SetColor(kFadeColor, c);
    const ColorProperty alpha{[material] { return material->GetColor(kFadeColor); },
                              [material](const Color& value) { material->SetColor(kFadeColor, value); }};
    m_fade = Tween::Fade(alpha, 1.0f, 0.0f, lifetime).SetEase(Ease::InExpo).SetTarget(gameObject());
}

}  // namespace qv
