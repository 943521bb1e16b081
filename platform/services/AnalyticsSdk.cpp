#include "platform/services/AnalyticsSdk.h"

namespace qv {
namespace {

std::vector<AnalyticsEvent>& Events() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

std::vector<AdRevenueReport>& Reports() {
    static std::vector<AdRevenueReport> reports;
    return reports;
}

}  // namespace

void AnalyticsSdk::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    Events().push_back({name, std::move(parameters)});
}

const std::vector<AnalyticsEvent>& AnalyticsSdk::Journal() { return Events(); }

void AnalyticsSdk::Reset() { Events().clear(); }

void AttributionSdk::TrackAdRevenue(const AdRevenueReport& report) { Reports().push_back(report); }

const std::vector<AdRevenueReport>& AttributionSdk::Journal() { return Reports(); }

void AttributionSdk::Reset() { Reports().clear(); }

}  // namespace qv
