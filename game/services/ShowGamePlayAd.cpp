/*
 * Runs the timed advert break from Update, on the countdown that sits on the same object. Update
 * first announces the break and asks for an interstitial, then opens the panel and rewinds the
 * countdown; AdLoaded carries the state from one stage to the other. Showing the interstitial and
 * restoring the flight controls are separate calls that Update never makes.
 */
#include "game/services/ShowGamePlayAd.h"

#include "game/core/GameSettings.h"
#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/RefHelpers.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

bool FlyingHeroOut() {
    const Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    const GameObject* flyer = game ? game->Fly_Hero.Get() : nullptr;
    return flyer && flyer->activeInHierarchy();
}

}  // namespace

void ShowGamePlayAd::Awake() {
    mediation = Peers::Anywhere<IAdvertManager>(this);
    // The countdown runs from the level's start.
    TimeControllerAd::starttimer = true;
}

TimeControllerAd* ShowGamePlayAd::Countdown() const { return GetComponent<TimeControllerAd>(); }

bool ShowGamePlayAd::SwitchedOff() {
    if (GameSettings::Get().gameplayBreakAds) return false;
    if (!m_saidOff) Log::Info("ShowGamePlayAd '" + name() + "': the gameplay break is switched off in the settings");
    m_saidOff = true;
    return true;
}

void ShowGamePlayAd::Update() {
    if (Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) == 0) return;
    if (SwitchedOff()) return;
    TimeControllerAd* countdown = Countdown();
    if (!countdown) return;
    // AdLoaded keeps this to one run per break. It records that the load was asked for, not that
    // it succeeded: offline, Load_Inter returns early and the panel still comes up.
    if (countdown->timeToCompleteLevel <= kAnnounceAt && !AdLoaded) {
        Load_Inter();
        SetActive(Timer_, true);
        AdLoaded = true;
    }
    // A countdown already at 0 or below passes both tests in one frame, because the block above
    // has just set AdLoaded.
    if (countdown->timeToCompleteLevel <= 0.0f && AdLoaded) {
        SetActive(Ad_Panel, true);
        if (FlyingHeroOut()) SetActive(Flying_Control, false);
        countdown->timeToCompleteLevel = kBreakEvery;
        TimeControllerAd::starttimer = true;
        AdLoaded = false;
        SetActive(Timer_, false);
    }
}

void ShowGamePlayAd::Show_Inter() {
    IAdvertManager* ads = mediation.Get();
    if (!ads || !Reachability::IsOnline()) {
        Log::Info("ShowGamePlayAd '" + name() + "': " + (ads ? "no network" : "no advert manager") +
                  ", so the break shows no interstitial");
        return;
    }
    if (SwitchedOff()) return;
    ads->ShowInterstitial();
}

void ShowGamePlayAd::Control_True() {
    // A grounded hero's flight controls must stay hidden.
    if (FlyingHeroOut()) SetActive(Flying_Control, true);
}

void ShowGamePlayAd::Load_Inter() {
    IAdvertManager* ads = mediation.Get();
    if (!ads || !Reachability::IsOnline()) return;
    ads->LoadInterstitial();
}

}  // namespace qv
