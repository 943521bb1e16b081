/*
 * Answers GET requests from a table of scripted responses. Get settles the answer at once, from
 * the reachability and script of that moment, and queues it with its completion; Pump hands the
 * queued answers over in request order. Changing the script or going offline between the two
 * leaves an already queued answer as it was.
 */
#include "platform/services/FakeWebClient.h"

#include <utility>

#include "platform/services/Log.h"
#include "platform/services/Reachability.h"

namespace qv {

void FakeWebClient::Get(std::string url, std::function<void(WebResponse)> onDone) {
    WebResponse response;
    if (!Reachability::IsOnline()) {
        response.networkError = true;
        response.error = "the network is not reachable";
    } else if (auto it = m_responses.find(url); it != m_responses.end()) {
        response = it->second;
    } else {
        Log::Warning("fake web client: no scripted answer for " + url + "; answering 404");
        response.httpError = true;
        response.status = 404;
        response.error = "not found";
    }
    response.done = true;
    m_requested.push_back(std::move(url));
    m_pending.push_back({std::move(response), std::move(onDone)});
}

void FakeWebClient::Pump() {
    // A completion that sends a new request is answered on the next Pump, not in this loop.
    std::vector<Pending> finished;
    // Emptying m_pending before the loop lets a completion call Get without invalidating the
    // iteration.
    finished.swap(m_pending);
    for (Pending& request : finished) {
        if (request.onDone) request.onDone(std::move(request.response));
    }
}

void FakeWebClient::SetResponse(const std::string& url, WebResponse response) {
    // Status 0 stands for no answer, so it is not marked; 404 is, while 204 keeps the flag the
    // caller passed.
    if (response.status != 0 && (response.status < 200 || response.status > 299)) response.httpError = true;
    m_responses.insert_or_assign(url, std::move(response));
}

void FakeWebClient::SetBody(const std::string& url, std::string body) {
    WebResponse response;
    response.status = 200;
    response.body = std::move(body);
    SetResponse(url, std::move(response));
}

void FakeWebClient::ClearResponses() { m_responses.clear(); }

}  // namespace qv
