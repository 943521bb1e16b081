/*
 * Reacts to things touching the city's pickups and parking areas; every trigger handler checks the
 * tag before it acts. Gold coins and the supply drop's claim pay through ProgressRules::AddCoins.
 * The drop runs on two timers that schedule each other, and showing the drop enables its touch box
 * again through OnEnable. The gold count is static, so all coins raise the same number.
 */
#include "game/missions/Pickups.h"

#include <string>

#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "game/core/Tags.h"
#include "game/missions/Wrestling_Script.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace qv {

void Gold_Coins::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag(Tags::kPlayer)) return;
    ++G_Coins;
    // Hiding the coin at once keeps it from being touched and counted again.
    gameObject()->SetActive(false);
    if (GameObject* popUp = Gold_Price_Text.Get()) popUp->SetActive(true);
    if (Text* found = Coin_Found.Get()) {
        // Coins_Collected holds the total set in Start, not the number found, so the third find
        // reads "Gold_Found 3/30".
        found->SetText("Gold_Found " + std::to_string(G_Coins) + "/" + std::to_string(Coins_Collected));
        found->gameObject()->SetActive(true);
    }
    ProgressRules::AddCoins(kReward);
    Invoke(&Gold_Coins::Coin_Reward_False, 2.0f);
}

void Gold_Coins::Coin_Reward_False() {
    if (GameObject* popUp = Gold_Price_Text.Get()) popUp->SetActive(false);
}

void Air_Drop::Start() {
    // The flag is read only here: if it is 0 now, no drop is scheduled by this Start. Otherwise
    // the drop shows at 30 s, hides at 40 s and shows again at 190 s.
    if (Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) != 0) Invoke(&Air_Drop::AirDrop_Spwan, kFirstDelay);
}

void Air_Drop::AirDrop_Spwan() {
    if (GameObject* drop = Air_Drop_Obj.Get()) {
        drop->SetActive(true);
        if (GameObject* spot = Spawn_Point.Get()) {
            drop->transform()->SetPosition(spot->transform()->position());
            drop->transform()->SetRotation(spot->transform()->rotation());
        }
    }
    // Outside the check on the drop, so the cycle keeps running even when there is no object to
    // show.
    Invoke(&Air_Drop::Air_Drop_False, kShown);
}

void Air_Drop::Air_Drop_False() {
    if (GameObject* drop = Air_Drop_Obj.Get()) drop->SetActive(false);
    Invoke(&Air_Drop::AirDrop_Spwan, kHidden);
}

void Air_Drop_Trigger::OnEnable() {
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(true);
}

void Air_Drop_Trigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag(Tags::kPlayer)) return;
    // Only the box is switched off; the crate stays visible until the spawner hides it.
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (GameObject* panel = Reward_Panel.Get()) panel->SetActive(true);
}

// Keeps no record of having paid, so every call adds the coins; closing the panel takes the button
// away until the next touch.
void Air_Drop_Trigger::AirDrop_Reward() {
    if (GameObject* panel = Reward_Panel.Get()) panel->SetActive(false);
    ProgressRules::AddCoins(kReward);
}

void Big_Truck_Manager::OnTriggerEnter(Collider& other) {
    GameObject* touched = other.gameObject();
    if (!touched->CompareTag("coin")) return;
    touched->SetActive(false);
    if (auto* sound = touched->GetComponent<AudioSource>()) sound->Play();
}

void Parking_triiger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag(Tags::kVehicle)) return;
    // The spot holds whichever car the player brings when none was set for it.
    if (!Car) Car = other.transform()->root()->gameObject();
    if (GameObject* car = Car.Get()) {
        // A kinematic body no longer answers to forces, which stops the car; this class does not
        // release it again.
        if (auto* body = car->GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    }
    if (GameObject* button = Get_Out_Button.Get()) {
        button->SetActive(true);
        if (auto* animation = button->GetComponent<Animator>()) animation->SetEnabled(true);
    }
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->SetActive(false);
}

void Park_Car::OnTriggerEnter(Collider& other) {
    GameObject* touched = other.gameObject();
    if (m_fired || (!touched->CompareTag(Tags::kVehicle) && !touched->CompareTag(Tags::kPlayer))) return;
    Wrestling_Script* intro = Wrestling_Script::instance.Get();
    if (!intro) return;
    // Set only once the intro is found, so a touch without one leaves the area armed, and set
    // before the call so that a second arrival is turned away.
    m_fired = true;
    intro->Set_Preferences();
}

}  // namespace qv
