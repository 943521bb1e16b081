/*
 * Drives six ad units through the static mediation SDK. Start configures the SDK and then the
 * formats; after that, SDK events do most of the work, and each handler is subscribed through On,
 * which looks the manager up again at every firing. Full-screen adverts go round a loop in which
 * the hidden event leads back to a load, while the banners and the medium rectangle are created
 * and then shown or hidden on request. Resuming the app enters through OnApplicationPause, which
 * spaces app-open adverts by a static timestamp. The reward callback is static too, so it is held
 * apart from any one manager.
 */
#include "game/services/AdsManagerApplovin.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/MaskSecret.h"
#include "platform/services/Reachability.h"
#include "platform/services/ScreenSleep.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr int kTargetFrameRate = 60;

}  // namespace

// The ad units and the key are copied once, so a settings change made after construction does not
// reach this manager.
AdsManagerApplovin::AdsManagerApplovin() {
    const GameSettings& settings = GameSettings::Get();
    LovinBanner = settings.bannerAdUnit;
    LovinBanner2 = settings.banner2AdUnit;
    LovinMrec = settings.mrecAdUnit;
    LovinInters = settings.interstitialAdUnit;
    LovinReward = settings.rewardedAdUnit;
    LovinAppOpen = settings.appOpenAdUnit;
    LovinSdk = settings.adSdkKey;
}

// The argument types are deduced from the event, so a handler takes the manager by reference
// followed by exactly what that event passes. The body can stay in this source file because the
// template is private and used only here.
template <typename... Args, typename Handler>
void AdsManagerApplovin::On(Event<Args...>& event, Handler handler) {
    // The service outlives the manager in tests and tools: a handler of a manager that
    // is gone does nothing.
    event.Subscribe([self = Ref<AdsManagerApplovin>(this), handler](Args... args) {
        // The manager found by the lookup is passed in, so handlers need no captured `this` that
        // could dangle.
        if (AdsManagerApplovin* live = self.Get()) handler(*live, args...);
    });
}

// Instance is assigned in Start, so this test sees only managers that have already started. A
// second manager that wakes while one is live leaves the pending reward and the resume time alone.
void AdsManagerApplovin::Awake() {
    // A fresh launch (the first manager of a run) starts with no reward pending and
    // with the first resume qualifying for an app-open advert.
    if (!Instance.Get()) {
        // Both are statics and would otherwise carry over from an earlier manager in the same
        // process.
        NotifyReward = nullptr;
        TimeForAppOpenAds = 0;
    }
}

void AdsManagerApplovin::Start() {
    DontDestroyOnLoad(gameObject());
    // These two calls act on the whole game, not just on adverts.
    Time::SetTargetFrameRate(kTargetFrameRate);
    ScreenSleep::SetNeverSleep(true);
    // Assigned without a test, so Instance names the manager that started last.
    Instance = this;

    // Comes before the format set-up, so that the consent flag and the key are in place before any
    // advert is created or requested.
    InitializeSdk();
    if (Reachability::IsOnline()) {
        InitializeBannerAds();
        InitializeMRecAds();
        InitializeInterstitialAds();
        InitializeAppOpenAds();
    }
    // Sits outside the network test, and LoadRewardedAd has no such test either, so a request goes
    // out even offline. If the SDK reports that load as failed, the failure handler schedules the
    // next try.
    InitializeRewardedAds();
    if (isShowBanner) ShowBannerLovin();
}

void AdsManagerApplovin::InitializeSdk() {
    Log::Info("Init SDK (key " + MaskSecret(LovinSdk) + ")");
    AdMediationSdk::SetHasUserConsent(true);
    // Subscribed before InitializeSdk is called, so that a completion raised during the call still
    // finds its handler.
    On(AdMediationSdk::OnSdkInitializedEvent(), [](AdsManagerApplovin& m) { m.OnSdkInitialized(); });
    AdMediationSdk::SetSdkKey(LovinSdk);
    AdMediationSdk::InitializeSdk();
}

// The revenue handlers are attached on this event and not in the per-format set-up, so they do not
// depend on whether Start found the network.
void AdsManagerApplovin::OnSdkInitialized() {
    Log::Info("InitSuccess");
    On(AdMediationSdk::Interstitial().OnAdHiddenEvent,
       [](AdsManagerApplovin& m, const std::string&, const AdInfo&) { m.LoadInterstitial(); });
    // One handler can serve five formats because AdInfo itself carries the network, ad unit,
    // format and amount.
    auto revenue = [](AdsManagerApplovin& m, const std::string&, const AdInfo& info) { m.OnAdRevenuePaidEvent(info); };
    On(AdMediationSdk::Rewarded().OnAdRevenuePaidEvent, revenue);
    On(AdMediationSdk::Banner().OnAdRevenuePaidEvent, revenue);
    On(AdMediationSdk::MRec().OnAdRevenuePaidEvent, revenue);
    On(AdMediationSdk::Interstitial().OnAdRevenuePaidEvent, revenue);
    On(AdMediationSdk::AppOpen().OnAdRevenuePaidEvent, revenue);
    On(AdMediationSdk::Rewarded().OnAdHiddenEvent,
       [](AdsManagerApplovin& m, const std::string&, const AdInfo&) { m.LoadRewardedAd(); });
}

void AdsManagerApplovin::InitializeBannerAds() {
    Log::Info("Init Banner");
    AdMediationSdk::CreateBanner(LovinBanner, _BannerPosition);
    // Lets the banner's height adapt to the device instead of keeping one fixed size. The banner
    // is created first because this call refers to it by its ad unit.
    AdMediationSdk::SetBannerExtraParameter(LovinBanner, "adaptive_banner", "true");
    if (isShowBanner) ShowBannerLovin();
}

void AdsManagerApplovin::InitializeMRecAds() {
    Log::Info("Init MRec");
    AdMediationSdk::CreateMRec(LovinMrec, _MRecPosition);
}

void AdsManagerApplovin::InitializeInterstitialAds() {
    Log::Info("Init Interstitial");
    AdEvents& events = AdMediationSdk::Interstitial();
    On(events.OnAdLoadedEvent, [](AdsManagerApplovin& m, const std::string&, const AdInfo&) { m.retryAttempt = 0; });
    // The failing format passes its own load method, which OnLoadFailed calls again after the
    // wait.
    On(events.OnAdLoadFailedEvent, [](AdsManagerApplovin& m, const std::string&, const AdError&) {
        m.OnLoadFailed(&AdsManagerApplovin::LoadInterstitial);
    });
    On(events.OnAdDisplayedEvent, [](AdsManagerApplovin&, const std::string&, const AdInfo&) {});
    On(events.OnAdClickedEvent, [](AdsManagerApplovin&, const std::string&, const AdInfo&) {});
    On(events.OnAdHiddenEvent, [](AdsManagerApplovin& m, const std::string&, const AdInfo&) { m.LoadInterstitial(); });
    On(events.OnAdDisplayFailedEvent, [](AdsManagerApplovin&, const std::string&, const AdError&, const AdInfo&) {});
    // The first load comes after the subscriptions, so its result cannot arrive unheard.
    LoadInterstitial();
}

void AdsManagerApplovin::InitializeAppOpenAds() {
    Log::Info("Init AppOpen");
    AdEvents& events = AdMediationSdk::AppOpen();
    On(events.OnAdLoadedEvent, [](AdsManagerApplovin&, const std::string&, const AdInfo&) {});
    On(events.OnAdClickedEvent, [](AdsManagerApplovin&, const std::string&, const AdInfo&) {});
    On(events.OnAdHiddenEvent, [](AdsManagerApplovin& m, const std::string&, const AdInfo&) { m.LoadAppOpen(); });
    LoadAppOpen();
}

void AdsManagerApplovin::InitializeRewardedAds() {
    Log::Info("Init Rewarded");
    AdEvents& events = AdMediationSdk::Rewarded();
    On(events.OnAdLoadedEvent, [](AdsManagerApplovin& m, const std::string&, const AdInfo&) { m.retryAttempt = 0; });
    On(events.OnAdLoadFailedEvent, [](AdsManagerApplovin& m, const std::string&, const AdError&) {
        m.OnLoadFailed(&AdsManagerApplovin::LoadRewardedAd);
    });
    On(events.OnAdDisplayedEvent, [](AdsManagerApplovin&, const std::string&, const AdInfo&) {});
    On(events.OnAdClickedEvent, [](AdsManagerApplovin&, const std::string&, const AdInfo&) {});
    // Revenue is reported by the handler the initialisation adds; this one only listens.
    On(events.OnAdRevenuePaidEvent, [](AdsManagerApplovin&, const std::string&, const AdInfo&) {});
    On(events.OnAdHiddenEvent, [](AdsManagerApplovin& m, const std::string&, const AdInfo&) { m.LoadRewardedAd(); });
    // A video that could not be displayed is replaced at once: this path neither waits nor touches
    // retryAttempt.
    On(events.OnAdDisplayFailedEvent,
       [](AdsManagerApplovin& m, const std::string&, const AdError&, const AdInfo&) { m.LoadRewardedAd(); });
    // An empty callback tests false, so a reward that arrives with none stored is logged and
    // otherwise ignored; calling an empty std::function would throw.
    On(events.OnAdReceivedRewardEvent, [](AdsManagerApplovin&, const std::string&, const AdReward&, const AdInfo&) {
        Log::Info("Reward should give to user ");
        // A copy: the callback may ask for the next video, which replaces the stored one.
        if (RewardUserDelegate reward = NotifyReward) reward();
    });
    LoadRewardedAd();
}

// The wait doubles with each failure until the exponent is capped: 1 failure gives 2 s, 3 give 8
// s, 6 give 64 s, and 9 still give 64 s.
float AdsManagerApplovin::RetryDelay(int32_t failures) {
    return static_cast<float>(std::pow(2.0, std::min(kMaxRetryExponent, failures)));
}

// The count is raised before the delay is computed, so the first failure waits 2 s and not 1 s. As
// the count is shared, an interstitial that fails twice (2 s, then 4 s) makes a video failing next
// wait 8 s.
void AdsManagerApplovin::OnLoadFailed(void (AdsManagerApplovin::*retry)()) {
    ++retryAttempt;
    Invoke(retry, RetryDelay(retryAttempt));
}

// Reports one impression to two services, whose keys differ: the unit and format are
// "ad_unit_name" and "ad_format" for analytics, but "ad_unit" and "ad_type" for attribution.
// Revenue is passed on unscaled, with the currency fixed as USD in both.
void AdsManagerApplovin::OnAdRevenuePaidEvent(const AdInfo& info) {
    AnalyticsSdk::LogEvent("ad_impression", {
                                                {"ad_platform", std::string("AppLovin")},
                                                {"ad_source", info.networkName},
                                                {"ad_unit_name", info.adUnitIdentifier},
                                                {"ad_format", info.adFormat},
                                                {"value", info.revenue},
                                                {"currency", std::string("USD")},
                                            });
    AdRevenueReport report;
    report.source = kAttributionSource;
    report.network = info.networkName;
    report.revenue = info.revenue;
    report.currency = "USD";
    report.parameters = {{"ad_unit", info.adUnitIdentifier}, {"ad_type", info.adFormat}};
    AttributionSdk::TrackAdRevenue(report);
}

void AdsManagerApplovin::ShowInterstitial() {
    if (!Reachability::IsOnline()) return;
    // Written before the readiness test, so this line records a request and does not prove that an
    // advert appeared.
    Log::Info("Show Interstitial");
    if (AdMediationSdk::IsInterstitialReady(LovinInters)) AdMediationSdk::ShowInterstitial(LovinInters);
}

void AdsManagerApplovin::LoadInterstitial() {
    if (!Reachability::IsOnline()) return;
    Log::Info("Load Interstitial");
    AdMediationSdk::LoadInterstitial(LovinInters);
}

// Unlike the other Show methods, this one does not test the network; only the SDK's readiness
// answer decides.
void AdsManagerApplovin::ShowRewarded(RewardUserDelegate callback) {
    Log::Info("Show Rewarded");
    if (!AdMediationSdk::IsRewardedAdReady(LovinReward)) return;
    // Stored after the readiness test, so a refused request leaves the earlier callback in place,
    // and before the show call, so the reward event finds it.
    NotifyReward = std::move(callback);
    AdMediationSdk::ShowRewardedAd(LovinReward);
}

void AdsManagerApplovin::LoadRewardedAd() {
    Log::Info("Load Rewarded");
    AdMediationSdk::LoadRewardedAd(LovinReward);
}

void AdsManagerApplovin::ShowAppOpen() {
    if (!Reachability::IsOnline()) return;
    Log::Info("Show AppOpen");
    if (AdMediationSdk::IsAppOpenAdReady(LovinAppOpen)) AdMediationSdk::ShowAppOpenAd(LovinAppOpen);
}

void AdsManagerApplovin::LoadAppOpen() {
    if (!Reachability::IsOnline()) return;
    Log::Info("Load AppOpen");
    AdMediationSdk::LoadAppOpenAd(LovinAppOpen);
}

void AdsManagerApplovin::ShowBannerLovin() {
    if (!Reachability::IsOnline()) return;
    Log::Info("Show Banner");
    AdMediationSdk::ShowBanner(LovinBanner);
}

// The Hide methods skip the network test, so a visible advert can still be taken down after the
// connection is lost.
void AdsManagerApplovin::HideBannerLovin() {
    Log::Info("Hide Banner");
    AdMediationSdk::HideBanner(LovinBanner);
}

void AdsManagerApplovin::ShowMRecAdsLovin() {
    if (!Reachability::IsOnline()) return;
    Log::Info("Show MRec");
    AdMediationSdk::ShowMRec(LovinMrec);
}

void AdsManagerApplovin::HideMRecAdsLovin() {
    Log::Info("Hide MRec");
    AdMediationSdk::HideMRec(LovinMrec);
}

// Start does not call this, so a caller must create the second banner before showing it. Its
// default position is the same as the first banner's.
void AdsManagerApplovin::InitializeBanner2Ads() {
    Log::Info("Init Banner2");
    AdMediationSdk::CreateBanner(LovinBanner2, _BannerPosition2);
}

void AdsManagerApplovin::ShowBanner2Lovin() {
    if (!Reachability::IsOnline()) return;
    Log::Info("Show Banner2");
    AdMediationSdk::ShowBanner(LovinBanner2);
}

void AdsManagerApplovin::HideBanner2Lovin() {
    Log::Info("Hide Banner2");
    AdMediationSdk::HideBanner(LovinBanner2);
}

// Asking has a side effect: a true answer restarts the spacing, so two calls in a row give true
// and then false. The comparison is strict, so exactly 30 s is still too soon, and the time counts
// as used even if ShowAppOpen then finds no advert ready.
bool AdsManagerApplovin::isDealayCompleteForAppOpenAds() {
    const int64_t elapsed = Clock::UtcNowTicks() - TimeForAppOpenAds;
    if (elapsed > static_cast<int64_t>(kAppOpenSpacingSeconds * Clock::kTicksPerSecond)) {
        setTime1ForAds();
        return true;
    }
    return false;
}

void AdsManagerApplovin::setTime1ForAds() { TimeForAppOpenAds = Clock::UtcNowTicks(); }

// The setting is tested before the spacing, so resumes with app-open adverts switched off do not
// move the timestamp.
void AdsManagerApplovin::OnApplicationPause(bool paused) {
    if (paused) return;
    if (!GameSettings::Get().appOpenAds) return;
    if (isDealayCompleteForAppOpenAds()) ShowAppOpen();
}

}  // namespace qv
