/*
 * Turns the hero's entry into a marker into a mission briefing. Each handler goes through Arrive
 * first, which turns away bodies not tagged Player and lands a flying hero, and then shows its
 * objects and hides the action buttons. The quota marker leaves its image to a delayed call, while
 * the other three show theirs within the same call. No mission starts here, and the buttons stay
 * hidden until other code switches them back on.
 */
#include "game/missions/StoryTriggers.h"

#include "game/missions/MissionSupport.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

/// The steps every marker takes before showing its briefing; false when the body
/// that came in is not the hero.
bool Arrive(Collider& other) {
    // This test comes before the landing, so a passing car or enemy cannot bring the hero down.
    if (!other.CompareTag("Player")) return false;
    MissionSupport::LandFlyingHero(true);
    return true;
}

}  // namespace

void QuotaMissionTrigger::OnTriggerEnter(Collider& other) {
    if (!Arrive(other)) return;
    MissionSupport::SetActive(Bomb_Blast_Demo, true);
    Button_False();
    Invoke(&QuotaMissionTrigger::Bomb_Blast_Image_On, MissionSupport::kQuotaBriefingDelay);
}

void QuotaMissionTrigger::Button_False() { MissionSupport::HeroButtons(false); }

void QuotaMissionTrigger::Bomb_Blast_Image_On() { MissionSupport::SetActive(Bomb_Blast_Image, true); }

void Fight_Enemy_Trigger::OnTriggerEnter(Collider& other) {
    if (!Arrive(other)) return;
    MissionSupport::SetActive(Fight_Enemy_Image, true);
    Button_False();
}

void Fight_Enemy_Trigger::Button_False() {
    Log::Info("nsdbchadjbvdkvndkjbc");
    MissionSupport::HeroButtons(false);
}

void Kill_Civilians_Trigger::OnTriggerEnter(Collider& other) {
    if (!Arrive(other)) return;
    MissionSupport::SetActive(Kill_Civilians_Image, true);
    Button_False();
}

void Kill_Civilians_Trigger::Button_False() { MissionSupport::HeroButtons(false); }

void CheckPoint_Trigger::OnTriggerEnter(Collider& other) {
    if (!Arrive(other)) return;
    MissionSupport::SetActive(Check_Point_Image, true);
    Button_False();
}

void CheckPoint_Trigger::Button_False() { MissionSupport::HeroButtons(false); }

}  // namespace qv
