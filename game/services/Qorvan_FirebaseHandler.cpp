/*
 * Gates level events behind the answer of an earlier web probe: SendLevelEvent asks CheckInternet,
 * which returns the stored flag and starts a coroutine that updates it later. The public log
 * methods only build an event name and a log line and pass both on. Start requests the dependency
 * check when the device reports a network, and launches a probe in either case.
 */
#include "game/services/Qorvan_FirebaseHandler.h"

#include <exception>
#include <memory>

#include "game/core/GameSettings.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/services/WebRequest.h"

namespace qv {

Ref<Qorvan_FirebaseHandler> Qorvan_FirebaseHandler::instance;

void Qorvan_FirebaseHandler::Awake() { instance = Ref<Qorvan_FirebaseHandler>(this); }

void Qorvan_FirebaseHandler::Start() {
    if (Reachability::IsOnline()) {
        // The answer may come from the service's own thread on a device: it touches
        // nothing but the service.
        AnalyticsSdk::CheckAndFixDependenciesAsync([](DependencyStatus status) {
            if (status == DependencyStatus::Available) {
                AnalyticsSdk::ObtainDefaultInstance();
                AnalyticsSdk::SetAnalyticsCollectionEnabled(true);
            } else {
                Log::Error("Could not resolve all analytics dependencies: " +
                           std::string(AnalyticsSdk::StatusName(status)));
            }
        });
    }
    // The returned value is ignored; the call is made to start a probe that can set NetworkService
    // before the first level event.
    CheckInternet();
}

bool Qorvan_FirebaseHandler::CheckInternet() {
    // Read before the coroutine starts, since a probe that finished at once would otherwise change
    // the value being returned.
    const bool previous = NetworkService;
    StartCoroutine(checkInternetConnection([self = Ref<Qorvan_FirebaseHandler>(this)](bool online) {
        if (Qorvan_FirebaseHandler* h = self.Get()) h->NetworkService = online;
    }));
    return previous;
}

Routine Qorvan_FirebaseHandler::checkInternetConnection(std::function<void(bool)> action) {
    // Shared with the web callback, so the callback still has somewhere to write if the coroutine
    // has already gone.
    auto response = std::make_shared<WebResponse>();
    WebRequest::Get(GameSettings::Get().probeUrl, [response](WebResponse answer) {
        *response = std::move(answer);
        // Set after the move, because the assignment replaces the whole response, this flag
        // included.
        response->done = true;
    });
    // The wait holds a plain pointer (the frame keeps the answer alive): g++ 12 destroys
    // a co_await operand that owns a shared_ptr twice.
    const WebResponse* answer = response.get();
    co_await WaitUntil{[answer] { return answer->done; }};
    if (response->networkError || response->httpError || response->status >= 400) {
        action(false);
    } else {
        // A status such as 204 passes the test above but still counts as offline here.
        action(response->status == 200);
    }
}

// An event refused here is dropped, not queued, though the refused call has still started a fresh
// probe for the next one.
void Qorvan_FirebaseHandler::SendLevelEvent(const std::string& event, const std::string& line) {
    if (!CheckInternet()) return;
    try {
        AnalyticsSdk::LogEvent(event);
        // Reached only if the send did not throw, so the line shows that the event was handed
        // over.
        Log::Info(line);
    } catch (const std::exception& error) {
        Log::Warning(std::string("Analytics: Error in Analytics: ") + error.what());
    }
}

void Qorvan_FirebaseHandler::logLevelStarted(const std::string& Mode) {
    SendLevelEvent("Mode_started_" + Mode, "Analytics: level_started" + Mode);
}

void Qorvan_FirebaseHandler::logLevelStarted(const std::string& Mode, int levelNo) {
    const std::string level = std::to_string(levelNo);
    // Mode "City" and level 3 give the event "Mode_started_Citylevel_started_3".
    SendLevelEvent("Mode_started_" + Mode + "level_started_" + level, "Analytics: level_started" + Mode + "_" + level);
}

void Qorvan_FirebaseHandler::logLevelCompleted(int levelNo) {
    const std::string level = std::to_string(levelNo);
    SendLevelEvent("Level_completed_" + level, "Analytics: level_completed_" + level);
}

void Qorvan_FirebaseHandler::logLevelCompleted(const std::string& Mode, int levelNo) {
    const std::string level = std::to_string(levelNo);
    SendLevelEvent("Mode_completed_" + Mode + "Level_completed_" + level,
                   "Analytics: level_completed_" + Mode + "_" + level);
}

void Qorvan_FirebaseHandler::logLevelFailed(int levelNo) {
    const std::string level = std::to_string(levelNo);
    SendLevelEvent("level_failed_" + level, "Analytics: level_failed_" + level);
}

// Capitals differ between the two overloads: "Mode_Failed_CityLevel_Failed_3" here, but
// "level_failed_3" without a mode.
void Qorvan_FirebaseHandler::logLevelFailed(const std::string& Mode, int levelNo) {
    const std::string level = std::to_string(levelNo);
    SendLevelEvent("Mode_Failed_" + Mode + "Level_Failed_" + level, "Analytics: level_Failed_" + Mode + "_" + level);
}

}  // namespace qv
