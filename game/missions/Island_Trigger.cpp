/*
 * Passes the player's entry into the volume on to the running intro; with no intro instance, the
 * entry does nothing.
 */
#include "game/missions/Island_Trigger.h"

#include "game/core/Tags.h"
#include "game/missions/Wrestling_Script.h"
#include "platform/physics/Collider.h"

namespace qv {

void Island_Trigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(Tags::kPlayer)) return;
    if (Wrestling_Script* intro = Wrestling_Script::instance.Get()) intro->Beach_Enemies();
}

}  // namespace qv
