#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>

#include "game/core/GameSettings.h"
#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/menus/Qorvan_MainMenu.h"
#include "game/scenes/GameScenes.h"
#include "game/services/CreateAdvertManager.h"
#include "platform/input/TouchControls.h"
#include "platform/services/Platform.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiNavigation.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoadedSeams.h"

namespace qv::test {
namespace {

// Seams of the main menu whose peer comes with a later feature.
const std::set<std::string> kWaiting = {};

class MainMenuRealScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Reachability::Reset();
        Platform::Reset();
        GameSettings::Reset();
        Log::SetEcho(false);
        RegisterGameScenes();
        // The reward calendar is finished, so it does not open over the menu.
        Prefs::SetInt(ProgressKeys::kFirstDay, 1);
        Prefs::SetInt(ProgressKeys::kDay, 7);
        Prefs::SetString(ProgressKeys::kLastRewarded, "0");
    }
    void TearDown() override {
        Platform::Reset();
        GameSettings::Reset();
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    Qorvan_MainMenu* Open() {
        EXPECT_TRUE(Engine::Get().LoadSceneNow("Qorvan_MainMenu"));
        Frames(2);
        return Qorvan_MainMenu::instance.Get();
    }
    static Button* Find(const std::string& name) {
        Button* found = nullptr;
        Engine::Get().ForEachObject([&](GameObject& o) {
            if (!found && o.name() == name) found = o.GetComponent<Button>();
        });
        return found;
    }
    static void Tap(std::string_view control) {
        TouchControls::PressButton(std::string(control));
        Frames(1);
        TouchControls::ReleaseButton(std::string(control));
        Frames(1);
    }
    static std::string SceneName() { return Engine::Get().activeScene()->name(); }
};

TEST_F(MainMenuRealScene, EverySeamFindsItsPeerOrIsListedAsWaiting) {
    // The advert manager comes from the first scene of a launch and is still alive here.
    CreateAdvertManager();
    Frames(1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(MissingSeamsInLoadedScenes(), kWaiting);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(MainMenuRealScene, FirstOpeningAsksForTheLanguageWhichTheKeyboardPicks) {
    Qorvan_MainMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Language_Panel->activeSelf());
    EXPECT_FALSE(menu->MainMenu->activeSelf());
    Tap(UiNavigation::kSubmit);
    Tap(UiNavigation::kSubmit);
    EXPECT_FALSE(menu->Language_Panel->activeSelf());
    EXPECT_TRUE(menu->MainMenu->activeSelf());
    EXPECT_EQ(GameSettings::Get().language, "en");

    // Picked once, the next opening goes straight to the menu.
    menu = Open();
    EXPECT_FALSE(menu->Language_Panel->activeSelf());
    EXPECT_TRUE(menu->MainMenu->activeSelf());
    // Escape on the menu asks about quitting; Escape again answers No.
    Tap(UiNavigation::kBack);
    EXPECT_TRUE(menu->quitp->activeSelf());
    Tap(UiNavigation::kBack);
    EXPECT_FALSE(menu->quitp->activeSelf());
    EXPECT_FALSE(Platform::QuitRequested());
}

TEST_F(MainMenuRealScene, PlayGoesToHeroSelectionAndQuickPlayToTheCity) {
    GameSettings::Get().language = "en";
    Open();
    // Submit shows the highlight on PLAY, the second press plays.
    Tap(UiNavigation::kSubmit);
    ASSERT_NE(UiNavigation::CurrentFocus(), nullptr);
    EXPECT_EQ(UiNavigation::CurrentFocus()->name(), "Play");
    const bool heroSelection = Engine::Get().IsSceneRegistered("VoskSelection");
    Tap(UiNavigation::kSubmit);
    EXPECT_EQ(SceneName(), heroSelection ? "VoskSelection" : "Qorvan_MainMenu");

    Open();
    Find("Quick_Play")->Click();
    Seconds(6.9);
    EXPECT_EQ(SceneName(), "Qorvan_MainMenu");
    Seconds(0.2);
    EXPECT_EQ(SceneName(), "GamePlayScene");
}

}  // namespace
}  // namespace qv::test
