/*
 * Checks that an analytics event with given parameters was recorded, first in the in-memory
 * journal and then, when a file is in use, in its lines of JSON. Both sources are turned into the
 * same list of values, so one matching rule serves both. An empty result means success; other
 * results describe what was found instead.
 */
#include "app/runner/AnalyticsExpect.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/TextNumbers.h"
#include "platform/services/AnalyticsSdk.h"

namespace qv {
namespace {

bool SameNumber(double value, const std::string& wanted) {
    const auto number = TextNumbers::ParseDouble(wanted);
    // The tolerance is relative above 1 and absolute below it: a wanted 1000 accepts a difference
    // of 1e-6, a wanted 0 only 1e-9. Text that does not parse as a number never matches.
    return number && std::fabs(value - *number) <= 1e-9 * std::max(1.0, std::fabs(*number));
}

// One parameter as (name, text or number), from the journal or from a file line.
struct Value {
    std::string name;
    bool isNumber = false;
    std::string text;
    double number = 0.0;
};

bool Matches(const std::vector<Value>& have, const AnalyticsExpect::Parameters& wanted) {
    // The position only moves forward, so the wanted parameters must appear in their order, though
    // others may stand between them: a, b is found in a, x, b but not in b, a. Each recorded
    // parameter serves once, and an empty wanted list matches any event.
    std::size_t at = 0;
    for (const auto& [name, value] : wanted) {
        while (at < have.size() && !(have[at].name == name && (have[at].isNumber ? SameNumber(have[at].number, value)
                                                                                 : have[at].text == value))) {
            ++at;
        }
        if (at == have.size()) return false;
        ++at;
    }
    return true;
}

std::string Describe(const std::vector<Value>& have) {
    std::string out;
    for (const Value& v : have) {
        out += (out.empty() ? "" : " ") + v.name + "=" + (v.isNumber ? TextNumbers::Fixed3(v.number) : v.text);
    }
    return out.empty() ? "no parameters" : out;
}

std::vector<Value> FromJournal(const AnalyticsEvent& event) {
    std::vector<Value> out;
    for (const AnalyticsParameter& p : event.parameters) {
        Value v{p.name};
        if (const auto* number = std::get_if<double>(&p.value)) {
            v.isNumber = true;
            v.number = *number;
        } else {
            v.text = std::get<std::string>(p.value);
        }
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<Value> FromLine(const nlohmann::json& line) {
    std::vector<Value> out;
    const auto list = line.find("parameters");
    if (list == line.end() || !list->is_array()) return out;
    for (const nlohmann::json& p : *list) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) continue;
        Value v{p["name"].get<std::string>()};
        if (p["value"].is_number()) {
            v.isNumber = true;
            // A value that is neither number nor string, such as true or null, stays in the list
            // with empty text.
            v.number = p["value"].get<double>();
        } else if (p["value"].is_string()) {
            v.text = p["value"].get<std::string>();
        }
        out.push_back(std::move(v));
    }
    return out;
}

std::string TextField(const nlohmann::json& line, const char* field) {
    const auto it = line.find(field);
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string AnalyticsExpect::Check(const std::string& name, const Parameters& wanted) {
    std::string seen;
    std::string sameName;
    bool inJournal = false;
    for (const AnalyticsEvent& event : AnalyticsSdk::Journal()) {
        // The length is tested before adding, so the last name may run past 300 characters.
        if (seen.size() < 300) seen += (seen.empty() ? "" : ", ") + event.name;
        if (event.name != name) continue;
        const std::vector<Value> have = FromJournal(event);
        if (Matches(have, wanted)) {
            inJournal = true;
            break;
        }
        sameName = Describe(have);
    }
    if (!inJournal) {
        // Describe gives text even for an event without parameters, so an empty sameName means no
        // event had this name. Otherwise it holds the last one that did.
        if (!sameName.empty()) return "\"" + name + "\" with " + sameName;
        return seen.empty() ? "no analytics events" : "only " + seen;
    }
    const std::string path = AnalyticsSdk::FilePath();
    if (path.empty() || !AnalyticsSdk::CollectionEnabled()) return {};
    std::ifstream file(path);
    std::string text;
    while (std::getline(file, text)) {
        // With exceptions turned off, a malformed line comes back discarded and is skipped.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) continue;
        if (TextField(line, "kind") != "event" || TextField(line, "name") != name) continue;
        if (Matches(FromLine(line), wanted)) return {};
    }
    return "the event in memory, but not in " + path;
}

}  // namespace qv
