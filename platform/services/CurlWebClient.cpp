#include "platform/services/CurlWebClient.h"

#include <curl/curl.h>

#include <utility>

#include "platform/services/Log.h"
#include "platform/services/Reachability.h"

namespace qv {
namespace {

void GlobalInit() {
    // curl_global_init is not thread-safe; once for the program, before any worker.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready) Log::Error("web: libcurl did not start; every request will fail");
}

struct Transfer {
    std::string body;
    std::size_t maxBody = 0;
    const std::atomic<bool>* stop = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::size_t room = transfer->maxBody > transfer->body.size() ? transfer->maxBody - transfer->body.size() : 0;
    transfer->body.append(data, std::min(bytes, room));
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero aborts the transfer: the client is going away.
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

bool SpeaksHttp(const std::string& url) {
    auto starts = [&url](const char* scheme) {
        const std::size_t n = std::char_traits<char>::length(scheme);
        if (url.size() <= n) return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

CurlWebClient::CurlWebClient() : CurlWebClient(Limits{}) {}

CurlWebClient::CurlWebClient(Limits limits) : m_limits(limits) { GlobalInit(); }

CurlWebClient::~CurlWebClient() {
    m_stop->store(true);
    for (std::thread& worker : m_workers) {
        if (worker.joinable()) worker.join();
    }
}

WebResponse CurlWebClient::Fetch(const std::string& url) const {
    WebResponse response;
    response.done = true;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.networkError = true;
        response.error = "libcurl could not start a request";
        return response;
    }
    Transfer transfer;
    transfer.maxBody = m_limits.maxBody;
    transfer.stop = m_stop.get();
    char errors[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Only the web: an address from a settings file must not read local files or speak other protocols.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_limits.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_limits.connectTimeout.count()));
    // Worker threads: no signals for name lookups' time limits.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "qorvan");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    response.body = std::move(transfer.body);
    if (code != CURLE_OK) {
        response.networkError = true;
        if (code == CURLE_OPERATION_TIMEDOUT) {
            response.error = "no answer within " + std::to_string(m_limits.timeout.count()) + " ms (timed out)";
        } else {
            response.error = errors[0] ? std::string(errors) : std::string(curl_easy_strerror(code));
        }
        return response;
    }
    response.status = status;
    if (status < 200 || status > 299) {
        response.httpError = true;
        response.error = "the server answered " + std::to_string(status);
    }
    return response;
}

void CurlWebClient::Get(std::string url, std::function<void(WebResponse)> onDone) {
    Reap();
    std::string refused;
    if (!Reachability::IsOnline()) {
        refused = "the network is not reachable";
    } else if (!SpeaksHttp(url)) {
        refused = "only http and https addresses are fetched";
    }
    std::lock_guard lock(m_mutex);
    ++m_inFlight;
    if (!refused.empty()) {
        WebResponse response;
        response.done = true;
        response.networkError = true;
        response.error = std::move(refused);
        m_finished.push_back({std::move(response), std::move(onDone)});
        return;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_workerDone.push_back(done);
    m_workers.emplace_back([this, url = std::move(url), onDone = std::move(onDone), done]() mutable {
        WebResponse response = Fetch(url);
        if (!m_stop->load()) {
            std::lock_guard workerLock(m_mutex);
            m_finished.push_back({std::move(response), std::move(onDone)});
        }
        done->store(true);
    });
}

void CurlWebClient::Reap() {
    // Joins the workers that have finished, so a long session does not pile up threads.
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < m_workers.size();) {
        if (m_workerDone[i]->load()) {
            m_workers[i].join();
            m_workers.erase(m_workers.begin() + static_cast<std::ptrdiff_t>(i));
            m_workerDone.erase(m_workerDone.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void CurlWebClient::Pump() {
    Reap();
    std::vector<Finished> finished;
    {
        std::lock_guard lock(m_mutex);
        finished.swap(m_finished);
        m_inFlight -= finished.size();
    }
    // Completions run outside the lock: one may send the next request.
    for (Finished& request : finished) {
        if (request.onDone) request.onDone(std::move(request.response));
    }
}

std::size_t CurlWebClient::InFlight() const {
    std::lock_guard lock(m_mutex);
    return m_inFlight;
}

}  // namespace qv
