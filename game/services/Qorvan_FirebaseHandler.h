#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"

namespace qv {

/// Starts the analytics service and sends the level start, completion and failure
/// events, but only while the reachability probe says the device is online.
///
/// When it starts (online), it asks the service to check its dependencies and turns
/// collection on once they are available. Every level event first calls CheckInternet,
/// which answers with the last finished probe and starts a new one: so an event right
/// after start is dropped until a first probe has come back 200.
class Qorvan_FirebaseHandler : public Component {
public:
    /// The last handler that woke.
    static Ref<Qorvan_FirebaseHandler> instance;

    /// The result of the last finished reachability probe.
    bool NetworkService = false;

    void Awake() override;
    void Start() override;

    /// Starts a new probe and returns the result of the previous one (false until a
    /// probe has succeeded).
    bool CheckInternet();
    /// GETs the probe address (a setting) and reports true only for a final status of
    /// 200: a network error or a status of 400 or more is false, as is any other status.
    Routine checkInternetConnection(std::function<void(bool)> action);

    void logLevelStarted(const std::string& Mode);
    void logLevelStarted(const std::string& Mode, int levelNo);
    void logLevelCompleted(int levelNo);
    void logLevelCompleted(const std::string& Mode, int levelNo);
    void logLevelFailed(int levelNo);
    void logLevelFailed(const std::string& Mode, int levelNo);

private:
    // Sends `event` and writes `line` when the last probe said online; a failing send
    // is logged and goes no further.
    void SendLevelEvent(const std::string& event, const std::string& line);
};

}  // namespace qv
