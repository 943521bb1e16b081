/*
 * When a body tagged as the player enters, hides the parachute if one is set and raises Roll on
 * the character found on that body or above it.
 */
#include "game/missions/Wrestler_Trigger_Jump.h"

#include "game/core/Tags.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "platform/physics/Collider.h"

namespace qv {

void Wrestler_Trigger_Jump::OnTriggerEnter(Collider& other) {
    GameObject* body = other.gameObject();
    if (!body->CompareTag(Tags::kPlayer)) return;
    if (GameObject* parachute = Parachute.Get()) parachute->SetActive(false);
    if (auto* hero = body->GetComponentInParent<ThirdPersonCharacter>()) hero->Roll = true;
}

}  // namespace qv
