/*
 * Runs the splash on two independent timers, one for the bottom bar and one for the switch to the
 * loading screen. The switch timer and the skip button both end in Scene_Loader, which uses the
 * loading screen's own active flag as the record that the switch has happened.
 */
#include "game/core/Qorvan_SceneLoader.h"

#include "game/core/PeerSeams.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace qv {

void Qorvan_SceneLoader::Awake() { mediation = Peers::Anywhere<IAdvertManager>(this); }

void Qorvan_SceneLoader::Start() {
    if (IAdvertManager* ads = mediation.Get()) ads->HideBannerLovin();
    if (GameObject* bar = Down_Bar.Get()) bar->SetActive(false);
    Invoke(&Qorvan_SceneLoader::Down_Bar_Active, kDownBarDelay);
    Invoke(&Qorvan_SceneLoader::Scene_Loader, time);
}

void Qorvan_SceneLoader::Scene_Loader() {
    GameObject* loading = Loading.Get();
    if (!loading) {
        Log::Warning("Qorvan_SceneLoader '" + name() +
                     "': no loading screen is set, so the splash cannot move on; set its Loading object in the scene");
        return;
    }
    if (loading->activeSelf()) return;
    if (GameObject* video = Video.Get()) video->SetActive(false);
    loading->SetActive(true);
    // After a skip the timed call is still pending: with time at 20 and a skip at 12, this drops
    // the call due at 20.
    CancelInvoke(&Qorvan_SceneLoader::Scene_Loader);
}

void Qorvan_SceneLoader::Skip_Button() { Scene_Loader(); }

void Qorvan_SceneLoader::Down_Bar_Active() {
    if (GameObject* bar = Down_Bar.Get()) bar->SetActive(true);
}

}  // namespace qv
