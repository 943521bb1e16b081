/*
 * Exercises the web client against real sockets: small servers on the loopback interface send
 * canned replies, and the client fetches them over HTTP. Requests are started with Get, but their
 * answers are delivered only while Pump is called, so the tests poll until the response is marked
 * done. Reachability is process-wide state that the client obeys, so each test resets it first.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/services/CurlWebClient.h"
#include "platform/services/Reachability.h"

namespace qv::test {
namespace {

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request with
// `reply`.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string reply) : m_reply(std::move(reply)) {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at zero, so the kernel picks a free one and getsockname reads it back
        // for Url.
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Listening starts before the thread does, so a client can connect as soon as the
        // constructor returns; connections wait in the backlog until accept takes them.
        listen(m_socket, 4);
        m_thread = std::thread([this] {
            for (;;) {
                const int client = accept(m_socket, nullptr, nullptr);
                // A failed accept is the signal to stop; the destructor causes it.
                if (client < 0) return;
                char buffer[2048];
                (void)read(client, buffer, sizeof buffer);
                (void)write(client, m_reply.data(), m_reply.size());
                close(client);
            }
        });
    }
    ~LoopbackServer() {
        // Shutting the socket down wakes a thread blocked in accept. The join has to come last,
        // since before that it would wait forever.
        shutdown(m_socket, SHUT_RDWR);
        close(m_socket);
        m_thread.join();
    }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    std::string m_reply;
    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;
};

// Pumps up to 1000 times with 10 ms pauses, so it gives up after about 10 seconds. On a timeout
// the response comes back with `done` still false, which is why callers assert it first.
WebResponse Fetch(CurlWebClient& client, const std::string& url) {
    WebResponse got;
    client.Get(url, [&got](WebResponse r) { got = std::move(r); });
    for (int i = 0; i < 1000 && !got.done; ++i) {
        client.Pump();
        if (!got.done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return got;
}

TEST(CurlWebClient, AnswersComeThroughPumpWithTheirStatus) {
    Reachability::Reset();
    LoopbackServer ok("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi");
    LoopbackServer empty("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
    LoopbackServer broken("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    CurlWebClient client;

    bool early = false;
    // This request is left in flight; its answer may arrive during the pumps of the next Fetch,
    // and only the moment right after Get is checked.
    client.Get(ok.Url(), [&early](WebResponse) { early = true; });
    EXPECT_FALSE(early) << "never inside Get";

    const WebResponse a = Fetch(client, ok.Url());
    ASSERT_TRUE(a.done);
    EXPECT_EQ(a.status, 200);
    EXPECT_FALSE(a.networkError);
    EXPECT_EQ(a.body, "hi");
    const WebResponse b = Fetch(client, empty.Url());
    EXPECT_EQ(b.status, 204);
    EXPECT_FALSE(b.httpError);
    const WebResponse c = Fetch(client, broken.Url());
    EXPECT_EQ(c.status, 503);
    // A 503 is still a complete answer, so the status is kept and the failure is reported as an
    // HTTP error.
    EXPECT_TRUE(c.httpError);
}

TEST(CurlWebClient, OnlyTheWebAndOnlyOnline) {
    Reachability::Reset();
    CurlWebClient client;
    const WebResponse file = Fetch(client, "file:///etc/hostname");
    ASSERT_TRUE(file.done);
    EXPECT_TRUE(file.networkError) << "a settings file must not make the probe read local files";
    EXPECT_TRUE(file.body.empty());

    LoopbackServer ok("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    Reachability::Set(NetworkReachability::NotReachable);
    // The server is up and would answer 200, so the failure with status 0 comes from the
    // reachability state alone.
    const WebResponse offline = Fetch(client, ok.Url());
    EXPECT_TRUE(offline.networkError);
    EXPECT_EQ(offline.status, 0);
    // Restores the shared state, so that later tests in this process don't run as if offline.
    Reachability::Reset();
}

}  // namespace
}  // namespace qv::test
