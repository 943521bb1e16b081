#pragma once
#include <functional>

#include "platform/core/Component.h"

namespace qv {

/// Called once the player has watched a rewarded video to its end.
using RewardUserDelegate = std::function<void()>;

/// What game screens ask of the advert mediation manager, which lives on the first
/// scene and survives every scene change. Screens find it by type among the loaded
/// scenes (`FindObjectOfType<IAdvertManager>()`) and keep a weak handle to it; a
/// missing manager means no adverts for that screen. Callers test network
/// reachability before a show or load request; hiding needs only the manager.
class IAdvertManager : public Component {
public:
    /// Shows the interstitial when one is ready; no load is started here.
    virtual void ShowInterstitial() = 0;
    /// Shows the rewarded video when one is ready; `callback` runs only when the
    /// player earns the reward. With no video ready the callback is dropped.
    virtual void ShowRewarded(RewardUserDelegate callback) = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void HideBannerLovin() = 0;

    // The rest of the manager's operations. Each does nothing here, so that a screen's
    // test double only overrides what that screen calls.
    virtual void LoadInterstitial() {}
    virtual void ShowAppOpen() {}
    virtual void LoadAppOpen() {}
    virtual void ShowBannerLovin() {}
    virtual void ShowMRecAdsLovin() {}
    virtual void HideMRecAdsLovin() {}
    virtual void InitializeBanner2Ads() {}
    virtual void ShowBanner2Lovin() {}
    virtual void HideBanner2Lovin() {}
    /// True when 30 s have passed since the last app-open decision.
    virtual bool isDealayCompleteForAppOpenAds() { return false; }
    /// Records now (UTC) as the last app-open decision.
    virtual void setTime1ForAds() {}

protected:
    IAdvertManager() = default;
};

}  // namespace qv
