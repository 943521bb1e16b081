/*
 * Finds the advert manager on waking, since the start step needs it for its one interstitial
 * request, and then only reacts to buttons. Choosing a mode swaps the list for the loading panel,
 * which is merely activated here.
 */
#include "game/menus/Qorvan_ModeSelection.h"

#include "game/core/PeerSeams.h"
#include "game/core/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/services/Reachability.h"

namespace qv {

void Qorvan_ModeSelection::Awake() { mediation = Peers::Anywhere<IAdvertManager>(this); }

void Qorvan_ModeSelection::Start() {
    if (IAdvertManager* ads = mediation.Get(); ads && Reachability::IsOnline()) ads->ShowInterstitial();
}

void Qorvan_ModeSelection::ModeSelection() {
    if (GameObject* modes = Modes.Get()) modes->SetActive(false);
    if (GameObject* panel = Loading_Panel.Get()) panel->SetActive(true);
}

void Qorvan_ModeSelection::Back() { SceneManager::LoadScene(SceneNames::kCarSelection); }

}  // namespace qv
