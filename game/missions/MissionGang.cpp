/*
 * Keeps a street gang ready to fight by rebuilding it when it is no longer whole. Being shown only
 * marks a wake as pending, and only with wakeWithArea set. The next Update calls Refresh first, so
 * that Wake has a full group to switch on, and Wake then points the hero's CombatScript at the
 * gang's director. Refresh can also be called by itself, which does not run Wake.
 */
#include "game/missions/MissionGang.h"

#include "game/combat/CombatScript.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/FighterBuilder.h"
#include "game/core/Qorvan_GameManager.h"
#include "platform/core/Engine.h"

namespace qv {

void MissionGang::OnEnable() {
    if (wakeWithArea) m_wakePending = true;
}

void MissionGang::Update() {
    if (!m_wakePending) return;
    m_wakePending = false;
    Refresh();
    Wake();
}

bool MissionGang::Fresh() const {
    if (!m_group) return false;
    for (const Ref<GameObject>& member : m_members) {
        GameObject* m = member.Get();
        if (!m) return false;
        const auto* health = m->GetComponent<DamageManager>();
        // A member without a DamageManager counts as down, like one at 0 HP.
        if (!health || health->HP <= 0) return false;
    }
    return true;
}

void MissionGang::Refresh() {
    if (Fresh()) return;
    if (GameObject* old = m_group.Get()) {
        // Renamed so a path lookup this frame finds the new gang, not the one on its way out.
        old->SetName(gangName + "_old");
        // Destruction may not take effect at once, so the old gang is hidden straight away.
        old->SetActive(false);
        Destroy(old);
    }
    std::vector<GameObject*> members;
    EnemyManager* director =
        FighterBuilder::BuildGang(gangName, transform()->TransformPoint(localCentre), count, radius, &members);
    GameObject* group = director->gameObject();
    group->transform()->SetParent(transform());
    m_group = group;
    m_members.clear();
    for (GameObject* m : members) m_members.emplace_back(m);
    // Called last, so a callback that asks Group() or Director() already gets the new gang.
    if (onBuilt) onBuilt(group, members);
}

EnemyManager* MissionGang::Director() const {
    GameObject* group = m_group.Get();
    return group ? group->GetComponent<EnemyManager>() : nullptr;
}

void MissionGang::Wake() {
    GameObject* group = m_group.Get();
    if (!group) return;
    group->SetActive(true);
    for (const Ref<GameObject>& member : m_members) {
        if (GameObject* m = member.Get()) m->SetActive(true);
    }
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    GameObject* hero = game ? game->Ground_Hero.Get() : nullptr;
    if (auto* combat = hero ? hero->GetComponent<CombatScript>() : nullptr) combat->enemyManager = Director();
}

}  // namespace qv
