/*
 * Keeps notices in one list in posting order, each stamped with real time. Expiry is worked out on
 * reading, so an expired notice is still returned by Posted.
 */
#include "platform/services/Notices.h"

#include "platform/time/Time.h"

namespace qv {
namespace {

struct Entry {
    std::string text;
    double at = 0.0;
};

// Bounded so a notice posted every frame can't grow without end.
constexpr std::size_t kMaxKept = 256;

std::vector<Entry>& All() {
    static std::vector<Entry> posted;
    return posted;
}

}  // namespace

void Notices::Post(std::string text) {
    std::vector<Entry>& all = All();
    // The oldest entry makes room for the new one, so Posted loses it too.
    if (all.size() >= kMaxKept) all.erase(all.begin());
    all.push_back({std::move(text), Time::realtimeSinceStartup()});
}

std::vector<std::string> Notices::Showing() {
    const double now = Time::realtimeSinceStartup();
    std::vector<std::string> showing;
    for (const Entry& notice : All()) {
        // A notice posted at 10.0 shows until just before 16.0.
        if (now < notice.at + kShowSeconds) showing.push_back(notice.text);
    }
    // With six still showing, the two oldest go and four remain.
    if (showing.size() > kMaxShown) showing.erase(showing.begin(), showing.end() - kMaxShown);
    return showing;
}

std::vector<std::string> Notices::Posted() {
    std::vector<std::string> texts;
    for (const auto& notice : All()) texts.push_back(notice.text);
    return texts;
}

void Notices::Clear() { All().clear(); }

}  // namespace qv
