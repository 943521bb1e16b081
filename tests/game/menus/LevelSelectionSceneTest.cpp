/*
 * Drives the level selection screen through the registered game scenes, from opening it to leaving
 * it for the city or for car selection. Open loads the scene and finds the screen; the tests then
 * press buttons by object name or tap named controls, and read the outcome from Prefs, the
 * screen's fields and the active scene. Unlocked levels must be stored before Open, because the
 * screen picks its starting level on arrival. The last test resizes the window and watches how the
 * camera moves.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/ProgressKeys.h"
#include "game/core/levelmanager.h"
#include "game/menus/LevelSelectionScene.h"
#include "game/menus/MenuCameraFraming.h"
#include "game/menus/levelselection.h"
#include "game/missions/MissionBriefing.h"
#include "game/missions/MissionTexts.h"
#include "game/scenes/GameScenes.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiNavigation.h"
#include "platform/ui/UiScreen.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;

// The real level screen, opened as the car selection's NEXT opens it.
class LevelSelectionSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Log::SetEcho(false);
        RegisterGameScenes();
        // Car selection comes with the garage; until it is here a marker scene stands in for BACK.
        if (!Engine::Get().IsSceneRegistered(SceneNames::kCarSelection)) {
            // Registered only when the name is still free, so a real car selection scene is never
            // replaced by the marker.
            Engine::Get().RegisterScene(std::string(SceneNames::kCarSelection),
                                        [](Scene&) { GameObject::Create("Car_Selection_Marker"); });
        }
    }
    // Time scale is global and one test sets it to 0, so it is put back to normal speed for
    // whatever runs next.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    // Returns nothing because the ASSERT macros only work in void functions; the screen is handed
    // over through the member instead.
    void Open() {
        ASSERT_TRUE(Engine::Get().LoadSceneNow(SceneNames::kLevelSelection));
        Frames(2);
        screen = Engine::Get().FindObjectOfType<levelselection>();
        ASSERT_NE(screen, nullptr);
    }
    // Gives null without failing the test when the button is missing, unlike Named, which also
    // records a failure.
    Button* LevelButton(int level) const {
        GameObject* b = GameObject::Find("Level_" + std::to_string(level));
        return b ? b->GetComponent<Button>() : nullptr;
    }
    Button* Named(const std::string& name) const {
        GameObject* b = GameObject::Find(name);
        EXPECT_NE(b, nullptr) << name << " is not on screen";
        return b ? b->GetComponent<Button>() : nullptr;
    }
    /// Clicks the button of that name on screen; false when it is not there or did not click.
    bool Press(const std::string& name) const {
        Button* b = Named(name);
        return b && b->Click();
    }
    // Holds the control for one full frame and lets go for another, so both the press and the
    // release are seen by an update.
    static void Tap(std::string_view control) {
        TouchControls::PressButton(std::string(control));
        Frames(1);
        TouchControls::ReleaseButton(std::string(control));
        Frames(1);
    }

    // Set by Open and meant for use only while the level scene is loaded; after PLAY or BACK has
    // changed scenes, tests look objects up again.
    levelselection* screen = nullptr;
};

TEST_F(LevelSelectionSceneTest, OpensOnTheHighestUnlockedLevelWithEveryButtonWired) {
    Prefs::SetInt(Keys::kUnlockedLevels, 12);
    Time::SetTimeScale(0.0f);  // left over from a frozen result panel
    Open();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    ASSERT_EQ(screen->levels.size(), static_cast<std::size_t>(LevelSelectionScene::kLevelButtons));
    ASSERT_EQ(screen->headstatements.size(), static_cast<std::size_t>(LevelSelectionScene::kLevelButtons));
    // Nothing was clicked: opening the screen itself stores the highest unlocked level as the
    // chosen one.
    EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), 12);
    for (int level = 1; level <= LevelSelectionScene::kLevelButtons; ++level) {
        ASSERT_NE(LevelButton(level), nullptr) << level;
        EXPECT_EQ(LevelButton(level)->IsInteractable(), level <= 12) << level;
    }
    // Rank 1 opened after ten levels; ranks 2 and 3 not yet.
    ASSERT_EQ(screen->modes.size(), 4u);
    const auto rankOpen = [this](int m) {
        return screen->modes[static_cast<std::size_t>(m)]->GetComponent<Button>()->interactable;
    };
    EXPECT_TRUE(rankOpen(0));
    EXPECT_TRUE(rankOpen(1));
    EXPECT_FALSE(rankOpen(2));
    EXPECT_FALSE(rankOpen(3));

    // The heading of the level chosen on arrival types out too.
    Seconds(0.5 + 0.09 * static_cast<double>(MissionTexts::Heading(12).size()) + 0.1);
    EXPECT_EQ(screen->missionhead->text(), MissionTexts::Heading(12));
    for (const std::string& stick : TouchControls::JoystickNames())
        EXPECT_FALSE(TouchControls::IsJoystickVisible(stick));
}

TEST_F(LevelSelectionSceneTest, ALockedLevelCantBeChosenAndPlayOpensTheCityOnTheChosenOne) {
    Prefs::SetInt(Keys::kUnlockedLevels, 4);
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    Prefs::SetInt(Keys::kFirstPlayM1, 1);
    Open();
    EXPECT_FALSE(LevelButton(5)->Click()) << "level 5 is locked";
    // The refused click leaves the choice at 4, the level stored when the screen opened.
    EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), 4);
    ASSERT_TRUE(LevelButton(2)->Click());
    EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), 2);
    EXPECT_EQ(screen->missiontext->text(), "MISSION 2");

    // The rank list: choosing the open rank goes back to the highest level and closes the list.
    ASSERT_TRUE(Press("Rank"));
    EXPECT_TRUE(screen->seasonselection->activeSelf());
    ASSERT_TRUE(Press("Rank_ROOKIE"));
    EXPECT_FALSE(screen->seasonselection->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), 4);
    // Level 3 is neither the default 4 nor the earlier 2, so finding 3 in the city proves that
    // this last click was carried over.
    ASSERT_TRUE(LevelButton(3)->Click());

    ASSERT_TRUE(Press("Play"));
    // The scene change needs frames to take effect, and the city's own objects have to exist
    // before they are looked up below.
    Frames(2);
    ASSERT_EQ(Engine::Get().activeScene()->name(), SceneNames::kGamePlay);
    ASSERT_NE(levelmanager::instance.Get(), nullptr);
    EXPECT_EQ(levelmanager::instance->selectedlevel, 3) << "the city counts level 3's coin target";
    auto* briefing = Engine::Get().FindObjectOfType<missions>();
    ASSERT_NE(briefing, nullptr);
    EXPECT_EQ(briefing->level, 3);
    // Statements count from 0, so level 3 reads index 2. The wait is 2 s plus 0.09 s per
    // character, enough for the whole line to be typed.
    Seconds(2.0 + 0.09 * static_cast<double>(briefing->bottomstatements[2].size()));
    EXPECT_EQ(briefing->missionbottom->text(), briefing->bottomstatements[2]);
}

TEST_F(LevelSelectionSceneTest, KeysAndPadReachPlayAndBack) {
    Open();
    Tap(UiNavigation::kSubmit);  // shows the highlight, on PLAY
    auto* nav = Engine::Get().FindObjectOfType<UiNavigation>();
    ASSERT_NE(nav, nullptr);
    // The first submit only brings up the highlight; it does not press PLAY, so the level screen
    // is still there for the back key.
    EXPECT_EQ(nav->focused(), Named("Play"));
    Tap(UiNavigation::kBack);
    // One frame more than Tap runs, so that the change of scene is complete before the active
    // scene is read.
    Frames(1);
    EXPECT_EQ(Engine::Get().activeScene()->name(), SceneNames::kCarSelection);
}

TEST_F(LevelSelectionSceneTest, TheCameraFramesTheCityModelForWideAndUprightWindows) {
    Open();
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 wide = camera->transform()->position();
    // Upright, with width / height = 0.625, against 1.78 for the 1280 by 720 window restored
    // below.
    UiScreen::SetSize(800.0f, 1280.0f);
    Frames(1);
    const Vector3 narrow = camera->transform()->position();
    EXPECT_GT(narrow.x, wide.x + 1.0f) << "centred over the model instead of left of it";
    EXPECT_LT(narrow.z, wide.z - 1.0f) << "farther back, so the narrow view holds the whole podium";
    UiScreen::SetSize(1280.0f, 720.0f);
    Frames(1);
    // Returning to a wide window must restore the first position almost exactly, so the framing
    // has to follow from the window size and not add up from one resize to the next.
    EXPECT_NEAR((camera->transform()->position() - wide).Magnitude(), 0.0f, 1e-4f);
    // Being wider than tall is not enough: 1920 / 1080 is about 1.78 and counts as wide, while
    // 1024 / 768 is about 1.33 and does not.
    EXPECT_TRUE(MenuCameraFraming::IsWide(1920.0f, 1080.0f));
    EXPECT_FALSE(MenuCameraFraming::IsWide(1024.0f, 768.0f));
}

}  // namespace
}  // namespace qv::test
