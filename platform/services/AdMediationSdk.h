#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/math/Color.h"

namespace qv {

/// Where a banner or medium-rectangle view sits on the screen.
enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

/// The kinds of advert the mediation serves.
enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };

/// One advert as the mediation reports it with its events (the impression record of a
/// revenue event): which network filled it, for which ad unit, of which format, and
/// what it paid in US dollars.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    double revenue = 0.0;
};

/// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
};

/// The reward a rewarded video reports (the game decides what it really pays).
struct AdReward {
    std::string label;
    int amount = 0;
};

/// One house advert the full-screen overlay can show: one of the game's own heroes or
/// cars, with a line about it.
struct HouseAdvert {
    std::string title;
    std::string tagline;
    /// The colour the advert is drawn in (the car's paint, the hero's suit).
    Color accent{0.85f, 0.35f, 0.1f, 1.0f};
    /// A car (else a hero), for the picture drawn with it.
    bool car = false;
};

/// The events of one advert format. Each subscription is called once per event, so a
/// handler subscribed twice runs twice. Events come on the frame loop (the late pass),
/// never from inside the call that caused them.
struct AdEvents {
    Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
    Event<const std::string&, const AdError&> OnAdLoadFailedEvent;
    Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    Event<const std::string&, const AdInfo&> OnAdClickedEvent;
    Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
    Event<const std::string&, const AdError&, const AdInfo&> OnAdDisplayFailedEvent;
    Event<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
    Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
};

/// The full-screen advert on screen now, as the overlay draws it.
struct ShowingAdvert {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    HouseAdvert creative;
    /// Real seconds left on the countdown (0 once it ran out).
    double secondsLeft = 0.0;
    /// The countdown's whole length.
    double countdownSeconds = 0.0;
    /// Whether the player may close it now: a rewarded video any time (closing early
    /// forfeits the reward), the others once their countdown ran out.
    bool closable = false;
    /// A rewarded video whose countdown ran out: the reward is earned.
    bool rewardEarned = false;
};

/// A banner or medium rectangle shown and filled, as the overlay draws it.
struct AdViewState {
    AdFormat format = AdFormat::Banner;
    std::string adUnit;
    AdViewPosition position = AdViewPosition::TopCenter;
    HouseAdvert creative;
    /// A banner whose extra parameter "adaptive_banner" is "true" spans the screen's width.
    bool adaptive = false;
};

/// The advert mediation service. There is no advert network on the desktop: this
/// stand-in plays one with house adverts for the game's own heroes and cars, and with
/// outcomes that tests and automation script (fill or fail, latency, revenue, an
/// initialisation that never comes). Loads take real time; every event is delivered on
/// the frame loop. Every call is kept in a journal for tests and scripts. A full-screen
/// advert is shown by the desktop program's overlay, and the game stands still under it
/// (the frame drivers stop ticking the game while `FullScreenShowing`). Main thread only.
/// `Engine::Reset` (a fresh run or test case) forgets everything, subscriptions included.
class AdMediationSdk {
public:
    // --- what the game calls -------------------------------------------------------
    static void SetHasUserConsent(bool granted);
    /// The key is a secret: it is kept, and only its masked form is journaled or logged.
    static void SetSdkKey(const std::string& key);
    /// Starts initialisation; OnSdkInitializedEvent follows after the latency (never
    /// with no key set, nor when scripted to never come).
    static void InitializeSdk();
    static bool IsInitialized();

    static void CreateBanner(const std::string& adUnit, AdViewPosition position);
    static void SetBannerExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
    static void ShowBanner(const std::string& adUnit);
    static void HideBanner(const std::string& adUnit);
    static void CreateMRec(const std::string& adUnit, AdViewPosition position);
    static void ShowMRec(const std::string& adUnit);
    static void HideMRec(const std::string& adUnit);

    static void LoadInterstitial(const std::string& adUnit);
    static bool IsInterstitialReady(const std::string& adUnit);
    static void ShowInterstitial(const std::string& adUnit);
    static void LoadRewardedAd(const std::string& adUnit);
    static bool IsRewardedAdReady(const std::string& adUnit);
    static void ShowRewardedAd(const std::string& adUnit);
    static void LoadAppOpenAd(const std::string& adUnit);
    static bool IsAppOpenAdReady(const std::string& adUnit);
    static void ShowAppOpenAd(const std::string& adUnit);

    static Event<>& OnSdkInitializedEvent();
    static AdEvents& Banner();
    static AdEvents& MRec();
    static AdEvents& Interstitial();
    static AdEvents& Rewarded();
    static AdEvents& AppOpen();
    static AdEvents& EventsOf(AdFormat format);

    // --- the frame loop and the overlay ----------------------------------------------
    /// Moves the service's clock on by `realSeconds`: loads finish, the countdown of
    /// the showing advert runs. Events fall due but wait for DeliverEvents.
    static void Advance(double realSeconds);
    /// Runs the handlers of every event that is due (the engine's late pass does this,
    /// together with Advance, every frame).
    static void DeliverEvents();
    /// A full-screen advert covers the game.
    static bool FullScreenShowing();
    static std::optional<ShowingAdvert> Showing();
    /// The banners and medium rectangles to draw now (shown and filled).
    static std::vector<AdViewState> VisibleViews();
    /// The player closes the showing advert (its close button or key); refused (false)
    /// while it may not be closed yet.
    static bool PlayerClose();
    /// The player taps the showing advert or a view: a clicked event.
    static void PlayerClick();
    static void PlayerClickView(AdFormat format, const std::string& adUnit);
    /// The house adverts shown in turn; none set gives one plain advert for the game.
    static void SetHouseAdverts(std::vector<HouseAdvert> adverts);

    // --- scripted outcomes -----------------------------------------------------------
    /// Loads started from now on fill (true) or fail; for one format, or all.
    static void ScriptFill(bool fill, std::optional<AdFormat> format = std::nullopt);
    /// Real seconds a load (and the initialisation) takes from now on.
    static void ScriptLatency(double seconds);
    /// What each impression pays from now on, in US dollars.
    static void ScriptRevenue(double usd);
    /// The network name impressions report from now on.
    static void ScriptNetwork(std::string name);
    /// Initialisations started from now on never report back.
    static void ScriptInitNever(bool never);
    /// Closes the showing advert now, countdown run out or not (false: none showing).
    static bool ScriptClose();
    /// Runs the showing advert's countdown out at once (false: none showing).
    static bool ScriptFinishCountdown();

    /// The defaults a player gets: a short latency, every load filled.
    static constexpr double kDefaultLatencySeconds = 0.5;
    static constexpr double kDefaultRevenueUsd = 0.0025;
    static constexpr const char* kDefaultNetwork = "QorvanHouse";
    /// Countdowns of the full-screen formats, in real seconds.
    static constexpr double kInterstitialSeconds = 5.0;
    static constexpr double kRewardedSeconds = 10.0;
    static constexpr double kAppOpenSeconds = 3.0;
    /// A banner or rectangle whose load failed tries again by itself after this long.
    static constexpr double kViewRetrySeconds = 10.0;

    // --- the journal -----------------------------------------------------------------
    struct JournalEntry {
        /// The service's clock (real seconds since the last reset) at the call.
        double seconds = 0.0;
        /// The call or event as one line: "LoadInterstitial 5d02b7e9c4a1f836",
        /// "event Interstitial loaded 5d02b7e9c4a1f836".
        std::string text;
    };
    static const std::vector<JournalEntry>& Journal();
    /// Journal lines that begin with `prefix`.
    static std::size_t CountJournal(std::string_view prefix);
    static double Now();

    static std::string_view FormatLabel(AdFormat format);
    static std::string_view PositionName(AdViewPosition position);

    /// Everything forgotten: state, outcomes, journal and subscriptions (Engine::Reset
    /// does this).
    static void Reset();
};

}  // namespace qv
