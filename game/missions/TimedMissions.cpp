/*
 * Runs the story missions that last a fixed time and pay for what was counted in it. Each
 * manager's Start_Mission sets up its scene objects, calls RunCountdown and raises kill_Start;
 * from then on the shared Update refreshes the live label and watches the TimeController on the
 * same object. When the time is used up, Update calls the mission's Reward, which shows the panel
 * and passes its labels to PayOut. The next button puts the markers back, while Skip_Mission only
 * closes the briefing and returns the hero's buttons.
 */
#include "game/missions/TimedMissions.h"

#include <string>

#include "game/combat/CombatScript.h"
#include "game/combat/EnemyManager.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/TimeController.h"
#include "game/missions/MissionSupport.h"
#include "game/powers/WeaponController.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

void SetLabel(Text* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

}  // namespace

void TimedMissionManager::Start() {
    if (!Countdown())
        Log::Warning(gameObject()->name() + " has no TimeController beside it; its mission can never end");
}

TimeController* TimedMissionManager::Countdown() {
    // Looked up on first use: the countdown may be added to the object after the manager woke.
    if (!m_timer) m_timer = GetComponent<TimeController>();
    // While none is found the lookup is repeated on the next call, so callers must accept null.
    return m_timer.Get();
}

void TimedMissionManager::Update() {
    if (kill_Start) SetLabel(LiveLabel(), Count());
    TimeController* timer = Countdown();
    // The time can stay at or below zero after the end, so kill_Start is what keeps the reward to
    // one per run.
    if (timer && timer->timeToCompleteLevel <= 0.0f && kill_Start) {
        Reward();
        timer->SetEnabled(false);
        kill_Start = false;
    }
}

void TimedMissionManager::OnDisable() {
    CancelInvoke();
    StopAllCoroutines();
}

void TimedMissionManager::particle_False() { MissionSupport::WinParticles(false); }

void TimedMissionManager::Button_True() { MissionSupport::HeroButtons(true); }

void TimedMissionManager::RunCountdown(float seconds) {
    if (TimeController* timer = Countdown()) {
        // Refilled before the callers raise kill_Start: left at zero from the last run, it would
        // end the new mission at the next Update. Enabling is needed because Update switched the
        // timer off when that run ended.
        timer->timeToCompleteLevel = seconds;
        timer->SetEnabled(true);
    }
    TimeController::starttimer = true;
}

void TimedMissionManager::PayOut(Text* total, Text* coins) {
    SetLabel(total, Count());
    // The same stored product is shown and paid, so the panel and the cash agree. A count of zero
    // still goes through, particles included.
    Reward_Count = ProgressRules::SaturatedProduct(Count(), MissionSupport::kCoinsPerKill);
    SetLabel(coins, Reward_Count);
    MissionSupport::PayCash(Reward_Count);
    MissionSupport::WinParticles(true);
    Invoke(&TimedMissionManager::particle_False, MissionSupport::kParticleSeconds);
}

void FightEnemy_Manager::Start_Mission() {
    MissionSupport::LandFlyingHero(false);
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    GameObject* hero = game ? game->Ground_Hero.Get() : nullptr;
    if (auto* combat = hero ? hero->GetComponent<CombatScript>() : nullptr) {
        GameObject* group = Mission_Enemies.Get();
        // Points the hero's combat at this mission's group; a missing group sets it to null rather
        // than keeping the previous one.
        combat->enemyManager = group ? group->GetComponent<EnemyManager>() : nullptr;
    }
    if (TimeController* timer = Countdown()) timer->timeToCompleteLevel = kSeconds;
    MissionSupport::SetActive(Kill_Text, true);
    kill_Count = 0;
    // Hidden at the point where the other two missions hide their briefing image; Skip_Mission
    // hides it too.
    MissionSupport::SetActive(Fight_Enemy_Manager, false);
    MissionSupport::SetActive(Timer, true);
    RunCountdown(kSeconds);
    kill_Start = true;
    MissionSupport::ShowTriggers(false);
    if (GameObject* root = Enemy_manager.Get()) {
        root->SetActive(true);
        if (hero) {
            // The enemy root is brought to the hero's place and facing; without a hero it appears
            // where it last stood.
            root->transform()->SetPosition(hero->transform()->position());
            root->transform()->SetRotation(hero->transform()->rotation());
        }
    }
    // Reward switches each enemy off on its own, so a repeat needs each one switched on again, not
    // just the root.
    for (const Ref<GameObject>& enemy : Enemies) MissionSupport::SetActive(enemy, true);
    MissionSupport::SetActive(Hand_Image, true);
    Button_True();
}

void FightEnemy_Manager::Reward() {
    MissionSupport::SetActive(Reward_Panel, true);
    MissionSupport::SetActive(Kill_Text, false);
    MissionSupport::SetActive(Timer, false);
    MissionSupport::SetActive(Hand_Image, false);
    for (const Ref<GameObject>& enemy : Enemies) MissionSupport::SetActive(enemy, false);
    PayOut(TotalKills.Get(), Kill_Reward_Text.Get());
}

void FightEnemy_Manager::Reward_Next_Button() {
    MissionSupport::SetActive(Reward_Panel, false);
    MissionSupport::ShowTriggers(true);
    MissionSupport::SetActive(Enemy_manager, false);
}

void FightEnemy_Manager::Skip_Mission() {
    MissionSupport::SetActive(Fight_Enemy_Manager, false);
    Button_True();
}

void Kill_Civilians_Manager::Start_Mission() {
    if (MissionSupport::LandFlyingHero(false)) Log::Info("ashbdhabfa");
    if (WeaponController* weapons = WeaponController::ins.Get()) weapons->gunshooton();
    // CheckPoint_Manager's next button reads this flag: once it is 1, First_Play_M3 is no longer
    // called from there.
    Prefs::SetInt(ProgressKeys::kFirstPlayM3, 1);
    if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) MissionSupport::SetActive(game->Target_Arrow, false);
    kill_Count = 0;
    MissionSupport::SetActive(Kill_Text, true);
    MissionSupport::SetActive(Kill_Civilians_Image, false);
    MissionSupport::SetActive(Timer, true);
    RunCountdown(kSeconds);
    kill_Start = true;
    MissionSupport::ShowTriggers(false);
}

void Kill_Civilians_Manager::Reward() {
    MissionSupport::SetActive(Kill_Text, false);
    MissionSupport::SetActive(Timer, false);
    MissionSupport::SetActive(Reward_Panel, true);
    PayOut(TotalKills.Get(), Kill_Reward_Text.Get());
}

void Kill_Civilians_Manager::Reward_Next_Button() {
    if (WeaponController* weapons = WeaponController::ins.Get()) weapons->gunshooton();
    MissionSupport::SetActive(Reward_Panel, false);
    MissionSupport::ShowTriggers(true);
}

void Kill_Civilians_Manager::Skip_Mission() {
    MissionSupport::SetActive(Kill_Civilians_Image, false);
    Button_True();
}

void CheckPoint_Manager::Start_Mission() {
    MissionSupport::LandFlyingHero(false);
    MissionSupport::SetActive(CheckPoint_Text, true);
    MissionSupport::SetActive(Check_Point_Image, false);
    MissionSupport::SetActive(Timer, true);
    RunCountdown(kSeconds);
    kill_Start = true;
    MissionSupport::ShowTriggers(false);
    Kill_Civilians_Manager::kill_Count = 0;
    if (WeaponController* weapons = WeaponController::ins.Get()) weapons->carspawned();
    MissionSupport::SetActive(Get_OUT_Button, false);
    Button_True();
}

void CheckPoint_Manager::Reward() {
    // Lowered before paying, though Update lowers it afterwards as well, so a call to Reward from
    // elsewhere isn't followed by a second payout when the time ends.
    kill_Start = false;
    MissionSupport::SetActive(Reward_Panel, true);
    MissionSupport::SetActive(Check_points, false);
    PayOut(TotalCheckPoints.Get(), CheckPoint_Reward_Text.Get());
}

void CheckPoint_Manager::Reward_Next_Button() {
    MissionSupport::SetActive(Reward_Panel, false);
    MissionSupport::ShowTriggers(true);
    // The label and the timer stay up until this button, while the other two missions hide theirs
    // in Reward.
    MissionSupport::SetActive(CheckPoint_Text, false);
    MissionSupport::SetActive(Check_Point_Image, false);
    MissionSupport::SetActive(Timer, false);
    MissionSupport::SetActive(Get_OUT_Button, true);
    if (Prefs::GetInt(ProgressKeys::kFirstPlayM3) == 0) {
        if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) game->First_Play_M3();
    }
}

void CheckPoint_Manager::Skip_Mission() {
    MissionSupport::SetActive(Check_Point_Image, false);
    Button_True();
}

}  // namespace qv
