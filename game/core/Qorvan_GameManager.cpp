/*
 * Switches the gameplay scene between modes by turning object groups on and off, setting the time
 * scale and scheduling follow-up steps with Invoke. Start picks the intro or the city path from
 * the stored wrestling flag, and the intro then runs as a chain of delayed calls. Peers that a
 * lookup does not find are skipped. Balance and level changes go through ProgressRules, and Update
 * shows the stored coins. Pausing and the result panels bring the time scale to 0; Resume or the
 * next Start sets it back to 1.
 */
#include "game/core/Qorvan_GameManager.h"

#include <string>

#include "game/core/GameplayPeers.h"
#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "game/core/RefHelpers.h"
#include "game/core/SceneNames.h"
#include "game/core/levelmanager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Log.h"
#include "platform/services/Platform.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr int kTargetFrameRate = 300;
// Child positions under Mission_triggers, so trigger 20 needs a parent with at least 21 children.
constexpr int kTriggerM1 = 0;
constexpr int kTriggerM2 = 10;
constexpr int kTriggerM3 = 20;
constexpr int kPunchSlot = 5;
constexpr int kComboSlot = 11;
/// Async loads report this progress once the scene is ready to open.
constexpr float kReadyProgress = 0.9f;

// The panel is up (its own flag: the panels' canvas stays on).
bool IsActive(const Ref<GameObject>& object) {
    const GameObject* o = object.Get();
    return o && o->activeSelf();
}

bool CityPath() { return Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) != 0; }

// Puts `target` where `source` stands, facing the same way.
void CopyPose(const Ref<GameObject>& source, const Ref<GameObject>& target) {
    GameObject* from = source.Get();
    GameObject* to = target.Get();
    if (!from || !to) return;
    to->transform()->SetPositionAndRotation(from->transform()->position(), from->transform()->rotation());
}

}  // namespace

void Qorvan_GameManager::Awake() { m_audio = GetComponent<AudioSource>(); }

void Qorvan_GameManager::Start() {
    // Set before any peer is called, so one that calls back through ins finds this controller.
    // Code that runs before this Start still sees the earlier value.
    ins = this;
    mediation = Peers::Anywhere<IAdvertManager>(this);
    Time::SetTargetFrameRate(kTargetFrameRate);
    // A pause or result panel may have left the scale at 0, and Restart and Next1 load the scene
    // without touching it; without this line the new run could start frozen.
    Time::SetTimeScale(1.0f);

    // Common starting state: the city branch turns the mini-map back on, while the intro branch
    // hides the city and its vehicles again.
    SetActive(qvMiniMap, false);
    SetActive(Enviornment, true);
    Vehicles();

    if (CityPath()) {
        Log::Info("Is else");
        SetActive(qvMiniMap, true);
        SetActive(Enviornment, true);
        ApplySky(0);
        Vehicles();
    } else {
        Log::Info("Is comes first time in this line?");
        SetActive(blankImage, true);
        SetActive(Wrestling_Level, true);
        // The black cover stays up for this second. First_Play_Wrestling then schedules the prompt
        // another second on, so it appears about 1 + 1 = 2 seconds after Start.
        Invoke(&Qorvan_GameManager::First_Play_Wrestling, kIntroStepDelay);
        SetActive(Enviornment, false);
        SetActive(Pause_Button, true);
        SetActive(Coin_Bar, false);
        ApplySky(1);
        Vehicles_off();
        SceneManager::LoadScene(SceneNames::kRiverDemo, LoadSceneMode::Additive);
    }

    if (Prefs::GetInt(ProgressKeys::kFirstPlayM1) == 0) First_Play_M3();
    if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) buttons->Buttons_On();
}

void Qorvan_GameManager::Update() {
    if (TouchControls::GetButtonDown(kPauseControl)) Pause_Toggle();
    totalcash = Prefs::GetInt(ProgressKeys::kCash);
    // m_cashShown makes the first write happen even for a balance of 0, which would equal the
    // initial m_shownCash. While Coin_Text is empty neither field moves, so the text is written
    // once a label is there.
    if (m_cashShown && totalcash == m_shownCash) return;
    if (Text* text = Coin_Text.Get()) {
        text->SetText(std::to_string(totalcash));
        m_shownCash = totalcash;
        m_cashShown = true;
    }
}

void Qorvan_GameManager::OnDisable() {
    CancelInvoke();
    StopAllCoroutines();
}

void Qorvan_GameManager::Fly_Button() {
    SetActive(Fly_Hero, true);
    SetActive(FlyCam, true);
    SetActive(FlyCanvas, true);
    SetActive(Ground_Hero, false);
    SetActive(Ground_Cam, false);
    SetActive(Game_Controller, false);
    // The ground hero is already hidden here, but its transform still holds the take-off spot.
    CopyPose(Ground_Hero, Fly_Hero);
    if (ITrafficCameras* cameras = Peers::Published<ITrafficCameras::manager>(this)) cameras->UseFlyingCamera(true);
    if (IMapPlayer* map = Peers::Published<IMapPlayer::ins>(this)) map->SetPlayer(Fly_Hero.Get());
    SetActive(Pause_Button, false);
    // Fly_Toggle_Delay reads the mode when it fires, so two quick switches, each with its own
    // pending call, settle on the last mode.
    Invoke(&Qorvan_GameManager::Fly_Toggle_Delay, kFlyToggleDelay);
}

void Qorvan_GameManager::No_Fly() {
    SetActive(Fly_Hero, false);
    SetActive(FlyCam, false);
    SetActive(FlyCanvas, false);
    SetActive(Ground_Hero, true);
    SetActive(Ground_Cam, true);
    SetActive(Game_Controller, true);
    CopyPose(Fly_Hero, Ground_Hero);
    if (IMapPlayer* map = Peers::Published<IMapPlayer::ins>(this)) map->SetPlayer(Ground_Hero.Get());
    if (ITrafficCameras* cameras = Peers::Published<ITrafficCameras::manager>(this)) cameras->UseFlyingCamera(false);
    SetActive(Pause_Button, true);
    Invoke(&Qorvan_GameManager::Fly_Toggle_Delay, kFlyToggleDelay);
}

void Qorvan_GameManager::Fly_Toggle_Delay() {
    // Flight is on while the flying hero is shown and off once it is hidden (it is
    // inactive after a landing; the toggle reaches it anyway). The player may have
    // switched flight by hand in the meantime, so toggle only when it is not already
    // in that state: a blind flip would leave the hidden hero flying after a landing
    // from a walk, and drop it out of the sky a second after the next take-off.
    GameObject* flyer = Fly_Hero.Get();
    if (!flyer) return;
    IFlightToggle* flight = Peers::On<IFlightToggle>(this, flyer);
    if (flight && flight->IsFlying() != flyer->activeSelf()) flight->FlyToggle();
}

void Qorvan_GameManager::Enter_Heli() {
    if (IAdvertManager* ads = mediation.Get(); ads && Reachability::IsOnline()) ads->ShowInterstitial();
    if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) buttons->Enter_Heli_Function();
    SetActive(Ground_Cam, false);
    SetActive(Ground_Hero, false);
    SetActive(Heli_Cam, true);
}

void Qorvan_GameManager::Exit_Heli() {
    if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) {
        buttons->Buttons_On();
        buttons->Exit_Heli();
    }
    SetActive(Ground_Cam, true);
    SetActive(Ground_Hero, true);
    SetActive(Heli_Cam, false);
}

void Qorvan_GameManager::Success() {
    // The selected level stays as it is: winning level 5 with 5 unlocked stores 6 as unlocked, and
    // Next1 later moves the selection to 6. The coins below are paid on replays too.
    if (ProgressRules::UnlockNextLevel()) {
        Log::Info(" Selected Level is " + std::to_string(Prefs::GetInt(ProgressKeys::kSelectedLevel)));
        Log::Info(" Unlocked Levels is " + std::to_string(Prefs::GetInt(ProgressKeys::kUnlockedLevels)));
        Log::Info("Unlocked level!!!");
    }
    ProgressRules::AddCoins(1000);
    SetActive(successpanel, true);
    // The panel is up at once, while the scene runs on for 4 seconds before delays stops it;
    // Timeup stops it immediately.
    Invoke(&Qorvan_GameManager::delays, kFreezeDelay);
}

void Qorvan_GameManager::Failed() {
    SetActive(failpanel, true);
    Log::Info("failllllllllll");
    Invoke(&Qorvan_GameManager::delays, kFreezeDelay);
}

void Qorvan_GameManager::delays() { Time::SetTimeScale(0.0f); }

void Qorvan_GameManager::Timeup() {
    Time::SetTimeScale(0.0f);
    SetActive(timeuppanel, true);
}

void Qorvan_GameManager::Paused() {
    PlayClick();
    Time::SetTimeScale(0.0f);
    SetActive(pausedpanel, true);
}

void Qorvan_GameManager::Resume() {
    PlayClick();
    SetActive(pausedpanel, false);
    Time::SetTimeScale(1.0f);
}

void Qorvan_GameManager::Pause_Toggle() {
    // The panels' active flags are the only record of the pause state. Quit hides the pause panel
    // while its question is up and leaves time at 0, so one press returns to the pause panel and a
    // second one resumes.
    if (IsActive(quitConfirmPanel)) {
        Quit_Cancel();
    } else if (IsActive(pausedpanel)) {
        Resume();
    } else if (!IsActive(successpanel) && !IsActive(failpanel) && !IsActive(timeuppanel)) {
        Paused();
    }
}

void Qorvan_GameManager::Quit() {
    PlayClick();
    SetActive(pausedpanel, false);
    SetActive(quitConfirmPanel, true);
}

void Qorvan_GameManager::Quit_Confirm() {
    PlayClick();
    Log::Info("quit from the pause panel");
    Platform::QuitApplication();
}

void Qorvan_GameManager::Quit_Cancel() {
    PlayClick();
    SetActive(quitConfirmPanel, false);
    SetActive(pausedpanel, true);
}

void Qorvan_GameManager::Next() {
    PlayClick();
    SceneManager::LoadScene(SceneNames::kMainMenu);
}

void Qorvan_GameManager::Next1() {
    PlayClick();
    // Stored before the load, so the new selection is in place when the scene opens. The result is
    // ignored because the scene is loaded either way.
    ProgressRules::AdvanceSelectedLevel();
    SceneManager::LoadScene(SceneNames::kGamePlay);
}

void Qorvan_GameManager::Restart() {
    PlayClick();
    SceneManager::LoadScene(SceneNames::kGamePlay);
}

void Qorvan_GameManager::Home() {
    PlayClick();
    StartCoroutine(LoadYourAsyncScene1());
}

Routine Qorvan_GameManager::LoadYourAsyncScene1() {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(SceneNames::kMainMenu);
    load->allowSceneActivation = false;
    while (!load->isDone) {
        // With activation held back the load cannot finish, so isDone turns true only after this
        // line allows it; without it the loop would not end. Waiting by frame rather than by
        // seconds keeps the check running while the time scale is 0.
        if (load->progress >= kReadyProgress) load->allowSceneActivation = true;
        co_await NextFrame{};
    }
}

void Qorvan_GameManager::Vehicles() { SetVehiclesActive(true); }

void Qorvan_GameManager::Vehicles_off() { SetVehiclesActive(false); }

void Qorvan_GameManager::First_Play_M1() {
    // On the intro path this returns with the triggers left as they are, not hidden.
    if (CityPath()) OnlyTrigger(kTriggerM1);
}

void Qorvan_GameManager::First_Play_M2() { OnlyTrigger(kTriggerM2); }

void Qorvan_GameManager::First_Play_M3() {
    if (CityPath()) OnlyTrigger(kTriggerM3);
}

void Qorvan_GameManager::All_Triggers_Active() {
    GameObject* triggers = Mission_triggers.Get();
    if (!triggers) return;
    for (int i = 0; i < triggers->childCount(); ++i) triggers->GetChild(i)->SetActive(true);
}

void Qorvan_GameManager::First_Play_Wrestling() {
    DeactivateAllTriggers();
    // Replaces the hero before the pose is set, so the selected player is the one moved to the
    // spawn point. Without a level manager the present Ground_Hero is used.
    if (levelmanager* level = levelmanager::instance.Get()) Ground_Hero = level->SelectedPlayer();
    SetActive(blankImage, false);
    if (GameObject* hero = Ground_Hero.Get(); hero && !Spawn_Points.empty()) {
        if (GameObject* spawn = Spawn_Points.front().Get()) {
            hero->transform()->SetPositionAndRotation(spawn->transform()->position(), spawn->transform()->rotation());
        }
    }
    if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) {
        buttons->Punch_Button_True();
        if (GameObject* combo = buttons->FireButton(kComboSlot)) {
            if (Animator* attention = combo->GetComponent<Animator>()) attention->SetEnabled(true);
        }
    }
    Invoke(&Qorvan_GameManager::Wrestling_Tutorial_True, kIntroStepDelay);
}

void Qorvan_GameManager::Wrestling_Tutorial_True() {
    SetActive(Wrestling_Tutorial, true);
    if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) {
        if (GameObject* punch = buttons->FireButton(kPunchSlot)) punch->SetActive(false);
    }
    // At 0.01 one second of game time takes 100 real seconds; Wrestling_Tutorial_False restores
    // normal speed.
    Time::SetTimeScale(kTutorialTimeScale);
}

void Qorvan_GameManager::Wrestling_Tutorial_False() {
    Time::SetTimeScale(1.0f);
    SetActive(Wrestling_Tutorial, false);
}

void Qorvan_GameManager::PlayClick() {
    AudioSource* audio = m_audio.Get();
    // A missing source or clip only costs the sound; the button's action still follows.
    if (audio && buttonSound) audio->PlayOneShot(buttonSound);
}

void Qorvan_GameManager::SetVehiclesActive(bool active) {
    for (const Ref<GameObject>& vehicle : Enviornment_Vehicles) SetActive(vehicle, active);
}

void Qorvan_GameManager::DeactivateAllTriggers() {
    GameObject* triggers = Mission_triggers.Get();
    if (!triggers) return;
    for (int i = 0; i < triggers->childCount(); ++i) triggers->GetChild(i)->SetActive(false);
}

void Qorvan_GameManager::OnlyTrigger(int index) {
    // Runs before the range check, so a scene with 15 children asked for trigger 20 ends with all
    // of them hidden and a warning logged.
    DeactivateAllTriggers();
    GameObject* triggers = Mission_triggers.Get();
    if (!triggers) return;
    if (index >= triggers->childCount()) {
        Log::Warning("Qorvan_GameManager '" + name() + "': Mission_triggers has " +
                     std::to_string(triggers->childCount()) + " triggers, so trigger " + std::to_string(index) +
                     " cannot be opened; add the missing triggers to the scene");
        return;
    }
    triggers->GetChild(index)->SetActive(true);
}

void Qorvan_GameManager::ApplySky(std::size_t index) {
    // With fewer skies than asked for, the current skybox stays: a one-element list serves index 0
    // and skips index 1.
    if (index < Sky_Box.size()) RenderSettings::SetSkybox(Sky_Box[index]);
}

}  // namespace qv
