/*
 * Keeps analytics events and ad-revenue reports in memory and appends them as JSON lines to one
 * file. Both SDK classes share the same static state: a call adds to its journal first, then
 * builds an ordered JSON object for WriteLine, which opens the file on demand and keeps a copy of
 * what went out. OpenFile only records the path, so the file isn't touched until the next write.
 * Dependency checks take another route and queue up until Pump has an answer for them. There is no
 * lock, so the calls belong on one thread.
 */
#include "platform/services/AnalyticsSdk.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/ServicePump.h"

namespace qv {
namespace {

constexpr std::size_t kMaxWrittenKept = 4096;

struct AnalyticsState {
    std::vector<AnalyticsEvent> events;
    std::vector<AdRevenueReport> reports;
    std::vector<std::function<void(DependencyStatus)>> checks;
    // Empty means checks stay queued and Pump delivers nothing.
    std::optional<DependencyStatus> answer = DependencyStatus::Available;
    bool defaultInstance = false;
    bool collection = true;
    std::optional<std::string> sendError;

    std::string path;
    std::FILE* file = nullptr;
    /// Set once the file has failed, so a full disk costs one log line, not one per event.
    bool reportedFailure = false;
    std::vector<std::string> written;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

// "2027-01-04T23:40:00.125Z" from the game's clock, so runs on a manual clock match.
std::string Timestamp() {
    const int64_t ticks = Clock::UtcNowTicks();
    // The remainder is the part of the second in 100 ns ticks, and 10,000 of them make a
    // millisecond: 1,250,000 ticks give 125, printed as ".125".
    const int64_t millis = (ticks % Clock::kTicksPerSecond) / 10'000;
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(millis));
    return Clock::FormatTicks(ticks, "yyyy-MM-ddTHH:mm:ss") + fraction + "Z";
}

// Closing here is what makes the next WriteLine try to open the path again. Only OpenFile clears
// reportedFailure, so later failures on the same path stay silent.
void Fail(AnalyticsState& s, const std::string& why) {
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (s.reportedFailure) return;
    s.reportedFailure = true;
    Log::Warning("can't write the analytics file " + s.path + " (" + why +
                 "); events are kept in memory for this run only");
}

// Appends one line and flushes it, so a crash loses nothing already sent. The file is
// opened again on the next event after a failure, in case room came back.
void WriteLine(const nlohmann::ordered_json& json) {
    AnalyticsState& s = State();
    if (s.path.empty()) return;
    if (!s.file) {
        s.file = std::fopen(s.path.c_str(), "a");
        if (!s.file) return Fail(s, "can't open it");
    }
    // An indent of -1 keeps the object on one line, and the replace handler swaps invalid UTF-8
    // for U+FFFD where the default would throw.
    const std::string line = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // fprintf may only fill the buffer, so a full disk can first show at the flush.
    if (std::fprintf(s.file, "%s\n", line.c_str()) < 0 || std::fflush(s.file) != 0) return Fail(s, "write failed");
    s.written.push_back(line);
    // The 4097th line pushes out the oldest, leaving 4096; the file itself isn't trimmed.
    if (s.written.size() > kMaxWrittenKept) s.written.erase(s.written.begin());
}

}  // namespace

void AnalyticsSdk::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    AnalyticsState& s = State();
    // Thrown before the push, so a failed send leaves neither a journal entry nor a line.
    if (s.sendError) throw std::runtime_error(*s.sendError);
    s.events.push_back({name, std::move(parameters)});
    // With collection off the event still counts in Journal and CountOf; only the file misses it.
    if (!s.collection) return;
    nlohmann::ordered_json json;
    json["time"] = Timestamp();
    json["kind"] = "event";
    json["name"] = name;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The argument was moved into the journal above, so the parameters are read back from there.
    for (const AnalyticsParameter& p : s.events.back().parameters) {
        nlohmann::ordered_json one;
        one["name"] = p.name;
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            one["value"] = *text;
        } else {
            one["value"] = std::get<double>(p.value);
        }
        list.push_back(std::move(one));
    }
    json["parameters"] = std::move(list);
    WriteLine(json);
}

void AnalyticsSdk::SetSendError(std::optional<std::string> error) { State().sendError = std::move(error); }

// This is the live list, not a copy: a later LogEvent can reallocate it and Reset empties it, so
// don't hold iterators across those calls.
const std::vector<AnalyticsEvent>& AnalyticsSdk::Journal() { return State().events; }

int AnalyticsSdk::CountOf(std::string_view name) {
    int count = 0;
    for (const AnalyticsEvent& e : State().events) count += e.name == name ? 1 : 0;
    return count;
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
    ServicePump::Ensure();
    State().checks.push_back(std::move(onDone));
}

void AnalyticsSdk::SetDependencyAnswer(std::optional<DependencyStatus> answer) { State().answer = answer; }

int AnalyticsSdk::PendingChecks() { return static_cast<int>(State().checks.size()); }

void AnalyticsSdk::ObtainDefaultInstance() { State().defaultInstance = true; }

bool AnalyticsSdk::HasDefaultInstance() { return State().defaultInstance; }

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) { State().collection = enabled; }

bool AnalyticsSdk::CollectionEnabled() { return State().collection; }

std::string_view AnalyticsSdk::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

void AnalyticsSdk::OpenFile(const std::string& path) {
    ServicePump::Ensure();
    AnalyticsState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    s.reportedFailure = false;
    s.written.clear();
}

std::string AnalyticsSdk::FilePath() { return State().path; }

const std::vector<std::string>& AnalyticsSdk::WrittenLines() { return State().written; }

void AnalyticsSdk::Pump() {
    AnalyticsState& s = State();
    if (s.checks.empty() || !s.answer) return;
    // Copied once, so the whole batch gets the same status even if a callback changes the answer.
    const DependencyStatus status = *s.answer;
    // A continuation may start another check: that one answers at the next Pump.
    std::vector<std::function<void(DependencyStatus)>> due;
    due.swap(s.checks);
    for (auto& onDone : due) {
        if (onDone) onDone(status);
    }
}

void AnalyticsSdk::Reset() {
    // See WebRequest::Use: the pump joins before the frames that need it.
    ServicePump::Ensure();
    AnalyticsState& s = State();
    // Ad-revenue reports, the path and the written lines stay as they are.
    s.events.clear();
    // Checks still waiting are dropped without a call to their callbacks.
    s.checks.clear();
    s.answer = DependencyStatus::Available;
    s.defaultInstance = false;
    s.collection = true;
    s.sendError.reset();
}

void AttributionSdk::TrackAdRevenue(const AdRevenueReport& report) {
    // Neither the collection switch nor a scripted send error is looked at here: each report is
    // journaled and passed to WriteLine.
    State().reports.push_back(report);
    nlohmann::ordered_json json;
    json["time"] = Timestamp();
    json["kind"] = "ad_revenue";
    json["source"] = report.source;
    json["network"] = report.network;
    json["revenue"] = report.revenue;
    json["currency"] = report.currency;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [name, value] : report.parameters) {
        nlohmann::ordered_json one;
        one["name"] = name;
        one["value"] = value;
        list.push_back(std::move(one));
    }
    json["parameters"] = std::move(list);
    WriteLine(json);
}

const std::vector<AdRevenueReport>& AttributionSdk::Journal() { return State().reports; }

void AttributionSdk::Reset() { State().reports.clear(); }

}  // namespace qv
