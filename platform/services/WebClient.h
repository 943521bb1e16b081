#pragma once
#include <functional>
#include <string>

namespace qv {

/// The outcome of one GET, handed to the caller's completion on the main loop.
struct WebResponse {
    /// True once the request has finished, whether it succeeded or not.
    bool done = false;
    /// No answer from the server (offline, no route, timed out).
    bool networkError = false;
    /// The server answered with a status outside 200..299.
    bool httpError = false;
    /// HTTP status, 0 when there was no answer.
    long status = 0;
    std::string body;
    /// What went wrong, in words for the log; empty on success.
    std::string error;
};

/// Sends GET requests. Completions never run inside Get: they are delivered from
/// Pump, which the frame loop calls, so callers never see a re-entrant callback.
class WebClient {
public:
    virtual ~WebClient() = default;

    virtual void Get(std::string url, std::function<void(WebResponse)> onDone) = 0;
    /// Delivers the completions of requests that have finished.
    virtual void Pump() = 0;
};

}  // namespace qv
