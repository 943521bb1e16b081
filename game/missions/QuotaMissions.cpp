/*
 * Runs the story missions that end when a kill counter fills, with one shared flow in the base
 * class and small subclasses that supply the parts. Start_Mission zeroes the counter and raises
 * the running flag; Update watches both and at the quota calls Reward, which pays and shows the
 * panel. The next button then leads to the main menu or back to the city. State is reached through
 * virtual accessors such as Counter() and Running(), so the shared code changes the subclass's own
 * fields.
 */
#include "game/missions/QuotaMissions.h"

#include <string>

#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/SceneNames.h"
#include "game/core/TimeController.h"
#include "game/core/levelmanager.h"
#include "game/missions/MissionSupport.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

/// The hero object the player chose, from level set-up's list; the hub's ground hero
/// when the stored choice is out of range.
GameObject* ChosenHero() {
    const int index = Prefs::GetInt(ProgressKeys::kHero);
    if (levelmanager* level = levelmanager::instance.Get()) {
        if (index >= 0 && static_cast<std::size_t>(index) < level->players.size()) {
            // An entry that is in range but empty also falls through to the warning and the hub's
            // hero.
            if (GameObject* hero = level->players[static_cast<std::size_t>(index)].Get()) return hero;
        }
        Log::Warning("mission start: stored hero " + std::to_string(index) +
                     " is not in the level's hero list; moving the hero in use instead");
    }
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    return game ? game->Ground_Hero.Get() : nullptr;
}

}  // namespace

void QuotaMissionManager::Start_Mission() {
    MissionSupport::LandFlyingHero(false);
    AfterLanding();
    // The counter is a static tally that outlives a run: if the last one ended at 5 and were kept,
    // the next Update would pay at once.
    Counter() = 0;
    MissionSupport::SetActive(BriefingImage(), false);
    TimeController::starttimer = true;
    Running() = true;
    MissionSupport::ShowTriggers(false);
    MissionSupport::SetActive(Mission, true);
    GameObject* area = Mission.Get();
    GameObject* hero = ChosenHero();
    // With no mission area or no hero the placing is skipped without a message, and the mission
    // still starts.
    if (area && hero) {
        if (GameObject* start = area->childCount() > 0 ? area->GetChild(0) : nullptr) {
            hero->transform()->SetPosition(start->transform()->position());
            hero->transform()->SetRotation(start->transform()->rotation());
        } else {
            Log::Warning(area->name() + " has no start point (child 0); the hero stays where it is");
        }
    }
    MissionSupport::SetActive(Demo_Scene, false);
    MissionSupport::SetActive(Target_Destination, true);
    Button_True();
}

void QuotaMissionManager::Update() {
    // With kQuota at 5, a count of 4 returns here and 5 goes on; so does 6, so two deaths in one
    // frame can't step over the end.
    if (!Running() || Counter() <= kQuota - 1) return;
    Reward();
    // The counter stays at five or more after the payout, so a flag left raised would pay again
    // every frame.
    Running() = false;
    Log::Info("kill=" + std::to_string(Counter()));
}

void QuotaMissionManager::Reward() {
    MissionSupport::SetActive(Reward_Panel, true);
    MissionSupport::SetActive(Hand_Image, false);
    MissionSupport::PayCash(MissionSupport::kQuotaReward);
    MissionSupport::WinParticles(true);
    Invoke(&QuotaMissionManager::particle_False, MissionSupport::kParticleSeconds);
}

void QuotaMissionManager::particle_False() { MissionSupport::WinParticles(false); }

void QuotaMissionManager::Button_True() { MissionSupport::HeroButtons(true); }

void QuotaMissionManager::Skip_Mission() {
    MissionSupport::SetActive(BriefingImage(), false);
    MissionSupport::SetActive(Demo_Scene, false);
    // Gives back the buttons that the marker hid on entry; Running() and the counter are left as
    // they are.
    Button_True();
}

void QuotaMissionManager::Reward_Next_Button() {
    if (Prefs::GetInt(SideMissionFlag()) == 1) {
        SceneManager::LoadScene(SceneNames::kMainMenu);
        return;
    }
    BackToCity();
}

void QuotaMissionManager::BackToCity() {
    MissionSupport::SetActive(Reward_Panel, false);
    MissionSupport::ShowTriggers(true);
    MissionSupport::SetActive(Mission, false);
    MissionSupport::SetActive(EnemyGroup(), false);
}

void Bank_manager::OnDisable() {
    CancelInvoke();
    StopAllCoroutines();
}

std::string_view Bank_manager::SideMissionFlag() const { return ProgressKeys::kRobbery; }

std::string_view Club_manager::SideMissionFlag() const { return ProgressKeys::kPoliceChase; }

void Bomb_Blast_manager::Awake() {
    ins = this;
    mediation = Peers::Anywhere<IAdvertManager>(this);
}

void Bomb_Blast_manager::AfterLanding() { Prefs::SetInt(ProgressKeys::kFirstPlayM1, 1); }

std::string_view Bomb_Blast_manager::SideMissionFlag() const { return ProgressKeys::kGangsterChase; }

void Bomb_Blast_manager::Reward_Next_Button() {
    if (IAdvertManager* ads = mediation.Get()) ads->ShowInterstitial();
    if (Prefs::GetInt(SideMissionFlag()) == 1)
        SceneManager::LoadScene(SceneNames::kMainMenu);
    else
        BackToCity();
    // Reached after either branch. AfterLanding stored this flag at the start, and in the city
    // case BackToCity has already shown the markers again.
    if (Prefs::GetInt(ProgressKeys::kFirstPlayM1) == 1) {
        if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) game->All_Triggers_Active();
    }
}

}  // namespace qv
