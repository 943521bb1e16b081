/*
 * Turns the hero's entry into a marker's trigger zone into a mission briefing. Each OnTriggerEnter
 * first asks Arrive, which turns away other bodies and any entry while the marker still waits for
 * an exit; after that the mission's image or demo is shown and the hero's buttons are hidden. The
 * wait flag is set in OnEnable from an overlap test and cleared in OnTriggerExit.
 */
#include "game/missions/StoryTriggers.h"

#include "game/core/Tags.h"
#include "game/missions/MissionSupport.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

constexpr std::string_view kHeroTag = Tags::kPlayer;

}  // namespace

void StoryMarker::OnEnable() {
    // Enabling a trigger that already overlaps the hero reports an entry at the next
    // step: without this the briefing would come straight back under the hero.
    m_waitForExit = HeroInside();
}

void StoryMarker::OnTriggerExit(Collider& other) {
    // Another body leaving must not release the marker while the hero still stands in it.
    if (other.CompareTag(kHeroTag)) m_waitForExit = false;
}

bool StoryMarker::Arrive(Collider& other) {
    if (!other.CompareTag(kHeroTag) || m_waitForExit) return false;
    MissionSupport::LandFlyingHero(true);
    return true;
}

bool StoryMarker::HeroInside() const {
    for (const Collider* zone : gameObject()->GetComponents<Collider>()) {
        // Only an enabled trigger can report an entry, so other colliders on the marker don't
        // count.
        if (!zone->isTrigger() || !zone->enabled()) continue;
        const Bounds area = zone->bounds();
        for (GameObject* hero : GameObject::FindGameObjectsWithTag(kHeroTag)) {
            for (const Collider* body : hero->GetComponents<Collider>()) {
                // The hero's own triggers are left out; one solid collider whose bounds overlap
                // the zone's is enough.
                if (body->enabled() && !body->isTrigger() && area.Intersects(body->bounds())) return true;
            }
        }
    }
    return false;
}

void QuotaMissionTrigger::OnTriggerEnter(Collider& other) {
    if (!Arrive(other)) return;
    MissionSupport::SetActive(Bomb_Blast_Demo, true);
    // The buttons come back through the quota mission's Start_Mission or Skip_Mission, which both
    // call Button_True.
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
