#pragma once
#include <string>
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

/// The analytics service: named events with ordered parameters. Every event is kept in
/// an in-memory journal (for tests and scripts) until `Reset`.
class AnalyticsSdk {
public:
    static void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
    static const std::vector<AnalyticsEvent>& Journal();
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

/// The attribution service: ad-revenue reports, journaled like analytics events.
class AttributionSdk {
public:
    static void TrackAdRevenue(const AdRevenueReport& report);
    static const std::vector<AdRevenueReport>& Journal();
    static void Reset();
};

}  // namespace qv
