#pragma once
#include <cstddef>
#include <map>
#include <vector>

#include "platform/services/WebClient.h"

namespace qv {

/// A web client with scripted answers per URL, for tests and automation. A request
/// finishes at the next Pump; while Reachability says offline every request fails
/// with a network error, and a URL with no script gets a 404.
class FakeWebClient : public WebClient {
public:
    void Get(std::string url, std::function<void(WebResponse)> onDone) override;
    void Pump() override;

    /// Every later GET of this exact URL gets this answer (done is set on delivery).
    void SetResponse(const std::string& url, WebResponse response);
    /// Answers with status 200 and this body.
    void SetBody(const std::string& url, std::string body);
    void ClearResponses();

    /// URLs asked for, oldest first.
    const std::vector<std::string>& RequestedUrls() const { return m_requested; }
    /// Requests waiting for the next Pump.
    std::size_t PendingCount() const { return m_pending.size(); }

private:
    struct Pending {
        WebResponse response;
        std::function<void(WebResponse)> onDone;
    };

    std::map<std::string, WebResponse, std::less<>> m_responses;
    std::vector<Pending> m_pending;
    std::vector<std::string> m_requested;
};

}  // namespace qv
