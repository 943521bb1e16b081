/*
 * Looks the hub up afresh in each helper that needs it, so nothing is kept between calls and a
 * helper can run before the hub exists. The hub's optional objects are switched through SetActive,
 * which skips an empty reference.
 */
#include "game/missions/MissionSupport.h"

#include "game/core/ProgressRules.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/hero/weapons.h"

namespace qv::MissionSupport {

// The flyer's own active state is the test for flight, so a second call in a row returns false and
// does not run No_Fly again.
bool LandFlyingHero(bool throughController) {
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    if (!game) return false;
    GameObject* flyer = game->Fly_Hero.Get();
    if (!flyer || !flyer->activeInHierarchy()) return false;
    flyer->SetActive(false);
    SetActive(game->Ground_Hero, true);
    if (throughController) game->No_Fly();
    return true;
}

void HeroButtons(bool on) {
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    GameObject* hero = game ? game->Ground_Hero.Get() : nullptr;
    auto* buttons = hero ? hero->GetComponent<weapons>() : nullptr;
    if (!buttons) return;
    if (on)
        buttons->Buttons_On();
    else
        buttons->Buttons_off();
}

void ShowTriggers(bool show) {
    if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) SetActive(game->Mission_triggers, show);
}

void WinParticles(bool show) {
    if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) SetActive(game->Win_Particles, show);
}

void PayCash(int coins) { ProgressRules::AddCoins(coins); }

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace qv::MissionSupport
