/*
 * Starts a street fight when the player enters: it wakes the group, points the ground hero's
 * combat at the group's manager, shows the hints and brings a flying hero down.
 */
#include "game/missions/Mission_Trigger.h"

#include "game/combat/CombatScript.h"
#include "game/combat/EnemyManager.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/Tags.h"
#include "platform/physics/Collider.h"

namespace qv {

void Mission_Trigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(Tags::kPlayer)) return;
    // Switched off first so that the volume cannot fire again; the rest of this call still runs.
    gameObject()->SetActive(false);

    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    GameObject* enemies = Mission_Enemies.Get();
    if (enemies) enemies->SetActive(true);
    if (game) {
        if (GameObject* hero = game->Ground_Hero.Get()) {
            if (auto* combat = hero->GetComponent<CombatScript>()) {
                // Written even when there is no group, which clears the manager of an earlier
                // fight.
                combat->enemyManager = enemies ? enemies->GetComponent<EnemyManager>() : nullptr;
            }
        }
    }
    if (GameObject* hint = Hand_Image.Get()) hint->SetActive(true);
    if (GameObject* arrow = Arrow.Get()) arrow->SetActive(true);

    if (game) {
        GameObject* flyer = game->Fly_Hero.Get();
        if (flyer && flyer->activeInHierarchy()) {
            flyer->SetActive(false);
            if (GameObject* hero = game->Ground_Hero.Get()) hero->SetActive(true);
            game->No_Fly();
        }
    }
    // Fighters have active flags of their own, so waking the group would not show one that is
    // switched off.
    for (const Ref<GameObject>& enemy : Enemies) {
        if (GameObject* e = enemy.Get()) e->SetActive(true);
    }
}

}  // namespace qv
