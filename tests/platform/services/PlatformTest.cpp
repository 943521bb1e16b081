/*
 * Checks the calls that leave the game: opening a link, sharing text and quitting. Each one is
 * remembered, written to the log and passed to a handler if one is installed, and links are
 * filtered before any of that takes effect. Handlers, remembered values and kept log lines are
 * global, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/Platform.h"

namespace qv {
namespace {

class SvcPlatform : public testing::Test {
protected:
    void SetUp() override {
        Platform::Reset();
        // Log lines are kept between tests, and the refusal count below would include old ones.
        Log::ClearKept();
    }
    // The handlers capture locals of the test body by reference, so they have to go once that body
    // has ended.
    void TearDown() override { Platform::Reset(); }
};

TEST_F(SvcPlatform, RequestsAreRememberedLoggedAndHandedToTheHandler) {
    std::vector<std::string> calls;
    Platform::SetOpenUrlHandler([&calls](const std::string& url) { calls.push_back("open " + url); });
    Platform::SetShareTextHandler([&calls](const std::string& text) { calls.push_back("share " + text); });
    Platform::SetQuitHandler([&calls] { calls.push_back("quit"); });

    EXPECT_TRUE(Platform::OpenUrl("https://example.test/store"));
    Platform::ShareText("I cleared the docks in 3:10");
    // Opening and sharing must not set the quit flag.
    EXPECT_FALSE(Platform::QuitRequested());
    Platform::QuitApplication();

    // Comparing the whole list also proves that each handler ran once and in call order.
    EXPECT_EQ(calls, (std::vector<std::string>{"open https://example.test/store", "share I cleared the docks in 3:10",
                                               "quit"}));
    EXPECT_EQ(Platform::LastOpenedUrl(), "https://example.test/store");
    EXPECT_EQ(Platform::LastSharedText(), "I cleared the docks in 3:10");
    EXPECT_TRUE(Platform::QuitRequested());
    EXPECT_TRUE(Log::Contains("open url: https://example.test/store"));
    EXPECT_TRUE(Log::Contains("share text: I cleared the docks in 3:10"));
    EXPECT_TRUE(Log::Contains("quit requested"));
}

TEST_F(SvcPlatform, WorksWithNoHandlerInstalled) {
    // True means the link was accepted, not that a handler opened it.
    EXPECT_TRUE(Platform::OpenUrl("mailto:support@example.test"));
    Platform::QuitApplication();
    EXPECT_EQ(Platform::LastOpenedUrl(), "mailto:support@example.test");
    EXPECT_TRUE(Platform::QuitRequested());
}

TEST_F(SvcPlatform, OnlyWebAndMailLinksReachTheHandler) {
    int opened = 0;
    Platform::SetOpenUrlHandler([&opened](const std::string&) { ++opened; });
    // The scheme is matched without regard to case, and a query string is allowed.
    for (const char* url : {"HTTPS://example.test/a", "http://example.test/b?x=1&y=2"}) {
        EXPECT_TRUE(Platform::OpenUrl(url)) << url;
    }
    EXPECT_EQ(opened, 2);
    // Refused for another scheme or none, a space, a line break, a missing host or being empty.
    for (const char* url : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://example.test/a b",
                            "https://example.test/\nrm", "https://", "", "steam://run/1"}) {
        EXPECT_FALSE(Platform::OpenUrl(url)) << url;
    }
    EXPECT_EQ(opened, 2);
    // A refused link must not replace the last one that was opened.
    EXPECT_EQ(Platform::LastOpenedUrl(), "http://example.test/b?x=1&y=2");
    EXPECT_EQ(Log::CountContaining("open url refused"), 8u);
    // The refused text must not bring its raw line break into the log, where it would look like a
    // separate entry.
    EXPECT_FALSE(Log::Contains("\nrm"));
}

}  // namespace
}  // namespace qv
