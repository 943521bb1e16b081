#include "game/weapons/Projectile.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace qv {

void Projectile::Start() {
    rb = GetComponent<Rigidbody>();
    if (Rigidbody* body = rb.Get()) body->SetVelocity({Velocity.x, Velocity.y, 0.0f});
}

void Projectile::OnCollisionEnter(Collision& /*collision*/) {
    // Several contacts can be reported in the step it bursts in; it bursts once.
    if (m_burst) return;
    m_burst = true;

    if (ExplosionPrefab) {
        // Built in a batch so the blast wakes where the projectile is, turned as its
        // template is turned.
        Engine& engine = Engine::Get();
        engine.BeginBatch();
        GameObject* blast = engine.Instantiate(ExplosionPrefab);
        if (blast) blast->transform()->SetPosition(transform()->position());
        engine.EndBatch();
        if (blast) Destroy(blast, DestroyExplosion);
    }

    Transform* self = transform();
    Transform* first = self->GetChild(0);
    self->DetachChildren();
    if (first) Destroy(first->gameObject(), DestroyChildren);
    Destroy(gameObject());
}

}  // namespace qv
