#pragma once
#include "platform/render/Renderer.h"

namespace qv {

class ParticleSystem;

enum class ParticleRenderMode {
    /// Square sprites facing the camera.
    Billboard,
    /// Sprites stretched along their velocity (sparks, rain).
    Stretched,
};

/// Draws the particles of the ParticleSystem on the same object with slot 0's
/// material (effects fade by changing that material's "_Color").
class ParticleSystemRenderer : public Renderer {
public:
    RendererKind kind() const override { return RendererKind::Particles; }

    ParticleRenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(ParticleRenderMode mode) { m_renderMode = mode; }
    /// Stretched sprites are this many times as long as their speed in metres per second.
    float velocityScale() const { return m_velocityScale; }
    void SetVelocityScale(float scale) { m_velocityScale = scale; }

protected:
    bool HasContent() const override;

private:
    ParticleRenderMode m_renderMode = ParticleRenderMode::Billboard;
    float m_velocityScale = 0.1f;
};

}  // namespace qv
