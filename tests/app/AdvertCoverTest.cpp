/*
 * Opens a full-screen advert in a game run by the headless driver and compares the game's frame
 * count and time before, under and after it. The fixture brings the advert SDK to a loaded
 * interstitial, so a test only has to show it, run frames and close it, while a handler notes the
 * game frame in which the closing arrives. A separate test, without the fixture, checks the
 * rectangles that AdvertLayout computes.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/runner/AdvertLayout.h"
#include "app/runner/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

const std::string kUnit = "5d02b7e9c4a1f836";

class AdvertCover : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetEcho(false);
        // With the latency at zero, two frames after initialising and one after loading are
        // enough; the assertion at the end of SetUp keeps the test from running if the advert is
        // still not ready.
        AdMediationSdk::ScriptLatency(0.0);
        AdMediationSdk::SetSdkKey("key-for-tests");
        AdMediationSdk::InitializeSdk();
        AdMediationSdk::Interstitial().OnAdHiddenEvent +=
            [this](const std::string&, const AdInfo&) { hiddenAtFrame = Time::frameCount(); };
        Run(2);
        AdMediationSdk::LoadInterstitial(kUnit);
        Run(1);
        ASSERT_TRUE(AdMediationSdk::IsInterstitialReady(kUnit));
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) ASSERT_TRUE(driver.RunFrame());
    }
    HeadlessDriver driver{1.0 / 60.0, {1280.0f, 720.0f}};
    std::uint64_t hiddenAtFrame = 0;
};

TEST_F(AdvertCover, TheGameStandsStillUnderAFullScreenAdvertAndGoesOnAfterIt) {
    AdMediationSdk::ShowInterstitial(kUnit);
    Run(1);  // the frame it opened in is the game's last
    const std::uint64_t frame = Time::frameCount();
    const double gameTime = Time::time();
    Run(120);
    EXPECT_EQ(Time::frameCount(), frame) << "no frame of the game runs under the advert";
    EXPECT_EQ(Time::time(), gameTime);
    ASSERT_TRUE(AdMediationSdk::Showing());
    // The frame it opened in and the 120 under it.
    EXPECT_NEAR(AdMediationSdk::Showing()->secondsLeft, AdMediationSdk::kInterstitialSeconds - 121.0 / 60.0, 1e-6)
        << "its countdown runs in the real time of the frames";
    // The advert is closed between frames. The handler hears of it in the next driver frame, which
    // is also the first to raise the frame count again, hence frame + 1 in both checks.
    ASSERT_TRUE(AdMediationSdk::ScriptClose());
    Run(1);
    EXPECT_EQ(Time::frameCount(), frame + 1);
    EXPECT_EQ(hiddenAtFrame, frame + 1) << "the closing reaches the game in its next frame";
}

TEST(AdvertLayoutRects, ViewsSitAtTheirPositionsInsideTheScreen) {
    // Rectangles are in pixels with y growing downwards. A 320x50 banner at the bottom right of
    // 1280x720 starts at 1280 - 320 = 960 and 720 - 50 = 670; a centred 300x250 view starts at 980
    // / 2 = 490 and 470 / 2 = 235. An adaptive banner takes the full width and keeps its height of
    // 50.
    const struct {
        AdFormat format;
        AdViewPosition position;
        bool adaptive;
        Rect expected;
    } cases[] = {
        {AdFormat::Banner, AdViewPosition::TopCenter, false, {480.0f, 0.0f, 320.0f, 50.0f}},
        {AdFormat::Banner, AdViewPosition::TopCenter, true, {0.0f, 0.0f, 1280.0f, 50.0f}},
        {AdFormat::Banner, AdViewPosition::BottomRight, false, {960.0f, 670.0f, 320.0f, 50.0f}},
        {AdFormat::MRec, AdViewPosition::BottomLeft, false, {0.0f, 470.0f, 300.0f, 250.0f}},
        {AdFormat::MRec, AdViewPosition::Centered, false, {490.0f, 235.0f, 300.0f, 250.0f}},
    };
    for (const auto& c : cases) {
        AdViewState view;
        view.format = c.format;
        view.position = c.position;
        view.adaptive = c.adaptive;
        EXPECT_EQ(AdvertLayout::View(view, 1280.0f, 720.0f), c.expected)
            << static_cast<int>(c.format) << " " << AdMediationSdk::PositionName(c.position);
    }
    // The close button sits on the card, so a tap on it never falls through to the game.
    for (const Vector2 screen : {Vector2{1280.0f, 720.0f}, Vector2{800.0f, 1280.0f}}) {
        const Rect card = AdvertLayout::Card(screen.x, screen.y);
        const Rect close = AdvertLayout::CloseButton(screen.x, screen.y);
        EXPECT_GE(close.x, card.x);
        EXPECT_GE(close.y, card.y);
        EXPECT_LE(close.xMax(), card.xMax());
        EXPECT_LE(close.yMax(), card.yMax());
        EXPECT_GE(card.x, 0.0f);
        EXPECT_LE(card.xMax(), screen.x);
    }
}

}  // namespace
}  // namespace qv::test
