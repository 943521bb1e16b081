#include "game/services/AdPlacements.h"

#include <string>

#include "game/core/GameSettings.h"
#include "game/core/PeerSeams.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"

namespace qv {
namespace {

/// Whether a placement may ask for its advert now; says why not in the log.
bool MayShow(const Component& placement, const char* format, bool switchedOn, const IAdvertManager* ads) {
    if (!switchedOn) {
        Log::Info(std::string(format) + " placement '" + placement.name() + "' is switched off in the settings");
        return false;
    }
    if (!ads) {
        Log::Info(std::string(format) + " placement '" + placement.name() + "': no advert manager, nothing shown");
        return false;
    }
    if (!Reachability::IsOnline()) {
        Log::Info(std::string(format) + " placement '" + placement.name() + "': no network, nothing shown");
        return false;
    }
    return true;
}

}  // namespace

void BannerAdz::Awake() { mediation = Peers::Anywhere<IAdvertManager>(this); }

void BannerAdz::OnEnable() {
    IAdvertManager* ads = mediation.Get();
    if (MayShow(*this, "banner", GameSettings::Get().bannerAds, ads)) ads->ShowBannerLovin();
}

void ShowMediumRectangle::Awake() { mediation = Peers::Anywhere<IAdvertManager>(this); }

void ShowMediumRectangle::OnEnable() {
    IAdvertManager* ads = mediation.Get();
    if (MayShow(*this, "medium rectangle", GameSettings::Get().mrecAds, ads)) ads->ShowMRecAdsLovin();
}

void ShowMediumRectangle::OnDisable() {
    // Hidden whatever the network or the switch: a rectangle shown before the switch
    // went off must not stay up.
    if (IAdvertManager* ads = mediation.Get()) ads->HideMRecAdsLovin();
}

void Show_Admob_InterstitialAd::Awake() { mediation = Peers::Anywhere<IAdvertManager>(this); }

void Show_Admob_InterstitialAd::OnEnable() {
    IAdvertManager* ads = mediation.Get();
    if (MayShow(*this, "interstitial", GameSettings::Get().interstitialAds, ads)) ads->ShowInterstitial();
}

}  // namespace qv
