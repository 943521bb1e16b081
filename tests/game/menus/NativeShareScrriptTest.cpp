/*
 * Checks that the share button sends its text once per request, however often it is pressed
 * meanwhile. A handler on the platform collects the texts in a list in place of a real share
 * sheet, and the isProcessing flag shows whether a request is still under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "game/menus/NativeShareScrript.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/services/Platform.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

class ShareButton : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::Reset();
        Log::SetEcho(false);
        Platform::SetShareTextHandler([this](const std::string& text) { shared.push_back(text); });
    }
    void TearDown() override {
        GameSettings::Reset();
        EngineTest::TearDown();
    }
    std::vector<std::string> shared;
};

TEST_F(ShareButton, TwoPressesInAFrameShareTheInvitationOnce) {
    auto* share = GameObject::Create("Share")->AddComponent<NativeShareScrript>();
    // The first press sets isProcessing and the second finds it set, so only one request is
    // waiting.
    share->shareImage();
    share->shareImage();
    EXPECT_TRUE(share->isProcessing);
    // Nothing leaves before the end of the frame.
    EXPECT_TRUE(shared.empty());
    Frames(2);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0], "QorvanDownload the game on play store at \n  " + GameSettings::Get().rateUsUrl);
    EXPECT_FALSE(share->isProcessing);
    EXPECT_TRUE(Log::Contains("share: "));

    // The flag was cleared after the first share, so a new press goes through and makes two texts
    // in all.
    share->shareImage();
    Frames(1);
    EXPECT_EQ(shared.size(), 2u);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

}  // namespace
}  // namespace qv::test
