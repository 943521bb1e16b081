/*
 * Drives the main menu from three sides: start-up prepares the scene state, a per-frame refresh
 * copies the saved balances into the labels, and button handlers load scenes or switch panels on
 * and off. The stored prefs are the source of the balances, so nothing here caches them. The offer
 * carousel keeps its place in one index, which both paging handlers move. The handlers that show a
 * loading panel only activate it and leave the rest to that panel.
 */
#include "game/menus/Qorvan_MainMenu.h"

#include <string>

#include "game/core/LoadingDelay.h"
#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/RefHelpers.h"
#include "game/core/SceneNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Platform.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Format.h"

namespace qv {
namespace {

/// Load progress at which the background load may open the scene.
constexpr float kReadyProgress = 0.9f;

}  // namespace

Ref<Qorvan_MainMenu> Qorvan_MainMenu::instance;
bool Qorvan_MainMenu::gameplayback = false;

void Qorvan_MainMenu::Awake() {
    mediation = Peers::Anywhere<IAdvertManager>(this);
    // The first menu to wake keeps the slot; a later one finds it filled and leaves it alone.
    if (!instance) instance = this;
}

void Qorvan_MainMenu::Start() {
    Time::SetTimeScale(1.0f);
    maincamera = GetComponent<Camera>();
    const int cash = Prefs::GetInt(ProgressKeys::kCash);
    // A negative balance is written back as 0, so later reads see the repaired value too; a stored
    // -50, for example, is logged and becomes 0.
    if (cash < 0) {
        Log::Warning("main menu: the stored coins were " + std::to_string(cash) + "; set to 0");
        Prefs::SetInt(ProgressKeys::kCash, 0);
    }
    // The timer is armed only when the panel is really visible at this moment, so showing it later
    // does not start the countdown.
    if (GameObject* panel = Language_Panel.Get(); panel && panel->activeInHierarchy()) {
        Invoke(&Qorvan_MainMenu::Language_Panel_False, kLanguagePanelSeconds);
    }
}

void Qorvan_MainMenu::Update() {
    if (Text* text = Cash_Text.Get()) text->SetText(Format::N0(Prefs::GetInt(ProgressKeys::kCash)));
    if (Text* text = Diamond_Text.Get()) text->SetText(Format::N0(Prefs::GetInt(ProgressKeys::kDiamond)));
}

void Qorvan_MainMenu::PlayClick() {
    AudioSource* source = GetComponent<AudioSource>();
    if (source && buttonSound) source->PlayOneShot(buttonSound);
}

void Qorvan_MainMenu::Play() {
    PlayClick();
    SceneManager::LoadScene(SceneNames::kVoskSelection);
}

void Qorvan_MainMenu::PlayDirect() {
    PlayClick();
    SetActive(loadingpanel2, true);
}

void Qorvan_MainMenu::Shop() { PlayClick(); }

void Qorvan_MainMenu::OnView() { PlayClick(); }

void Qorvan_MainMenu::upgrade() { PlayClick(); }

void Qorvan_MainMenu::Quit() {
    PlayClick();
    SetActive(quitp, true);
}

void Qorvan_MainMenu::Yes() {
    PlayClick();
    Log::Info("quit from the main menu");
    Platform::QuitApplication();
}

void Qorvan_MainMenu::No() {
    PlayClick();
    SetActive(quitp, false);
}

void Qorvan_MainMenu::startmission() {
    SetActive(levelselection_, false);
    PlayClick();
    SetActive(loadingpanel, true);
}

void Qorvan_MainMenu::Loading_Inter() {
    GameObject* panel = Loading_Ad.Get();
    LoadingDelay* delay = panel ? panel->GetComponent<LoadingDelay>() : nullptr;
    if (!delay) {
        Log::Warning("main menu: Loading_Ad has no loading panel; no advert shown");
        return;
    }
    // The flag goes in before the panel is activated, so the component already carries it when it
    // comes to life.
    delay->IsInterStitial = true;
    Log::Info(std::string("Inter=") + (delay->IsInterStitial ? "True" : "False"));
    panel->SetActive(true);
}

void Qorvan_MainMenu::right() {
    if (Offers.empty()) return;
    // An index left outside the list restarts at card 0, which keeps the lookups below in range.
    if (i < 0 || i >= static_cast<int>(Offers.size())) i = 0;
    SetActive(Offers[static_cast<std::size_t>(i)], false);
    ++i;
    // With three cards and index 2, card 2 is hidden, the index becomes 3 and wraps to 0, and card
    // 0 is shown.
    if (i >= static_cast<int>(Offers.size())) i = 0;
    SetActive(Offers[static_cast<std::size_t>(i)], true);
}

void Qorvan_MainMenu::left() {
    if (Offers.empty()) return;
    if (i < 0 || i >= static_cast<int>(Offers.size())) i = 0;
    SetActive(Offers[static_cast<std::size_t>(i)], false);
    --i;
    // Stepping back from card 0 of three gives -1, which wraps to 2.
    if (i < 0) i = static_cast<int>(Offers.size()) - 1;
    SetActive(Offers[static_cast<std::size_t>(i)], true);
}

void Qorvan_MainMenu::Language_Panel_False() {
    SetActive(Language_Panel, false);
    SetActive(MainMenu, true);
}

Routine Qorvan_MainMenu::LoadYourAsyncScene() {
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("gameplay");
    load->allowSceneActivation = false;
    while (!load->isDone) {
        // Activation is held back above and checked once per frame here; the loop keeps running
        // until the load reports that it is done.
        if (load->progress >= kReadyProgress) load->allowSceneActivation = true;
        co_await NextFrame{};
    }
}

}  // namespace qv
