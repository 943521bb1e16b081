/*
 * Passes the right to attack around a group through a chain of coroutines. Each pass of AI_Loop
 * picks a fighter, has it attack, waits for its isPreparingAttack to drop, sends it back and
 * starts the next pass with that fighter as the one to avoid. The availability flags in allEnemies
 * decide who can be picked, while the activity of the group's own object decides whether the chain
 * goes on. Fighters are held through Ref and looked up again after every wait, because one may be
 * gone by then.
 */
#include "game/combat/EnemyManager.h"

#include "game/combat/EnemyScript.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

namespace qv {

void EnemyManager::Awake() { instance = this; }

void EnemyManager::OnEnable() {
    for (EnemyStruct& entry : allEnemies) {
        entry.enemyAvailability = true;
        // AI_Loop gives no attack to a fighter with shooterdead set, so one that fell in an
        // earlier fight needs this reset as well as its availability.
        if (EnemyScript* enemy = entry.enemyScript.Get()) enemy->shooterdead = false;
    }
    StartAI();
}

void EnemyManager::StartAI() { AI_Loop_Coroutine = StartCoroutine(AI_Loop(Ref<EnemyScript>())); }

Routine EnemyManager::AI_Loop(Ref<EnemyScript> enemy) {
    if (AliveEnemyCount() == 0) co_return;
    co_await WaitForSeconds{Random::Range(kPickMin, kPickMax)};

    EnemyScript* pick = RandomEnemyExcludingOne(enemy.Get());
    // With a single fighter available the first pick excludes it and returns null, so this one
    // gives it the turn again. With nobody available both fail and the chain ends until the next
    // StartAI.
    if (!pick) pick = RandomEnemy();
    if (!pick) co_return;
    const Ref<EnemyScript> attacker(pick);

    co_await WaitUntil{[attacker] {
        const EnemyScript* e = attacker.Get();
        return !e || !e->isRetreating;
    }};
    // A fighter that dies while the hero's dash holds it (the kick can kill it) must
    // not hold the whole group for good.
    co_await WaitUntil{[attacker] {
        const EnemyScript* e = attacker.Get();
        return !e || !e->isLockedTarget || e->shooterdead;
    }};
    EnemyScript* turn = attacker.Get();
    if (turn && !turn->shooterdead) {
        turn->SetAttack();
        co_await WaitUntil{[attacker] {
            const EnemyScript* e = attacker.Get();
            return !e || !e->isPreparingAttack;
        }};
        if (EnemyScript* back = attacker.Get()) back->SetRetreat();
    }
    co_await WaitForSeconds{Random::Range(kRestMin, kRestMax)};
    if (AliveEnemyCount() > 0) AI_Loop_Coroutine = StartCoroutine(AI_Loop(attacker));
}

EnemyScript* EnemyManager::Pick(const EnemyScript* exclude, bool excluding) {
    enemyIndexes = {};
    for (std::size_t i = 0; i < allEnemies.size(); ++i) {
        const EnemyStruct& entry = allEnemies[i];
        if (!entry.enemyAvailability) continue;
        // On the first pass exclude is null, which skips entries whose fighter no longer exists.
        if (excluding && entry.enemyScript.Get() == exclude) continue;
        enemyIndexes.push_back(static_cast<int>(i));
    }
    if (enemyIndexes.empty()) return nullptr;
    // The draw is a position in enemyIndexes, not in the group: with members 0 and 2 available the
    // list is {0, 2}, and a draw of 1 gives member 2.
    const int at = Random::Range(0, static_cast<int>(enemyIndexes.size()));
    return allEnemies[static_cast<std::size_t>(enemyIndexes[static_cast<std::size_t>(at)])].enemyScript.Get();
}

EnemyScript* EnemyManager::RandomEnemy() { return Pick(nullptr, false); }

EnemyScript* EnemyManager::RandomEnemyExcludingOne(const EnemyScript* exclude) { return Pick(exclude, true); }

int EnemyManager::AvailableEnemyCount() const {
    int n = 0;
    for (const EnemyStruct& entry : allEnemies) n += entry.enemyAvailability ? 1 : 0;
    return n;
}

bool EnemyManager::AnEnemyIsPreparingAttack() const {
    for (const EnemyStruct& entry : allEnemies) {
        if (const EnemyScript* enemy = entry.enemyScript.Get(); enemy && enemy->isPreparingAttack) return true;
    }
    return false;
}

int EnemyManager::AliveEnemyCount() {
    aliveEnemyCount = gameObject()->activeInHierarchy() ? static_cast<int>(allEnemies.size()) : 0;
    return aliveEnemyCount;
}

void EnemyManager::SetEnemyAvailiability(const EnemyScript* enemy, bool state) {
    for (EnemyStruct& entry : allEnemies) {
        if (entry.enemyScript.Get() == enemy) entry.enemyAvailability = state;
    }
}

bool EnemyManager::Holds(const EnemyScript* enemy) const {
    for (const EnemyStruct& entry : allEnemies) {
        if (entry.enemyScript.Get() == enemy) return true;
    }
    return false;
}

}  // namespace qv
