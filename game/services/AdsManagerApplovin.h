#pragma once
#include <cstdint>
#include <string>

#include "game/services/IAdvertManager.h"
#include "platform/core/Ref.h"
#include "platform/services/AdMediationSdk.h"

namespace qv {

/// The game's one gateway to the advert mediation service. It lives on the first
/// scene and survives every scene load. When it starts it initialises the service,
/// creates the banner and the medium rectangle, and keeps one interstitial, one
/// rewarded video and one app-open advert loaded: a failed load of the interstitial or
/// the video is tried again after 2, 4, 8, 16, 32 and then 64 s (one failure count
/// for both, cleared by a load of either), and a shown advert is loaded again once it
/// closes. The rewarded video's reward reaches the caller of ShowRewarded only when
/// the service reports it (a video closed early pays nothing). Coming back to the
/// foreground shows an app-open advert, at most once every 30 s by the UTC clock. The
/// revenue of every impression goes to analytics ("ad_impression") and attribution.
/// Without the network at start, only the rewarded video is set up.
class AdsManagerApplovin : public IAdvertManager {
public:
    /// Seconds that must pass (strictly) between two app-open decisions on resume.
    static constexpr double kAppOpenSpacingSeconds = 30.0;
    /// The longest retry wait is 2^kMaxRetryExponent seconds.
    static constexpr int kMaxRetryExponent = 6;
    /// The attribution service's code for this mediation platform.
    static constexpr const char* kAttributionSource = "applovin";

    /// Consecutive load failures, shared by the interstitial and the rewarded video.
    int32_t retryAttempt = 0;
    std::string LovinBanner;
    std::string LovinBanner2;
    std::string LovinMrec;
    std::string LovinInters;
    std::string LovinReward;
    std::string LovinAppOpen;
    /// The SDK key: a secret, never logged or shown whole.
    std::string LovinSdk;
    AdViewPosition _BannerPosition = AdViewPosition::TopCenter;
    AdViewPosition _BannerPosition2 = AdViewPosition::TopCenter;
    AdViewPosition _MRecPosition = AdViewPosition::BottomLeft;
    /// Show banner 1 as soon as the manager starts.
    bool isShowBanner = false;

    /// The live manager, set when it starts.
    static inline Ref<AdsManagerApplovin> Instance;
    /// The reward callback of the rewarded video being shown.
    static inline RewardUserDelegate NotifyReward;
    /// UTC ticks of the last app-open decision on resume; 0 (the earliest time) at
    /// launch, so the first resume always qualifies.
    static inline int64_t TimeForAppOpenAds = 0;

    /// Ad units and key from the game's settings.
    AdsManagerApplovin();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void ShowInterstitial() override;
    void LoadInterstitial() override;
    void ShowRewarded(RewardUserDelegate callback) override;
    void LoadRewardedAd() override;
    void ShowAppOpen() override;
    void LoadAppOpen() override;
    void ShowBannerLovin() override;
    void HideBannerLovin() override;
    void ShowMRecAdsLovin() override;
    void HideMRecAdsLovin() override;
    void InitializeBanner2Ads() override;
    void ShowBanner2Lovin() override;
    void HideBanner2Lovin() override;
    bool isDealayCompleteForAppOpenAds() override;
    void setTime1ForAds() override;

    /// Seconds before the next try after `failures` failures in a row.
    static float RetryDelay(int32_t failures);

private:
    void InitializeSdk();
    void OnSdkInitialized();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void InitializeInterstitialAds();
    void InitializeAppOpenAds();
    void InitializeRewardedAds();
    void OnLoadFailed(void (AdsManagerApplovin::*retry)());
    void OnAdRevenuePaidEvent(const AdInfo& info);

    /// Subscribes `handler` to `event`; it runs while this manager is alive.
    template <typename... Args, typename Handler>
    void On(Event<Args...>& event, Handler handler);
};

}  // namespace qv
