#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/WebClient.h"

namespace qv {

/// Real GET requests through libcurl. Each request runs on a worker thread of its own
/// with a time limit, so a server that never answers costs the frame loop nothing;
/// its completion waits until the next Pump on the main thread. Only http and https
/// are spoken (also across redirects, which are followed to the final answer). While
/// Reachability says offline nothing is sent: every request fails with a network error.
class CurlWebClient : public WebClient {
public:
    struct Limits {
        /// Whole request, connecting included.
        std::chrono::milliseconds timeout{8000};
        std::chrono::milliseconds connectTimeout{5000};
        /// Bytes of body kept; the rest is read and dropped.
        std::size_t maxBody = 1u << 20;
    };

    CurlWebClient();
    explicit CurlWebClient(Limits limits);
    /// Stops the requests still running (they end without a completion) and waits for them.
    ~CurlWebClient() override;

    void Get(std::string url, std::function<void(WebResponse)> onDone) override;
    void Pump() override;

    /// Requests sent and not yet delivered.
    std::size_t InFlight() const;

private:
    struct Finished {
        WebResponse response;
        std::function<void(WebResponse)> onDone;
    };

    WebResponse Fetch(const std::string& url) const;
    void Reap();

    Limits m_limits;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    mutable std::mutex m_mutex;
    std::vector<Finished> m_finished;
    std::vector<std::thread> m_workers;
    std::vector<std::shared_ptr<std::atomic<bool>>> m_workerDone;
    std::size_t m_inFlight = 0;
};

}  // namespace qv
