#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/WebClient.h"

namespace qv {

/// GET requests over the real network (libcurl), for the desktop program's own play.
/// Requests run one after another on a worker thread, so the frame loop never waits
/// for the network; their completions wait for the next Pump on the main thread. Only
/// http and https are spoken (redirects included), a request gives up after
/// `kTimeoutSeconds`, and while Reachability says offline nothing is sent. Destroying
/// the client cuts a running request short.
class CurlWebClient : public WebClient {
public:
    static constexpr long kTimeoutSeconds = 10;
    static constexpr long kConnectTimeoutSeconds = 5;
    /// Bytes of a body kept; the rest is read and dropped.
    static constexpr std::size_t kMaxBody = 64 * 1024;

    CurlWebClient();
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    void Get(std::string url, std::function<void(WebResponse)> onDone) override;
    void Pump() override;

private:
    struct Request {
        std::string url;
        std::function<void(WebResponse)> onDone;
        WebResponse response;
    };

    void Work();
    WebResponse Fetch(const std::string& url);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_waiting;
    std::vector<Request> m_finished;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

}  // namespace qv
