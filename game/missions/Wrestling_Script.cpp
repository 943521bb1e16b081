/*
 * Drives the intro as a chain of delayed calls started by death counts. Update watches the two
 * shared counters and starts the cut-scene or the city move once each, while the other stages are
 * entered through public methods. Scene objects that are not set are skipped, so a stage still
 * runs its remaining steps.
 */
#include "game/missions/Wrestling_Script.h"

#include "game/combat/CombatScript.h"
#include "game/combat/EnemyManager.h"
#include "game/core/GameplayPeers.h"
#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/SceneNames.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

void Show(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& object : objects) Show(object, active);
}

}  // namespace

void Wrestling_Script::Start() {
    instance = this;
    // Both counters refer to shared kill counters, so deaths from before the intro would count
    // towards its stages without this reset.
    Wrestler_Count = 0;
    Island_Count = 0;
    Show(Mission_Enemies, true);
    if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) Canvas = game->Game_Controller;
    ShowAll(Enemies, true);
    if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) buttons->Punch_Button_True();
    Invoke(&Wrestling_Script::Play, kPlayDelay);
}

void Wrestling_Script::Update() {
    if (Wrestler_Count == kWrestlers) {
        // The count stays at its target on later frames, so Killed is what stops the cut-scene
        // being queued again every frame. If the second wrestler falls at 10 s, the camera changes
        // at 11 s, the door opens at 12 s and the controls return at 16 s.
        if (!Killed) Invoke(&Wrestling_Script::Cut_Scene_Camera, kCutSceneDelay);
        Killed = true;
    }
    if (Island_Count == kIslandEnemies && !I_killed) {
        Show(Black_Screen, true);
        Invoke(&Wrestling_Script::City_Spawn, kCitySpawnDelay);
        I_killed = true;
    }
}

// Each stage schedules the next with Invoke, so cancelling here breaks the chain at whatever point
// it has reached.
void Wrestling_Script::OnDisable() {
    CancelInvoke();
    StopAllCoroutines();
}

// Does nothing without a hub, hero or combat script. With them, an unset group or one without an
// EnemyManager clears the hero's current target.
void Wrestling_Script::TargetGroup(const Ref<GameObject>& group) {
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    if (!game) return;
    GameObject* hero = game->Ground_Hero.Get();
    auto* combat = hero ? hero->GetComponent<CombatScript>() : nullptr;
    if (!combat) return;
    GameObject* enemies = group.Get();
    combat->enemyManager = enemies ? enemies->GetComponent<EnemyManager>() : nullptr;
}

void Wrestling_Script::Play() { TargetGroup(Mission_Enemies); }

void Wrestling_Script::Cut_Scene_Camera() {
    Show(Player_Cam, false);
    Show(Cut_Scene_Cam, true);
    Show(Canvas, false);
    Show(Arrow, true);
    Invoke(&Wrestling_Script::Door_Anim, kDoorDelay);
}

void Wrestling_Script::Door_Anim() {
    if (GameObject* door = Door.Get()) {
        // The door may be driven by a clip player or by a state machine; either opens it.
        if (auto* clip = door->GetComponent<Animation>()) clip->SetEnabled(true);
        if (auto* animator = door->GetComponent<Animator>()) animator->SetEnabled(true);
    }
    if (auto* sound = GetComponent<AudioSource>()) sound->SetEnabled(false);
    Invoke(&Wrestling_Script::Canvas_True, kCanvasDelay);
}

void Wrestling_Script::Canvas_True() {
    Show(Canvas, true);
    Show(Player_Cam, true);
    Show(Cut_Scene_Cam, false);
}

void Wrestling_Script::Sit_in_Car() {
    Show(Check_Points, true);
    Show(Colliders, false);
    Show(Particles, false);
    Show(Particles2, false);
    ShowAll(Buttons, false);
}

void Wrestling_Script::Get_out_Car() {
    Show(Check_Points, false);
    ShowAll(Buttons, false);
    for (std::size_t i = 0; i < Door_Colliders.size() && i < 2; ++i) Show(Door_Colliders[i], false);
    if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) buttons->Punch_Button_True();
}

void Wrestling_Script::Beach_Enemies() {
    Show(Enemy_Manager_Beach, true);
    Show(Baseball_Bat, true);
    TargetGroup(Enemy_Manager_Beach);
}

// The black screen goes and the hero moves within the same call, so no frame is drawn between the
// two. He moves only if both he and the spawn point exist; the scenery and car are switched either
// way.
void Wrestling_Script::City_Spawn() {
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    if (game) Show(game->qvMiniMap, true);
    Show(Black_Screen, false);
    if (game) {
        GameObject* hero = game->Ground_Hero.Get();
        GameObject* spawn = City_Spawn_Point.Get();
        if (hero && spawn) {
            hero->transform()->SetPositionAndRotation(spawn->transform()->position(), spawn->transform()->rotation());
        }
    }
    Show(Baseball_Bat, false);
    Show(Car_2, true);
    Show(Particles2, true);
    if (game) Show(game->Enviornment, true);
    if (IHeroButtons* buttons = Peers::Published<IHeroButtons::ins>(this)) {
        if (GameObject* slot = buttons->FireButton(kHiddenSlot)) slot->SetActive(false);
    }
    if (game) game->Vehicles();
}

void Wrestling_Script::Set_Preferences() {
    SceneManager::LoadScene(SceneNames::kGamePlay);
    Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
    // Keeps Update from queuing the city move if the island count reaches its target after the
    // intro has ended.
    I_killed = true;
}

}  // namespace qv
