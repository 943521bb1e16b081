#pragma once
#include "game/weapons/WeaponBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

/// The strike of a power effect: each time its object is switched on, an explosive
/// one damages every body in a sphere around it and pushes every physics body
/// there away (upwards a little). The hero is never hurt or pushed by it. A body
/// with several colliders in the sphere is struck once per collider.
class Damage1 : public WeaponBase {
public:
    /// upward modifier of the push, metres below the centre
    static constexpr float kUpwardsModifier = 3.0f;

    /// Strike the area when enabled.
    bool Explosive = false;
    /// metres: radius of the struck sphere and of the push
    float ExplosionRadius = 20.0f;
    /// strength of the push
    float ExplosionForce = 1000.0f;
    /// Not read by the strike.
    bool HitedActive = true;
    /// seconds; drawn between half and all of it at start when RandomTimeActive is set
    float TimeActive = 0.0f;
    bool RandomTimeActive = false;
    /// game clock at start, seconds
    float timetemp = 0.0f;
    /// health removed from each body struck
    int damage = 0;
    /// Not read by the strike.
    Ref<GameObject> DestroyAfterObject;
    /// seconds; not read by the strike
    float DestryAfterDuration = 10.0f;

    Damage1();

    void Start() override;
    void OnEnable() override;

    /// Damages and pushes what is in the sphere.
    void ExplosionDamage();
    /// As the enable step (also the "Active" message).
    void Active();
    /// Applies `damage` to the struck object's health, if it has any.
    void NormalDamage(const Collision& collision);
};

}  // namespace qv
