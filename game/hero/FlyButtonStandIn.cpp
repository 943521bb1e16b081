/*
 * Passes a press of the Fly control to the game manager, ignoring it while the linked button is
 * unset or hidden.
 */
#include "game/hero/FlyButtonStandIn.h"

#include "game/core/Qorvan_GameManager.h"
#include "platform/input/TouchControls.h"

namespace qv {

void FlyButtonStandIn::Update() {
    if (!TouchControls::GetButtonDown("Fly")) return;
    const GameObject* shown = button.Get();
    if (!shown || !shown->activeInHierarchy()) return;
    if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) game->Fly_Button();
}

}  // namespace qv
