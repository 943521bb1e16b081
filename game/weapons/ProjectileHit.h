#pragma once
#include <cstdint>

#include "game/weapons/WeaponBase.h"
#include "platform/core/Prefab.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

class Collider;

/// What a fired shot does when it strikes something: it hurts the struck body once
/// (the "ApplyDamage" message with a DamagePack of its damage and owner; a vehicle
/// through the health on its child), sets off its impact effect there (a blast gets
/// the shot's owner, so it spares him too), lets its trail fade on its own, and is
/// gone. It never strikes its owner and flies through objects tagged with IgnoreTag.
///
/// A physics shot strikes on its first contact; a shot moved by code (the movers)
/// asks Sweep each frame for what lies on the way. A shot that strikes nothing is
/// removed `LifeTime` seconds after it was fired.
class ProjectileHit : public WeaponBase {
public:
    /// health removed from the body struck
    int Damage = 20;
    /// effect made where it strikes (a spark, or a blast carrying an Explosion)
    Prefab Effect;
    /// seconds a plain (unpooled) copy of the effect lasts
    float EffectLifeTime = 3.0f;
    /// seconds before a shot that struck nothing is removed
    float LifeTime = 5.0f;
    /// seconds a detached trail lingers so it can fade out
    float TrailLinger = 1.0f;
    /// layers it can strike
    std::uint32_t HitLayer = 0xFFFFFFFFu;

    void Start() override;
    void OnCollisionEnter(Collision& collision) override;

    /// Looks for something to strike on the way from `from` to `to`; strikes the
    /// first thing found and returns true.
    bool Sweep(const Vector3& from, const Vector3& to);
    /// Strikes `struck` at `point`, once in the shot's life.
    void Strike(Collider* struck, const Vector3& point, const Vector3& normal);

    bool struck() const { return m_struck; }

private:
    bool Passes(const Collider* c) const;

    bool m_struck = false;
};

}  // namespace qv
