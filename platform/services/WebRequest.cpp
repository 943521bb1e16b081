#include "platform/services/WebRequest.h"

#include <utility>
#include <vector>

#include "platform/services/ServicePump.h"

namespace qv {
namespace {

struct WebRequestState {
    std::shared_ptr<WebClient> client;
    // Failures for requests made with no client, delivered at the next Pump like any other.
    std::vector<std::function<void(WebResponse)>> unanswered;
};

WebRequestState& State() {
    static WebRequestState state;
    return state;
}

}  // namespace

void WebRequest::Use(std::shared_ptr<WebClient> client) {
    // Joining the engine now, before any frame, keeps the first answer on the same
    // frame as every later one (a system added during a frame only joins at its end).
    ServicePump::Ensure();
    State().client = std::move(client);
}

std::shared_ptr<WebClient> WebRequest::Client() { return State().client; }

void WebRequest::Get(std::string url, std::function<void(WebResponse)> onDone) {
    ServicePump::Ensure();
    WebRequestState& s = State();
    if (s.client) {
        s.client->Get(std::move(url), std::move(onDone));
    } else {
        s.unanswered.push_back(std::move(onDone));
    }
}

void WebRequest::Pump() {
    WebRequestState& s = State();
    std::vector<std::function<void(WebResponse)>> failed;
    failed.swap(s.unanswered);
    for (auto& onDone : failed) {
        if (!onDone) continue;
        WebResponse response;
        response.done = true;
        response.networkError = true;
        response.error = "no web client is set up";
        onDone(std::move(response));
    }
    // Keep the client alive while it delivers, even if a completion swaps it out.
    if (auto client = s.client) client->Pump();
}

}  // namespace qv
