#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qv {

/// One named parameter of an analytics event: text or a number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

/// One event as the analytics service received it.
struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

/// What the analytics service's start-up check says about the libraries it needs.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

/// The analytics service: named events with ordered parameters.
///
/// Every event handed to it is kept in an in-memory journal (for tests and scripts)
/// until `Reset`. While collection is on (the default) each event is also written, as
/// one JSON object a line with the time of the game's clock, to the file opened with
/// `OpenFile` (the game session opens `analytics.jsonl` in the data directory). A file
/// that can't be written is logged once; play goes on and the journal keeps the events.
///
/// The start-up dependency check answers asynchronously: its result is delivered on
/// the frame loop (`Pump`, once a frame), never inside the call. Tests and scripts
/// choose the answer, including one that never comes.
class AnalyticsSdk {
public:
    /// Throws std::runtime_error while a send error is scripted (the event is not kept).
    static void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
    /// Makes every later LogEvent fail with this text; nothing goes back to working sends.
    static void SetSendError(std::optional<std::string> error);
    static const std::vector<AnalyticsEvent>& Journal();
    /// Events of that name in the journal.
    static int CountOf(std::string_view name);

    /// Starts the dependency check; `onDone` gets the status at a later Pump.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);
    /// The answer of later checks; nothing means the answer never comes. Default: Available.
    static void SetDependencyAnswer(std::optional<DependencyStatus> answer);
    /// Checks asked for whose answer has not been delivered.
    static int PendingChecks();
    /// Takes the service's default application instance (after a good check).
    static void ObtainDefaultInstance();
    static bool HasDefaultInstance();
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool CollectionEnabled();
    static std::string_view StatusName(DependencyStatus status);

    /// Also writes every collected event and ad-revenue report to this file (appended;
    /// created if absent). An empty path stops writing.
    static void OpenFile(const std::string& path);
    static std::string FilePath();
    /// Lines written to the file since it was opened, oldest first (at most 4096).
    static const std::vector<std::string>& WrittenLines();

    /// Delivers the dependency checks' answers. Called once a frame by the frame loop.
    static void Pump();
    /// Forgets the journal, the checks, the default instance and the scripted answer;
    /// collection goes back on. The file stays open.
    static void Reset();
};

/// One advert impression's revenue as reported to the attribution service.
struct AdRevenueReport {
    /// The mediation platform's code.
    std::string source;
    /// The network that filled the advert.
    std::string network;
    double revenue = 0.0;
    std::string currency;
    /// Extra named values, in order ("ad_unit", "ad_type").
    std::vector<std::pair<std::string, std::string>> parameters;
};

/// The attribution service: ad-revenue reports, journaled like analytics events and
/// written to the same file with the kind "ad_revenue".
class AttributionSdk {
public:
    static void TrackAdRevenue(const AdRevenueReport& report);
    static const std::vector<AdRevenueReport>& Journal();
    static void Reset();
};

}  // namespace qv
