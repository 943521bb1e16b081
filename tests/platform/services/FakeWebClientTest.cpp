/*
 * Drives the web request facade against a scripted client, without any network. Get queues a
 * request, and its completion runs later, inside Pump, with a response that tells apart three
 * results: an answer, an HTTP error and a network error. The client and the reachability state are
 * both global, so the fixture installs them fresh before each test and clears them afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/services/FakeWebClient.h"
#include "platform/services/Reachability.h"
#include "platform/services/WebRequest.h"

namespace qv {
namespace {

class SvcWebRequest : public testing::Test {
protected:
    void SetUp() override {
        // A test that went offline must not make the next one fail, so reachability is reset
        // before the client is put in place.
        Reachability::Reset();
        WebRequest::Use(m_client);
    }
    void TearDown() override {
        WebRequest::Use(nullptr);
        Reachability::Reset();
    }

    // Sends one GET through the facade and returns what arrived after a single Pump.
    std::optional<WebResponse> GetAndPump(const std::string& url) {
        // The completion writes into this local by reference, so it is valid only while the
        // function runs, and the single Pump below has to deliver it.
        std::optional<WebResponse> received;
        WebRequest::Get(url, [&received](WebResponse response) { received = std::move(response); });
        // Callers rely on Get returning before its completion runs; state they set up after the
        // call would otherwise be missing.
        EXPECT_FALSE(received.has_value()) << "completion ran inside Get";
        WebRequest::Pump();
        return received;
    }

    // The test keeps its own handle so it can script answers and read the request log after the
    // facade has been given the client.
    std::shared_ptr<FakeWebClient> m_client = std::make_shared<FakeWebClient>();
};

TEST_F(SvcWebRequest, ScriptedAnswersArriveOnPump) {
    m_client->SetBody("https://example.test/news", "{\"items\":[]}");
    const auto response = GetAndPump("https://example.test/news");
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->done);
    EXPECT_FALSE(response->networkError);
    EXPECT_FALSE(response->httpError);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "{\"items\":[]}");
    EXPECT_EQ(m_client->RequestedUrls(), std::vector<std::string>{"https://example.test/news"});
    // A delivered request leaves the queue, so another Pump would not run its completion twice.
    EXPECT_EQ(m_client->PendingCount(), 0u);
}

TEST_F(SvcWebRequest, FailuresAreReportedAsFailures) {
    // Only status and body are scripted. The done and httpError flags checked on the result have
    // to be filled in on the way to the completion.
    WebResponse serverError;
    serverError.status = 503;
    serverError.body = "busy";
    m_client->SetResponse("https://example.test/busy", serverError);
    m_client->SetBody("https://example.test/ok", "fine");

    const auto busy = GetAndPump("https://example.test/busy");
    ASSERT_TRUE(busy.has_value());
    EXPECT_TRUE(busy->done);
    EXPECT_TRUE(busy->httpError);
    EXPECT_EQ(busy->status, 503);

    // A URL with no script is answered like a missing page, 404 with an empty body, rather than
    // left hanging.
    const auto unknown = GetAndPump("https://example.test/missing");
    ASSERT_TRUE(unknown.has_value());
    EXPECT_TRUE(unknown->httpError);
    EXPECT_EQ(unknown->status, 404);
    EXPECT_TRUE(unknown->body.empty());

    // The ok URL has a scripted body, yet being offline wins over it. No server answered, so the
    // status is 0, httpError stays false and the reason is in the error text.
    Reachability::Set(NetworkReachability::NotReachable);
    const auto offline = GetAndPump("https://example.test/ok");
    ASSERT_TRUE(offline.has_value());
    EXPECT_TRUE(offline->done);
    EXPECT_TRUE(offline->networkError);
    EXPECT_FALSE(offline->httpError);
    EXPECT_EQ(offline->status, 0);
    EXPECT_TRUE(offline->body.empty());
    EXPECT_FALSE(offline->error.empty());

    // Going offline does not use up the script: the same URL answers normally once there is a
    // connection, a mobile one included.
    Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    const auto back = GetAndPump("https://example.test/ok");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->body, "fine");
}

TEST_F(SvcWebRequest, RequestMadeInsideACompletionWaitsForTheNextPump) {
    m_client->SetBody("https://example.test/a", "a");
    m_client->SetBody("https://example.test/b", "b");
    std::vector<std::string> bodies;
    WebRequest::Get("https://example.test/a", [&bodies](WebResponse first) {
        bodies.push_back(first.body);
        // Queued while Pump is already running. It must wait for the next Pump, or a completion
        // that always asks again would keep one Pump going forever.
        WebRequest::Get("https://example.test/b", [&bodies](WebResponse second) { bodies.push_back(second.body); });
    });
    WebRequest::Pump();
    EXPECT_EQ(bodies, std::vector<std::string>{"a"});
    WebRequest::Pump();
    EXPECT_EQ(bodies, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SvcWebRequest, WithNoClientEveryRequestFailsInsteadOfVanishing) {
    // Replaces the client from SetUp with none. GetAndPump still checks that the failure arrives
    // through Pump and not inside Get, so callers need no special path.
    WebRequest::Use(nullptr);
    const auto response = GetAndPump("https://example.test/news");
    ASSERT_TRUE(response.has_value());
    EXPECT_TRUE(response->done);
    EXPECT_TRUE(response->networkError);
}

}  // namespace
}  // namespace qv
