/*
 * Runs web requests on one worker thread and hands the results back on the thread that calls Pump.
 * Get puts a request in m_waiting, Work fetches it with libcurl and moves it to m_finished, and
 * Pump empties that list and runs the callbacks. m_mutex guards both queues but is held neither
 * during a transfer nor during a callback. m_stop ends the worker's loop and also aborts a running
 * transfer through Progress.
 */
#include "platform/services/CurlWebClient.h"

#include <curl/curl.h>

#include <utility>

#include "platform/services/Reachability.h"

namespace qv {
namespace {

struct Transfer {
    std::string body;
    const std::atomic<bool>* stop = nullptr;
};

// libcurl takes a return value other than the full count as a write error, so dropped bytes are
// reported as handled. With 60,000 bytes kept and 16,384 arriving, 5,536 are appended and 16,384
// returned.
size_t KeepBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    const size_t room = CurlWebClient::kMaxBody - std::min(transfer->body.size(), CurlWebClient::kMaxBody);
    transfer->body.append(data, std::min(bytes, room));
    return bytes;
}

// Non-zero aborts the transfer: the client is going away.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

void GlobalInit() {
    static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)done;
}

}  // namespace

CurlWebClient::CurlWebClient() {
    GlobalInit();
    m_worker = std::thread([this] { Work(); });
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so the worker can't test the condition, miss the notify and then
        // sleep for good, which would hang the join.
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void CurlWebClient::Get(std::string url, std::function<void(WebResponse)> onDone) {
    Request request{std::move(url), std::move(onDone), {}};
    std::lock_guard lock(m_mutex);
    // Offline requests fail through m_finished too, so the callback still waits for Pump and never
    // runs inside Get.
    if (!Reachability::IsOnline()) {
        request.response.networkError = true;
        request.response.error = "the network is unreachable";
        m_finished.push_back(std::move(request));
        return;
    }
    m_waiting.push_back(std::move(request));
    m_wake.notify_one();
}

void CurlWebClient::Pump() {
    std::vector<Request> finished;
    {
        std::lock_guard lock(m_mutex);
        // Swapping lets the callbacks run unlocked; one that calls Get would otherwise deadlock on
        // m_mutex.
        finished.swap(m_finished);
    }
    for (Request& r : finished) {
        r.response.done = true;
        if (r.onDone) r.onDone(std::move(r.response));
    }
}

void CurlWebClient::Work() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop.load() || !m_waiting.empty(); });
            // Stopping wins over queued work: requests still waiting are dropped without their
            // callbacks.
            if (m_stop) return;
            request = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        request.response = Fetch(request.url);
        std::lock_guard lock(m_mutex);
        m_finished.push_back(std::move(request));
    }
}

WebResponse CurlWebClient::Fetch(const std::string& url) {
    WebResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.networkError = true;
        response.error = "can't start a web request";
        return response;
    }
    Transfer transfer;
    transfer.stop = &m_stop;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The address comes from a settings file: nothing but the web, wherever it redirects.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls Progress only when this is zero.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        response.networkError = true;
        response.error = curl_easy_strerror(code);
        return response;
    }
    response.status = status;
    // Redirects are followed first, so this is the last answer's status. An error page's body is
    // still kept.
    response.httpError = status < 200 || status > 299;
    if (response.httpError) response.error = "the server answered " + std::to_string(status);
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace qv
