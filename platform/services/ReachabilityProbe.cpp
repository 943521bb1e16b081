/*
 * Sends one GET per probe and reduces its response to a single shared flag, which LastResult
 * reads. The flag changes only when a completion runs or Reset clears it, so with overlapping
 * probes the last to finish wins.
 */
#include "platform/services/ReachabilityProbe.h"

#include <atomic>
#include <utility>

#include "platform/services/Log.h"
#include "platform/services/WebRequest.h"

namespace qv {
namespace {

std::atomic<bool>& Last() {
    static std::atomic<bool> last{false};
    return last;
}

}  // namespace

void ReachabilityProbe::Start(const std::string& url, std::function<void(bool online)> onDone) {
    // The completion holds its own copy of the address, since the caller's string may be gone by
    // then.
    WebRequest::Get(url, [url, onDone = std::move(onDone)](WebResponse response) {
        bool online = false;
        // Tested first: with no answer the status is 0, which would otherwise be logged as an
        // answer.
        if (response.networkError) {
            Log::Warning("reachability probe: " + url + " is unreachable (" + response.error + "); counted as offline");
        } else if (response.status >= 400) {
            Log::Warning("reachability probe: " + url + " answered " + std::to_string(response.status) +
                         "; counted as offline");
        } else if (response.status != 200) {
            Log::Info("reachability probe: " + url + " answered " + std::to_string(response.status) +
                      ", not 200; counted as offline");
        } else {
            online = true;
            Log::Info("reachability probe: " + url + " answered 200; online");
        }
        // Stored before the callback, so LastResult called from onDone already gives this outcome.
        Last().store(online);
        if (onDone) onDone(online);
    });
}

bool ReachabilityProbe::LastResult() { return Last().load(); }

void ReachabilityProbe::Reset() { Last().store(false); }

}  // namespace qv
