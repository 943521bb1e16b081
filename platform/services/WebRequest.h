#pragma once
#include <memory>

#include "platform/services/WebClient.h"

namespace qv {

/// The game's one door to the web: GET requests go to whichever client is in use,
/// and completions arrive when the frame loop calls Pump. Main thread only. With
/// no client in use every request fails with a network error.
class WebRequest {
public:
    /// Null removes the client. Requests still waiting in the old client are dropped
    /// with it, so swap clients between scenes, not mid-request.
    static void Use(std::shared_ptr<WebClient> client);
    static std::shared_ptr<WebClient> Client();

    static void Get(std::string url, std::function<void(WebResponse)> onDone);
    /// Called once a frame by the frame loop (ServicePump).
    static void Pump();
};

}  // namespace qv
