/*
 * Plays the jump as a chain of timed stages. A player entering the trigger is hidden with his
 * camera and the ground controls, then Diving_Cam, Diving, Swiming and Super_Hero_on_Island
 * follow, each scheduling the next, so at most one stage is pending. Player carries the hero from
 * the first stage to the last, which puts him on the island and gives the controls back.
 */
#include "game/missions/Parachute_Open_Trigger.h"

#include "game/core/Qorvan_GameManager.h"
#include "game/core/RefHelpers.h"
#include "game/core/Tags.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"

namespace qv {

// Does nothing when no game manager exists, so the jump still plays without one.
void Parachute_Open_Trigger::ShowGroundControls(bool on) {
    if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) SetActive(game->Game_Controller, on);
}

void Parachute_Open_Trigger::OnTriggerEnter(Collider& other) {
    // Other colliders are ignored, so a vehicle or prop without the player tag cannot start the
    // jump.
    if (!other.gameObject()->CompareTag(Tags::kPlayer)) return;
    // The hero who walked in is the one the stand-ins play (any of the heroes can be chosen).
    if (auto* walker = other.gameObject()->GetComponentInParent<ThirdPersonCharacter>()) Player = walker->gameObject();
    // A roll asked for on the way in would otherwise fire when the hero is back.
    if (GameObject* hero = Player.Get()) {
        if (auto* character = hero->GetComponent<ThirdPersonCharacter>()) character->Roll = false;
    }
    SetActive(Player, false);
    SetActive(Player_Cam, false);
    SetActive(Parachute_Spider, true);
    SetActive(Parachute_Cam, true);
    if (auto* sound = GetComponent<AudioSource>()) sound->Play();
    ShowGroundControls(false);
    // Walking in again starts the whole sequence over.
    CancelInvoke();
    Invoke(&Parachute_Open_Trigger::Diving_Cam, kDivingCamAt);
}

void Parachute_Open_Trigger::Diving_Cam() {
    // The new camera goes on before the old one goes off, so there is no moment between the two
    // lines with neither.
    SetActive(Camera_Diving, true);
    SetActive(Parachute_Cam, false);
    // The constants count from the jump but Invoke counts from now, hence the difference: 13 - 9 =
    // 4 s here, then 2 s and 10 s, which ends at 25 s.
    Invoke(&Parachute_Open_Trigger::Diving, kDivingAt - kDivingCamAt);
}

void Parachute_Open_Trigger::Diving() {
    SetActive(Water_Impact, true);
    SetActive(Swim_Spider_Parent, true);
    SetActive(Parachute_Spider, false);
    if (Animator* swim = Swim_Anim.Get()) swim->Play("Swim_Idle");
    Invoke(&Parachute_Open_Trigger::Swiming, kSwimmingAt - kDivingAt);
}

void Parachute_Open_Trigger::Swiming() {
    // Enables the Animation on the swimmer's own object, while Swim_Anim changes separately from
    // idle to forward.
    if (GameObject* swimmer = Swim_Spider_Parent.Get()) {
        if (auto* path = swimmer->GetComponent<Animation>()) path->SetEnabled(true);
    }
    SetActive(Swim_Cam, true);
    SetActive(Camera_Diving, false);
    if (Animator* swim = Swim_Anim.Get()) swim->Play("Swim_Forward");
    Invoke(&Parachute_Open_Trigger::Super_Hero_on_Island, kOnIslandAt - kSwimmingAt);
}

void Parachute_Open_Trigger::Super_Hero_on_Island() {
    SetActive(Car, true);
    SetActive(Player, true);
    if (GameObject* hero = Player.Get()) {
        // With no spawn point set, the hero is still switched on but keeps the position he had.
        if (GameObject* spot = Island_Spawn_Point.Get()) {
            hero->transform()->SetPositionAndRotation(spot->transform()->position(), spot->transform()->rotation());
        }
    }
    // Comes after the move, so the camera returns with the hero already in place.
    SetActive(Player_Cam, true);
    SetActive(Swim_Spider_Parent, false);
    ShowGroundControls(true);
}

}  // namespace qv
