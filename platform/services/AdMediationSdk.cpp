/*
 * Plays an advert service in memory on its own clock, where initialisation and loads are due times
 * that Advance compares with that clock. Load and create calls mark a Slot or View as loading,
 * FinishLoads settles it, and StartShow turns a ready slot into the one Show on screen. Outcomes
 * go through Queue into a pending list that DeliverEvents empties. All of it shares the single
 * SdkState behind S(), without locking. Advance has to run before DeliverEvents for a frame's
 * outcomes to be heard in that same frame.
 */
#include "platform/services/AdMediationSdk.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/MaskSecret.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

// Infinity is later than any clock value, so something due at kNever does not come due however far
// the clock moves.
constexpr double kNever = std::numeric_limits<double>::infinity();

enum class LoadState { Idle, Loading, Ready };

// One full-screen ad unit: loading (with its outcome decided when the load began),
// ready, or neither.
struct Slot {
    LoadState state = LoadState::Idle;
    double due = kNever;
    bool waitingForInit = false;
    bool fill = true;
};

// One banner or medium rectangle.
struct View {
    AdViewPosition position = AdViewPosition::TopCenter;
    bool shown = false;
    LoadState state = LoadState::Idle;
    double due = kNever;
    bool waitingForInit = false;
    // Decided when the view is created, and again after each failed load for the retry that
    // follows.
    bool fill = true;
    /// An impression has been paid for the current show.
    bool paid = false;
    HouseAdvert creative;
    std::map<std::string, std::string> extras;
};

// The info is taken when the show starts, so clicked, reward and hidden events report the same
// network and revenue as displayed, even if other values are scripted meanwhile.
struct Show {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    AdInfo info;
    HouseAdvert creative;
    double countdown = 0.0;
    double left = 0.0;
    bool rewarded = false;
};

// due is the clock at queueing; order is a running number that keeps events of the same moment in
// the order they were queued.
struct PendingEvent {
    double due;
    std::uint64_t order;
    std::function<void()> fire;
};

using UnitKey = std::pair<AdFormat, std::string>;

struct SdkState {
    bool consent = false;
    bool hasKey = false;
    std::string key;
    bool initStarted = false;
    bool initialized = false;
    double initDue = kNever;

    std::map<UnitKey, Slot> slots;
    std::map<UnitKey, View> views;
    std::optional<Show> showing;
    std::vector<PendingEvent> pending;
    std::uint64_t nextOrder = 0;

    bool fillAll = true;
    std::map<AdFormat, bool> fillFormat;
    double latency = AdMediationSdk::kDefaultLatencySeconds;
    double revenue = AdMediationSdk::kDefaultRevenueUsd;
    std::string network = AdMediationSdk::kDefaultNetwork;
    bool initNever = false;

    std::vector<HouseAdvert> houseAdverts;
    std::size_t nextCreative = 0;

    double now = 0.0;
    std::vector<AdMediationSdk::JournalEntry> journal;

    Event<> initialized_;
    AdEvents banner, mrec, interstitial, rewarded, appOpen;
};

SdkState& S() {
    static SdkState state;
    return state;
}

// Keeps the service on the frame loop and hears Engine::Reset.
class AdMediationSystem : public EngineSystem {
public:
    int Order() const override { return 100; }
    void OnLateFrame(float) override {
        AdMediationSdk::Advance(Time::unscaledDeltaTime());
        AdMediationSdk::DeliverEvents();
    }
    void OnReset() override { AdMediationSdk::Reset(); }
};

// Registers the system once; the function-local statics outlive Reset, so it is not added a second
// time. Note and EventsOf both call this, so the first journaled call or subscription puts the
// service on the frame loop.
void Ensure() {
    static AdMediationSystem system;
    static const bool registered = [] {
        Engine::Get().AddSystem(&system);
        return true;
    }();
    (void)registered;
}

void Note(std::string text) {
    Ensure();
    S().journal.push_back({S().now, std::move(text)});
}

void Queue(std::function<void()> fire) {
    SdkState& s = S();
    s.pending.push_back({s.now, s.nextOrder++, std::move(fire)});
}

bool FillFor(AdFormat format) {
    const SdkState& s = S();
    if (auto it = s.fillFormat.find(format); it != s.fillFormat.end()) return it->second;
    return s.fillAll;
}

// Hands out the house adverts in turn, from one counter shared by views and full-screen shows.
// With 3 adverts and the counter at 4, the index is 4 % 3 = 1; the empty check also keeps the
// modulo from dividing by zero.
HouseAdvert NextCreative() {
    SdkState& s = S();
    if (s.houseAdverts.empty()) return {"QORVAN", "The city is waiting"};
    const HouseAdvert& advert = s.houseAdverts[s.nextCreative % s.houseAdverts.size()];
    ++s.nextCreative;
    return advert;
}

// Reads the network and revenue in force now, so an event keeps the values from when it was
// queued, not from when it is delivered.
AdInfo InfoFor(AdFormat format, const std::string& adUnit) {
    const SdkState& s = S();
    return {adUnit, std::string(AdMediationSdk::FormatLabel(format)), s.network, s.revenue};
}

std::string EventLine(AdFormat format, std::string_view name, const std::string& adUnit) {
    // Indexed by the value of AdFormat, so the names must stay in the enum's order. They differ
    // from FormatLabel: the journal says Interstitial where AdInfo says INTER.
    static constexpr std::string_view kNames[] = {"Banner", "MRec", "Interstitial", "Rewarded", "AppOpen"};
    return "event " + std::string(kNames[static_cast<int>(format)]) + " " + std::string(name) + " " + adUnit;
}

// The event reaches its subscribers on the frame loop; its journal line is written then.
template <typename... Args>
void Emit(Event<Args...>& event, std::string line, std::decay_t<Args>... args) {
    // The arguments are held as copies because the caller's strings may be gone by delivery. The
    // event is held by reference, which works because it lives in the static state.
    Queue([&event, line = std::move(line), args...] {
        Note(line);
        event.Invoke(args...);
    });
}

// Before initialisation the answer is kNever; the callers also set waitingForInit, so that Advance
// can give the load a real due time later.
double DueAfterInit() {
    const SdkState& s = S();
    return s.initialized ? s.now + s.latency : kNever;
}

void StartLoad(AdFormat format, const std::string& adUnit, std::string_view call) {
    Note(std::string(call) + " " + adUnit);
    SdkState& s = S();
    Slot& slot = s.slots[{format, adUnit}];
    // A load already on its way, or an advert already waiting, is kept as it is.
    if (slot.state != LoadState::Idle) return;
    // A unit on screen cannot be loaded again until it closes. CloseShowing clears showing before
    // the hidden event is delivered, so a load asked for in that handler can start, while one
    // asked for with the advert still up is journaled and dropped.
    if (s.showing && s.showing->format == format && s.showing->adUnit == adUnit) return;
    slot.state = LoadState::Loading;
    slot.fill = FillFor(format);
    slot.waitingForInit = !s.initialized;
    slot.due = DueAfterInit();
}

bool IsReady(AdFormat format, const std::string& adUnit) {
    const SdkState& s = S();
    auto it = s.slots.find({format, adUnit});
    return it != s.slots.end() && it->second.state == LoadState::Ready;
}

double CountdownOf(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return AdMediationSdk::kRewardedSeconds;
        case AdFormat::AppOpen: return AdMediationSdk::kAppOpenSeconds;
        default: return AdMediationSdk::kInterstitialSeconds;
    }
}

// Either queues one display-failed event and changes nothing else, or uses up the ready slot, puts
// the advert on screen and queues displayed, then revenue. The on-screen test comes first, so a
// second show reports -23 even when its own unit is ready, and that unit stays ready.
void StartShow(AdFormat format, const std::string& adUnit, std::string_view call) {
    Note(std::string(call) + " " + adUnit);
    SdkState& s = S();
    AdEvents& events = AdMediationSdk::EventsOf(format);
    const AdInfo info = InfoFor(format, adUnit);
    if (s.showing) {
        Emit(events.OnAdDisplayFailedEvent, EventLine(format, "display-failed", adUnit), adUnit,
             AdError{-23, "another advert is showing"}, info);
        return;
    }
    if (!IsReady(format, adUnit)) {
        Emit(events.OnAdDisplayFailedEvent, EventLine(format, "display-failed", adUnit), adUnit,
             AdError{-24, "no advert is ready for this ad unit"}, info);
        return;
    }
    s.slots[{format, adUnit}] = Slot{};
    const double countdown = CountdownOf(format);
    s.showing = Show{format, adUnit, info, NextCreative(), countdown, countdown, false};
    Emit(events.OnAdDisplayedEvent, EventLine(format, "displayed", adUnit), adUnit, info);
    Emit(events.OnAdRevenuePaidEvent, EventLine(format, "revenue", adUnit), adUnit, info);
}

// Advance calls this when the time is up and ScriptFinishCountdown at any moment; the rewarded
// flag keeps a second call from granting the reward again.
void RunOutCountdown() {
    SdkState& s = S();
    if (!s.showing) return;
    s.showing->left = 0.0;
    if (s.showing->format == AdFormat::Rewarded && !s.showing->rewarded) {
        s.showing->rewarded = true;
        Emit(s.rewarded.OnAdReceivedRewardEvent, EventLine(AdFormat::Rewarded, "reward", s.showing->adUnit),
             s.showing->adUnit, AdReward{"coins", 1}, s.showing->info);
    }
}

// Needs an advert on screen, which PlayerClose and ScriptClose check first. The copy is taken
// before the reset because the hidden event still needs the unit and info.
void CloseShowing() {
    SdkState& s = S();
    const Show show = *s.showing;
    s.showing.reset();
    Emit(AdMediationSdk::EventsOf(show.format).OnAdHiddenEvent, EventLine(show.format, "hidden", show.adUnit),
         show.adUnit, show.info);
}

// Charges one impression per show, once the view is both shown and filled. Either can happen last,
// so SetViewShown and FinishLoads both call this.
void PayViewIfSeen(AdFormat format, const std::string& adUnit, View& view) {
    if (!view.shown || view.state != LoadState::Ready || view.paid) return;
    view.paid = true;
    Emit(AdMediationSdk::EventsOf(format).OnAdRevenuePaidEvent, EventLine(format, "revenue", adUnit), adUnit,
         InfoFor(format, adUnit));
}

void CreateView(AdFormat format, const std::string& adUnit, AdViewPosition position, std::string_view call) {
    Note(std::string(call) + " " + adUnit + " " + std::string(AdMediationSdk::PositionName(position)));
    SdkState& s = S();
    View& view = s.views[{format, adUnit}];
    // Creating a unit again starts it over: hidden, unfilled and without its extra parameters.
    view = View{};
    view.position = position;
    view.state = LoadState::Loading;
    view.fill = FillFor(format);
    view.waitingForInit = !s.initialized;
    view.due = DueAfterInit();
    view.creative = NextCreative();
}

void SetViewShown(AdFormat format, const std::string& adUnit, bool shown, std::string_view call) {
    Note(std::string(call) + " " + adUnit);
    SdkState& s = S();
    auto it = s.views.find({format, adUnit});
    if (it == s.views.end()) {
        Log::Info(std::string(call) + ": no such advert view was created (" + adUnit + ")");
        return;
    }
    View& view = it->second;
    // Showing a view that is already shown ends here and costs no new impression; hiding it and
    // showing it again clears paid, so a filled view pays once more.
    if (view.shown == shown) return;
    view.shown = shown;
    view.paid = false;
    PayViewIfSeen(format, adUnit, view);
}

// Settles each load whose due time has come, slots first, then views. Emit just queues, so no
// handler can add to these maps while they are being walked. A full-screen unit that fails goes
// back to Idle and waits for a new load call, unlike a view.
void FinishLoads() {
    SdkState& s = S();
    for (auto& [key, slot] : s.slots) {
        if (slot.state != LoadState::Loading || slot.due > s.now) continue;
        const auto& [format, adUnit] = key;
        AdEvents& events = AdMediationSdk::EventsOf(format);
        if (slot.fill) {
            slot.state = LoadState::Ready;
            Emit(events.OnAdLoadedEvent, EventLine(format, "loaded", adUnit), adUnit, InfoFor(format, adUnit));
        } else {
            slot = Slot{};
            Emit(events.OnAdLoadFailedEvent, EventLine(format, "load-failed", adUnit), adUnit, AdError{204, "no fill"});
        }
    }
    for (auto& [key, view] : s.views) {
        if (view.state != LoadState::Loading || view.due > s.now) continue;
        const auto& [format, adUnit] = key;
        AdEvents& events = AdMediationSdk::EventsOf(format);
        if (view.fill) {
            view.state = LoadState::Ready;
            Emit(events.OnAdLoadedEvent, EventLine(format, "loaded", adUnit), adUnit, InfoFor(format, adUnit));
            PayViewIfSeen(format, adUnit, view);
        } else {
            // Views refresh by themselves: the next try follows after a while.
            view.fill = FillFor(format);
            // The state stays Loading, so this same loop picks the view up again: at the default
            // latency, 10 + 0.5 = 10.5 seconds from now.
            view.due = s.now + AdMediationSdk::kViewRetrySeconds + s.latency;
            Emit(events.OnAdLoadFailedEvent, EventLine(format, "load-failed", adUnit), adUnit, AdError{204, "no fill"});
        }
    }
}

}  // namespace

void AdMediationSdk::SetHasUserConsent(bool granted) {
    Note(std::string("SetHasUserConsent ") + (granted ? "true" : "false"));
    S().consent = granted;
}

void AdMediationSdk::SetSdkKey(const std::string& key) {
    Note("SetSdkKey " + MaskSecret(key));
    S().key = key;
    S().hasKey = !key.empty();
}

void AdMediationSdk::InitializeSdk() {
    Note("InitializeSdk");
    SdkState& s = S();
    // A repeated call does nothing, even when the first was scripted never to finish; Reset is
    // what clears initStarted.
    if (s.initialized || s.initStarted) return;
    if (!s.hasKey) {
        Log::Warning("advert mediation: no SDK key set; adverts stay off (set the key before initialising)");
        // Returns with initStarted still false, so the game can set a key and call again.
        return;
    }
    s.initStarted = true;
    s.initDue = s.initNever ? kNever : s.now + s.latency;
}

bool AdMediationSdk::IsInitialized() { return S().initialized; }

void AdMediationSdk::CreateBanner(const std::string& adUnit, AdViewPosition position) {
    CreateView(AdFormat::Banner, adUnit, position, "CreateBanner");
}

void AdMediationSdk::SetBannerExtraParameter(const std::string& adUnit, const std::string& key,
                                             const std::string& value) {
    Note("SetBannerExtraParameter " + adUnit + " " + key + "=" + value);
    // Kept just for a banner that exists, so this call belongs after CreateBanner, which also
    // clears earlier extras.
    if (auto it = S().views.find({AdFormat::Banner, adUnit}); it != S().views.end()) it->second.extras[key] = value;
}

void AdMediationSdk::ShowBanner(const std::string& adUnit) {
    SetViewShown(AdFormat::Banner, adUnit, true, "ShowBanner");
}
void AdMediationSdk::HideBanner(const std::string& adUnit) {
    SetViewShown(AdFormat::Banner, adUnit, false, "HideBanner");
}
void AdMediationSdk::CreateMRec(const std::string& adUnit, AdViewPosition position) {
    CreateView(AdFormat::MRec, adUnit, position, "CreateMRec");
}
void AdMediationSdk::ShowMRec(const std::string& adUnit) { SetViewShown(AdFormat::MRec, adUnit, true, "ShowMRec"); }
void AdMediationSdk::HideMRec(const std::string& adUnit) { SetViewShown(AdFormat::MRec, adUnit, false, "HideMRec"); }

void AdMediationSdk::LoadInterstitial(const std::string& adUnit) {
    StartLoad(AdFormat::Interstitial, adUnit, "LoadInterstitial");
}
bool AdMediationSdk::IsInterstitialReady(const std::string& adUnit) { return IsReady(AdFormat::Interstitial, adUnit); }
void AdMediationSdk::ShowInterstitial(const std::string& adUnit) {
    StartShow(AdFormat::Interstitial, adUnit, "ShowInterstitial");
}
void AdMediationSdk::LoadRewardedAd(const std::string& adUnit) {
    StartLoad(AdFormat::Rewarded, adUnit, "LoadRewardedAd");
}
bool AdMediationSdk::IsRewardedAdReady(const std::string& adUnit) { return IsReady(AdFormat::Rewarded, adUnit); }
void AdMediationSdk::ShowRewardedAd(const std::string& adUnit) {
    StartShow(AdFormat::Rewarded, adUnit, "ShowRewardedAd");
}
void AdMediationSdk::LoadAppOpenAd(const std::string& adUnit) { StartLoad(AdFormat::AppOpen, adUnit, "LoadAppOpenAd"); }
bool AdMediationSdk::IsAppOpenAdReady(const std::string& adUnit) { return IsReady(AdFormat::AppOpen, adUnit); }
void AdMediationSdk::ShowAppOpenAd(const std::string& adUnit) { StartShow(AdFormat::AppOpen, adUnit, "ShowAppOpenAd"); }

Event<>& AdMediationSdk::OnSdkInitializedEvent() {
    Ensure();
    return S().initialized_;
}
AdEvents& AdMediationSdk::Banner() { return EventsOf(AdFormat::Banner); }
AdEvents& AdMediationSdk::MRec() { return EventsOf(AdFormat::MRec); }
AdEvents& AdMediationSdk::Interstitial() { return EventsOf(AdFormat::Interstitial); }
AdEvents& AdMediationSdk::Rewarded() { return EventsOf(AdFormat::Rewarded); }
AdEvents& AdMediationSdk::AppOpen() { return EventsOf(AdFormat::AppOpen); }

AdEvents& AdMediationSdk::EventsOf(AdFormat format) {
    Ensure();
    SdkState& s = S();
    switch (format) {
        case AdFormat::Banner: return s.banner;
        case AdFormat::MRec: return s.mrec;
        case AdFormat::Interstitial: return s.interstitial;
        case AdFormat::Rewarded: return s.rewarded;
        case AdFormat::AppOpen: return s.appOpen;
    }
    return s.interstitial;
}

// Moves the clock, then settles initialisation, loads and the countdown in that order. With zero
// latency, a load that waited for initialisation finishes in the same call, and its event is
// queued after the initialised one. A zero or negative step leaves the clock alone but still
// settles what is due.
void AdMediationSdk::Advance(double realSeconds) {
    SdkState& s = S();
    if (realSeconds > 0.0) s.now += realSeconds;
    if (s.initStarted && !s.initialized && s.initDue <= s.now) {
        s.initialized = true;
        // Whatever was asked for before the service was up starts loading now.
        for (auto& [key, slot] : s.slots) {
            if (slot.state == LoadState::Loading && slot.waitingForInit) {
                slot.waitingForInit = false;
                // Counted from initialisation, not from the load call. With InitializeSdk called
                // at 0.0, a latency of 0.5 and frames landing on 0.5 and 1.0, an early load is
                // ready at 1.0.
                slot.due = s.now + s.latency;
            }
        }
        for (auto& [key, view] : s.views) {
            if (view.state == LoadState::Loading && view.waitingForInit) {
                view.waitingForInit = false;
                view.due = s.now + s.latency;
            }
        }
        Queue([] {
            Note("event sdk initialised");
            S().initialized_.Invoke();
        });
    }
    FinishLoads();
    if (s.showing && s.showing->left > 0.0 && realSeconds > 0.0) {
        s.showing->left = std::max(0.0, s.showing->left - realSeconds);
        if (s.showing->left <= 0.0) RunOutCountdown();
    }
}

void AdMediationSdk::DeliverEvents() {
    SdkState& s = S();
    if (s.pending.empty()) return;
    // Handlers may start loads or shows; what they cause is delivered on a later pass.
    std::vector<PendingEvent> due;
    // Due events leave pending before the first handler runs, because a handler that loads or
    // shows can push into pending and would otherwise change the vector being walked.
    std::erase_if(s.pending, [&](PendingEvent& e) {
        if (e.due > s.now) return false;
        due.push_back(std::move(e));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const PendingEvent& a, const PendingEvent& b) { return a.order < b.order; });
    for (PendingEvent& e : due) e.fire();
}

bool AdMediationSdk::FullScreenShowing() { return S().showing.has_value(); }

std::optional<ShowingAdvert> AdMediationSdk::Showing() {
    const SdkState& s = S();
    if (!s.showing) return std::nullopt;
    const Show& show = *s.showing;
    const bool closable = show.format == AdFormat::Rewarded || show.left <= 0.0;
    return ShowingAdvert{show.format, show.adUnit, show.creative, show.left, show.countdown, closable, show.rewarded};
}

// The map's order puts banners before rectangles, then sorts by ad unit. A view stays out while it
// loads or waits for a retry.
std::vector<AdViewState> AdMediationSdk::VisibleViews() {
    std::vector<AdViewState> out;
    for (const auto& [key, view] : S().views) {
        if (!view.shown || view.state != LoadState::Ready) continue;
        auto adaptive = view.extras.find("adaptive_banner");
        out.push_back({key.first, key.second, view.position, view.creative,
                       adaptive != view.extras.end() && adaptive->second == "true"});
    }
    return out;
}

// Takes its rule from Showing, so the overlay's closable flag and this answer agree. An
// interstitial with 2 of its 5 seconds left is refused; a rewarded advert with time left is
// closed.
bool AdMediationSdk::PlayerClose() {
    const auto showing = Showing();
    if (!showing || !showing->closable) return false;
    Note("player closes " + showing->adUnit);
    CloseShowing();
    return true;
}

void AdMediationSdk::PlayerClick() {
    SdkState& s = S();
    if (!s.showing) return;
    Emit(EventsOf(s.showing->format).OnAdClickedEvent, EventLine(s.showing->format, "clicked", s.showing->adUnit),
         s.showing->adUnit, s.showing->info);
}

void AdMediationSdk::PlayerClickView(AdFormat format, const std::string& adUnit) {
    Emit(EventsOf(format).OnAdClickedEvent, EventLine(format, "clicked", adUnit), adUnit, InfoFor(format, adUnit));
}

// The turn counter is kept, so a new list may not begin at its first entry. Adverts already placed
// hold their own copy of the creative.
void AdMediationSdk::SetHouseAdverts(std::vector<HouseAdvert> adverts) { S().houseAdverts = std::move(adverts); }

void AdMediationSdk::ScriptFill(bool fill, std::optional<AdFormat> format) {
    Note(std::string("script ") + (fill ? "fill" : "fail") +
         (format ? " " + std::string(FormatLabel(*format)) : std::string()));
    SdkState& s = S();
    if (format) {
        s.fillFormat[*format] = fill;
    } else {
        s.fillAll = fill;
        // A script for all formats overrides earlier single ones: after a fail for Rewarded, a
        // fill without a format makes Rewarded fill again.
        s.fillFormat.clear();
    }
}

// Due times already set do not move, while loads waiting for initialisation use the latency in
// force when it completes. A negative value counts as 0.
void AdMediationSdk::ScriptLatency(double seconds) { S().latency = std::max(0.0, seconds); }
void AdMediationSdk::ScriptRevenue(double usd) { S().revenue = usd; }
void AdMediationSdk::ScriptNetwork(std::string name) { S().network = std::move(name); }
// Read in InitializeSdk alone, so it must be set before that call and does not stop an
// initialisation already on its way.
void AdMediationSdk::ScriptInitNever(bool never) { S().initNever = never; }

bool AdMediationSdk::ScriptClose() {
    if (!S().showing) return false;
    Note("script closes " + S().showing->adUnit);
    CloseShowing();
    return true;
}

bool AdMediationSdk::ScriptFinishCountdown() {
    if (!S().showing) return false;
    RunOutCountdown();
    return true;
}

// This is the live list, not a copy. Note appends to it, so iterators and references to entries
// may not survive the next journaled call or delivered event.
const std::vector<AdMediationSdk::JournalEntry>& AdMediationSdk::Journal() { return S().journal; }

std::size_t AdMediationSdk::CountJournal(std::string_view prefix) {
    const auto& journal = S().journal;
    return static_cast<std::size_t>(std::count_if(journal.begin(), journal.end(), [&](const JournalEntry& e) {
        // substr stops at the end of a text shorter than the prefix, so such a line simply
        // compares unequal.
        return std::string_view(e.text).substr(0, prefix.size()) == prefix;
    }));
}

double AdMediationSdk::Now() { return S().now; }

std::string_view AdMediationSdk::FormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "BANNER";
        case AdFormat::MRec: return "MREC";
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::AppOpen: return "APPOPEN";
    }
    return "INTER";
}

std::string_view AdMediationSdk::PositionName(AdViewPosition position) {
    // The position's value is the index, so a position added to AdViewPosition needs its name at
    // the same place here.
    static constexpr std::string_view kNames[] = {"TopLeft",    "TopCenter",    "TopRight",
                                                  "Centered",   "CenterLeft",   "CenterRight",
                                                  "BottomLeft", "BottomCenter", "BottomRight"};
    return kNames[static_cast<int>(position)];
}

// Overwrites the state in place, so references handed out by EventsOf still point at live event
// objects. Events still pending are dropped undelivered, and the clock starts again at 0.
void AdMediationSdk::Reset() { S() = SdkState{}; }

}  // namespace qv
