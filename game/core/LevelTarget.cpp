/*
 * Brings trigger contacts, the "ApplyDamage" message and direct calls together in one integer
 * damage path that ends in a single break.
 */
#include "game/core/LevelTarget.h"

#include "game/core/levelmanager.h"
#include "game/hero/kickhit.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace qv {

LevelTarget::LevelTarget() {
    // The cast picks the DamagePack overload, since the bare name is ambiguous.
    ReceiveMessage("ApplyDamage", static_cast<void (LevelTarget::*)(const DamagePack&)>(&LevelTarget::ApplyDamage));
}

void LevelTarget::OnTriggerEnter(Collider& other) {
    // Only the super kick's volume: the hero's body and everything else bump into the crate.
    if (const auto* kick = other.gameObject()->GetComponent<kickhit>()) ApplyDamage(kick->damage);
}

void LevelTarget::ApplyDamage(int damage) {
    if (m_hit || damage <= 0) return;
    HP -= damage;
    if (HP <= 0) Hit();
}

void LevelTarget::ApplyDamage(const DamagePack& pack) { ApplyDamage(pack.Damage); }

void LevelTarget::Hit() {
    if (m_hit) return;
    // Set before the calls below, so a repeated or re-entrant Hit cannot count twice.
    m_hit = true;
    HP = 0;
    gameObject()->SetActive(false);
    if (levelmanager* level = levelmanager::instance.Get()) level->countfunt();
}

}  // namespace qv
