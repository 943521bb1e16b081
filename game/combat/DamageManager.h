#pragma once
#include <memory>
#include <vector>

#include "game/combat/CombatPeers.h"
#include "game/combat/DamagePack.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace qv {

/// Health of anything that can be hurt: the hero ("Player"), street fighters
/// ("Enemyfighter"), island enemies ("Enemy"), pedestrians ("Human"), dinosaurs
/// ("Dino") and vehicles ("Vehicle"; the component sits on a child of the vehicle).
///
/// Damage comes as ApplyDamage(int) from the game's own components, or as the
/// message "ApplyDamage" carrying a DamagePack from the weapon system. A body dies
/// once, on the hit that takes its health to 0 or below; later hits do nothing.
/// Health is not clamped, so an overkill leaves it negative.
///
/// The death (Dead), in order: every kill counter that the body's tag feeds
/// advances (KillCounters); the death effect appears where the body stands; then by
/// tag: fighters and island enemies fall as ragdolls with their death sound and are
/// hidden 5 s later; pedestrians fall as ragdolls and vanish at once; dinosaurs play
/// "die"; the hero plays "dead", loses its input and the level fails; a vehicle
/// nobody drives is wrecked (heavy, shoved, burnt, no longer enterable) and
/// destroyed 2 s later. Last, "OnDead" goes to the body's own object.
///
/// Enabling the body again restores full health for the hero (1000) and fighters
/// (100), with their bar full and a fighter's character controller back on.
class DamageManager : public Component {
public:
    static constexpr int kHeroHealth = 1000;
    static constexpr int kFighterHealth = 100;
    /// seconds a dead fighter lies before it is hidden
    static constexpr float kBodyHideDelay = 5.0f;
    /// seconds a wreck stays before it is destroyed
    static constexpr float kWreckDestroyDelay = 2.0f;
    /// kg of a wreck, so traffic cannot shove it about
    static constexpr float kWreckMass = 1000.0f;
    /// newtons of the wreck's shove along the vehicle's forward and up
    static constexpr float kWreckForwardForce = 30000.0f * 50.0f;
    static constexpr float kWreckUpForce = 30000.0f * 20.0f;

    /// Death effect, made where the body dies (may be empty).
    Prefab Effect;
    /// Current health.
    int HP = 100;
    /// The weapon system's pooling component on the same object, taken on every enable.
    Ref<IObjectPool> objPool;
    /// Owner of the last DamagePack received.
    Ref<GameObject> LatestHit;
    /// The burnt look of a dead body.
    std::vector<std::shared_ptr<Material>> deadcfx;
    /// Give people the burnt look when they die; set by a lethal DamagePack once its
    /// death is done, so it shows at a later death of the same object.
    bool blackcolour = false;
    /// The body's health bar: a slider for the hero, a bar scaled along x for a
    /// fighter or an island enemy. Its parent is shown on enable and hidden when a fighter dies.
    Ref<GameObject> healthbar;
    /// Full health, for the bar fraction of fighters and island enemies.
    int maxHP = 100;

    DamageManager();

    void OnEnable() override;

    /// Removes `damage` health; the body dies when it reaches 0 or less.
    void ApplyDamage(int damage);
    /// As ApplyDamage(int) with the pack's damage; records its owner in LatestHit and
    /// sets blackcolour after a lethal hit. Also the "ApplyDamage" message.
    void ApplyDamage(const DamagePack& pack);
    /// Performs the death by the body's tag, whatever the health is.
    void Dead();
    /// Hides the body's own object.
    void dummybodyz();
    /// Hides and destroys the body's root object (a wreck).
    void dummycarz();

    /// True once this body's vehicle wreck has been set off (it is then destroyed).
    bool wrecked() const { return m_wrecked; }

private:
    void TakeDamage(int damage, const DamagePack* pack);
    void UpdateHealthBar();
    void ShowHealthBarParent(bool show);
    void SpawnEffect();
    void FighterBodyDeath();
    void PedestrianDeath();
    void VehicleWreck();
    void HeroDeath();
    void MakeRagdoll();
    void Burn(const std::vector<Renderer*>& renderers) const;
    void PlayDeathSoundDetached(const std::shared_ptr<AudioClip>& clip);

    bool m_wrecked = false;
};

}  // namespace qv
