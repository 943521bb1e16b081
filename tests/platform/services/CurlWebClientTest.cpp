#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/CurlWebClient.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/services/ReachabilityProbe.h"
#include "platform/services/WebRequest.h"

namespace qv {
namespace {

int ListeningSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

/// A tiny web server on 127.0.0.1 for the length of a test: GET /200, /204 and /500
/// answer with that status, /301 sends the client on to /200, and /hang reads the
/// request and never answers.
class LoopbackServer {
public:
    LoopbackServer() {
        m_fd = ListeningSocket(m_port);
        if (m_fd >= 0) m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        if (m_thread.joinable()) m_thread.join();
        for (int held : m_held) ::close(held);
    }
    bool ok() const { return m_fd >= 0; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    void Serve() {
        while (!m_stop) {
            const int client = ::accept(m_fd, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            const std::size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            if (path == "/hang") {
                m_held.push_back(client);
                continue;
            }
            std::string reply;
            if (path == "/301") {
                reply = "HTTP/1.1 301 Moved Permanently\r\nLocation: " + Url("/200") + "\r\nContent-Length: 0\r\n";
            } else {
                const std::string status = path.size() > 1 ? path.substr(1) : "404";
                reply = "HTTP/1.1 " + status + " Status\r\nContent-Length: 2\r\n";
            }
            reply += "Connection: close\r\n\r\n";
            if (reply.find("Content-Length: 2") != std::string::npos) reply += "ok";
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<int> m_held;
};

/// A port on 127.0.0.1 that nobody listens on.
int ClosedPort() {
    int port = 0;
    const int fd = ListeningSocket(port);
    ::close(fd);
    return port;
}

class SvcCurlWebClient : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok());
        Reachability::Reset();
        ReachabilityProbe::Reset();
        Log::SetEcho(false);
        Log::ClearKept();
        CurlWebClient::Limits limits;
        limits.timeout = std::chrono::milliseconds(400);
        limits.connectTimeout = std::chrono::milliseconds(400);
        client = std::make_shared<CurlWebClient>(limits);
        WebRequest::Use(client);
    }
    void TearDown() override {
        WebRequest::Use(nullptr);
        Reachability::Reset();
        ReachabilityProbe::Reset();
        Engine::Reset();
    }

    /// Runs frames (each pumping the web) until `done`, for at most five real seconds.
    template <typename Done>
    static void FramesUntil(Done done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            Engine::Get().Tick(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::optional<WebResponse> Fetch(const std::string& url) {
        std::optional<WebResponse> got;
        WebRequest::Get(url, [&got](WebResponse r) { got = std::move(r); });
        EXPECT_FALSE(got.has_value()) << "completion ran inside Get";
        FramesUntil([&] { return got.has_value(); });
        return got;
    }

    std::optional<bool> Probe(const std::string& url) {
        std::optional<bool> online;
        ReachabilityProbe::Start(url, [&online](bool value) { online = value; });
        FramesUntil([&] { return online.has_value(); });
        return online;
    }

    LoopbackServer server;
    std::shared_ptr<CurlWebClient> client;
};

TEST_F(SvcCurlWebClient, RealAnswersArriveOnTheFrameLoop) {
    struct Case {
        const char* path;
        long status;
        bool httpError;
    };
    for (const Case& c :
         {Case{"/200", 200, false}, Case{"/204", 204, false}, Case{"/500", 500, true}, Case{"/301", 200, false}}) {
        SCOPED_TRACE(c.path);
        const auto response = Fetch(server.Url(c.path));
        ASSERT_TRUE(response.has_value());
        EXPECT_TRUE(response->done);
        EXPECT_FALSE(response->networkError) << response->error;
        EXPECT_EQ(response->status, c.status);
        EXPECT_EQ(response->httpError, c.httpError);
    }
    EXPECT_EQ(client->InFlight(), 0u);
}

TEST_F(SvcCurlWebClient, OnlyA200MakesTheProbeOnline) {
    struct Case {
        std::string url;
        bool online;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {server.Url("/200"), true, "answered 200; online"},
        {server.Url("/204"), false, "answered 204, not 200"},
        {server.Url("/500"), false, "answered 500"},
        {server.Url("/hang"), false, "timed out"},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/online", false, "is unreachable"},
        {"file:///etc/hostname", false, "only http and https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Log::ClearKept();
        const auto start = std::chrono::steady_clock::now();
        const auto online = Probe(c.url);
        ASSERT_TRUE(online.has_value()) << "the probe never ended";
        EXPECT_EQ(*online, c.online);
        EXPECT_EQ(ReachabilityProbe::LastResult(), c.online);
        EXPECT_TRUE(Log::Contains(c.logged));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "the time limit did not hold";
    }
}

TEST_F(SvcCurlWebClient, OfflineSendsNothing) {
    Reachability::Set(NetworkReachability::NotReachable);
    const auto response = Fetch(server.Url("/200"));
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->networkError);
    EXPECT_EQ(response->status, 0);
    EXPECT_EQ(Probe(server.Url("/200")), false);
}

TEST_F(SvcCurlWebClient, AHangingRequestDoesNotHoldTheGameOnShutDown) {
    bool delivered = false;
    WebRequest::Get(server.Url("/hang"), [&delivered](WebResponse) { delivered = true; });
    const auto start = std::chrono::steady_clock::now();
    WebRequest::Use(nullptr);
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(delivered);
}

}  // namespace
}  // namespace qv
