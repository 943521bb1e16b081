#pragma once
#include "game/combat/DamagePack.h"
#include "platform/core/Component.h"

namespace qv {

/// One of a level's targets: a solid crate somewhere in the city that the hero has to
/// break. It takes damage from the hero's strikes (LevelTargetStrike), the super kick
/// (its hit volume touching it) and the powers and guns (the "ApplyDamage" message);
/// walking into it does nothing. When its health runs out it breaks: it hides itself, with its beam
/// of light, and counts towards the level result (levelmanager::countfunt), once.
class LevelTarget : public Component {
public:
    /// Health of a new target: a strike, a super kick or a rock smash breaks it at once, the
    /// laser and the guns in a few hits.
    static constexpr int kHealth = 40;

    /// Health left.
    int HP = kHealth;

    LevelTarget();

    /// The hero's super-kick volume ("superkick") touching the crate hurts it.
    void OnTriggerEnter(Collider& other) override;

    /// Removes `damage` health; the target breaks when it reaches 0 or less.
    void ApplyDamage(int damage);
    /// The same from the weapon system's and the powers' message.
    void ApplyDamage(const DamagePack& pack);
    /// Breaks the target at once.
    void Hit();
    bool hit() const { return m_hit; }

private:
    bool m_hit = false;
};

}  // namespace qv
