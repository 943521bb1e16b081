/*
 * Drives the level selection screen on a hand-built hierarchy and checks what it stores, shows and
 * animates. Showing the screen reads the saved unlock count, clamps it to the buttons present,
 * opens the levels and modes that count allows and chooses the highest open level. Choosing a
 * level stores it, moves the pulse and clears the heading, and ChooseAndTell then types a new one
 * over time. Levels are numbered from 1 in Prefs and on screen but from 0 in the lists, so helpers
 * and checks convert between the two.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/ProgressKeys.h"
#include "game/menus/levelselection.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/store/Prefs.h"
#include "platform/tween/PulseScale.h"
#include "platform/ui/UiFactory.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;

// A screen of `kLevels` level buttons (each with its number as child 0 and its lock
// as child 1) and four mode buttons with their locks, all as the game's screen has them.
class LevelSelection : public EngineTest {
protected:
    // The unlock count is clamped to the number of buttons, so this is also the highest level most
    // of these tests can reach. The mode test needs counts up to 40 and adds buttons of its own.
    static constexpr int kLevels = 12;

    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Log::SetEcho(false);
    }

    // Builds the screen hidden, so that showing it is what the test does.
    void Build() {
        Canvas* canvas = UiFactory::Canvas("Canvas");
        root = GameObject::Create("Level_Selection", canvas->transform());
        // The root is switched off before the component is added, so the screen is not enabled
        // while its panels, texts and lists are still empty.
        root->SetActive(false);
        root->AddComponent<AudioSource>();
        screen = root->AddComponent<levelselection>();
        screen->daynightselection = UiFactory::Element(root, "Panel", UiPlace::Fill())->gameObject();
        screen->lvlselection = UiFactory::Element(root, "Levels", UiPlace::Fill())->gameObject();
        screen->seasonselection = UiFactory::Element(root, "Modes", UiPlace::Fill())->gameObject();
        screen->missiontext = UiFactory::Text(root, "MissionText", UiPlace::Fill(), "");
        // The heading starts with a leftover text so that a test can tell a cleared heading from
        // one that was never touched.
        screen->missionhead = UiFactory::Text(root, "MissionHead", UiPlace::Fill(), "stale");
        screen->buttonSound = ClipSynth::Click("click");
        screen->typingsound = ClipSynth::Click("type", 0.3f, 3000.0f);
        for (int i = 0; i < kLevels; ++i) {
            Button* button = UiFactory::Button(screen->lvlselection, "Level" + std::to_string(i + 1),
                                               UiPlace::Centered({80.0f, 80.0f}), std::to_string(i + 1));
            // The lock is added after the button's own label and so becomes child 1, the index at
            // which Locked looks for it. Adding another child in between would break that lookup.
            UiFactory::Image(button, "Lock", UiPlace::Fill());
            // The pulse begins disabled, so one found running later was started by the screen.
            button->gameObject()->AddComponent<PulseScale>()->SetEnabled(false);
            screen->levels.emplace_back(button->gameObject());
            // One heading per button in the same order, so index i serves level i + 1 in both
            // lists.
            screen->headstatements.push_back("Head" + std::to_string(i + 1));
        }
        for (int m = 0; m < 4; ++m) {
            Button* mode = UiFactory::Button(screen->seasonselection, "Mode" + std::to_string(m),
                                             UiPlace::Centered({80.0f, 80.0f}), "M");
            // Each mode starts closed with its lock showing. For modes 1 to 3 the screen has to
            // change that, and for mode 0 the starting state is what shows that it was left alone.
            mode->interactable = false;
            GameObject* lock = UiFactory::Image(mode, "Lock", UiPlace::Fill())->gameObject();
            screen->modes.emplace_back(mode->gameObject());
            screen->modelocks.emplace_back(lock);
        }
    }
    // Activating the root is what makes the screen read its saved values, so a test has to fill
    // Prefs before this call. The extra frame lets first-frame work finish.
    void Show() {
        root->SetActive(true);
        Frames(1);
    }

    // Takes a level number from 1 and converts it to a list index. Level 0 would wrap round to a
    // huge index, so callers stay within 1 to the number of buttons.
    GameObject* LevelButton(int level) const { return screen->levels[static_cast<std::size_t>(level - 1)].Get(); }
    bool Open(int level) const { return LevelButton(level)->GetComponent<Button>()->interactable; }
    bool Locked(int level) const { return LevelButton(level)->GetChild(1)->activeSelf(); }
    bool Pulsing(int level) const { return LevelButton(level)->GetComponent<PulseScale>()->enabled(); }
    // Collects all pulsing levels instead of checking one, so a pulse left running on the previous
    // choice makes the comparison fail.
    std::vector<int> PulsingLevels() const {
        std::vector<int> out;
        for (int l = 1; l <= kLevels; ++l) {
            if (Pulsing(l)) out.push_back(l);
        }
        return out;
    }
    bool ModeOpen(int m) const {
        return screen->modes[static_cast<std::size_t>(m)]->GetComponent<Button>()->interactable;
    }
    bool ModeLocked(int m) const { return screen->modelocks[static_cast<std::size_t>(m)]->activeSelf(); }

    GameObject* root = nullptr;
    levelselection* screen = nullptr;
};

TEST_F(LevelSelection, AFreshInstallOpensWithOnlyLevelOnePlayableAndChosen) {
    Build();
    Show();
    // Nothing was saved, yet showing the screen writes both values, so code that reads them
    // afterwards finds level 1 and not the 0 of a missing key.
    EXPECT_EQ(Prefs::GetInt(Keys::kUnlockedLevels), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), 1);
    EXPECT_EQ(screen->missiontext->text(), "MISSION 1");
    EXPECT_EQ(screen->missionhead->text(), "") << "the heading is cleared when a level is chosen";
    EXPECT_EQ(screen->n, 0);
    EXPECT_TRUE(Open(1));
    EXPECT_FALSE(Locked(1));
    for (int l = 2; l <= kLevels; ++l) {
        EXPECT_FALSE(Open(l)) << l;
        EXPECT_TRUE(Locked(l)) << l;
    }
    EXPECT_EQ(PulsingLevels(), std::vector<int>{1});
    // Levels that are not chosen rest at a scale of 0.95.
    for (int l = 2; l <= kLevels; ++l) EXPECT_FLOAT_EQ(LevelButton(l)->transform()->localScale().x, 0.95f);
    EXPECT_TRUE(screen->daynightselection->activeSelf());
    EXPECT_FALSE(Log::Contains("unlockedlevels")) << "a fresh install is not a fault";
}

TEST_F(LevelSelection, TheUnlockedCountIsClampedToTheButtonsAndTheHighestLevelIsChosen) {
    struct Case {
        int stored;
        int unlocked;
        bool warned;
    };
    // The count is held between 1 and 12. A stored -3 becomes 1 and 13 becomes 12, both with a
    // warning, while 0 becomes 1 silently because a fresh install reads the same way.
    const Case cases[] = {
        {-3, 1, true},
        {0, 1, false},
        {1, 1, false},
        {5, 5, false},
        {kLevels, kLevels, false},
        {kLevels + 1, kLevels, true},
        {40, kLevels, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // Each case gets a new scene, an empty log and empty Prefs. Without clearing the log, a
        // warning from the -3 case would still be found in the cases that expect none.
        Engine::Reset();
        Log::ClearKept();
        Prefs::UseMemory();
        Prefs::SetInt(Keys::kUnlockedLevels, c.stored);
        // A stored choice of 77 names no button. It is reported and then replaced by the highest
        // open level, so it must not survive in Prefs.
        Prefs::SetInt(Keys::kSelectedLevel, 77);
        Build();
        Show();
        EXPECT_EQ(Prefs::GetInt(Keys::kUnlockedLevels), c.unlocked);
        EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), c.unlocked) << "the highest open level is chosen on arrival";
        EXPECT_EQ(screen->missiontext->text(), "MISSION " + std::to_string(c.unlocked));
        EXPECT_EQ(PulsingLevels(), std::vector<int>{c.unlocked});
        for (int l = 1; l <= kLevels; ++l) {
            EXPECT_EQ(Open(l), l <= c.unlocked) << l;
            EXPECT_EQ(Locked(l), l > c.unlocked) << l;
        }
        EXPECT_EQ(Log::Contains("\"unlockedlevels\""), c.warned);
        EXPECT_TRUE(Log::Contains("\"selectedlevel\" 77 names no level")) << "a stored level outside the buttons";
    }
}

// Mode m opens once the unlock count is above 10 times m, which means that the tenth level of a
// block has been finished and the next one is open. A count of 10 therefore leaves mode 1 closed
// and 11 opens it, with the same step at 20 to 21 and 30 to 31.
TEST_F(LevelSelection, ModesOpenAfterTenTwentyAndThirtyLevels) {
    struct Case {
        int unlocked;
        std::vector<bool> open;  // modes 1, 2, 3
    };
    const Case cases[] = {
        {1, {false, false, false}}, {10, {false, false, false}}, {11, {true, false, false}}, {20, {true, false, false}},
        {21, {true, true, false}},  {30, {true, true, false}},   {31, {true, true, true}},   {40, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
        Engine::Reset();
        Prefs::UseMemory();
        Prefs::SetInt(Keys::kUnlockedLevels, c.unlocked);
        Build();
        // Enough buttons that the count is not clamped below the case.
        for (int i = kLevels; i < 40; ++i) {
            // These 28 extra levels are bare objects without a button, label, lock or pulse, so
            // the screen has to cope with entries that lack those parts.
            GameObject* extra = GameObject::Create("Level" + std::to_string(i + 1), screen->lvlselection->transform());
            screen->levels.emplace_back(extra);
        }
        Show();
        for (int m = 1; m <= 3; ++m) {
            EXPECT_EQ(ModeOpen(m), c.open[static_cast<std::size_t>(m - 1)]) << "mode " << m;
            EXPECT_EQ(ModeLocked(m), !c.open[static_cast<std::size_t>(m - 1)]) << "mode " << m;
        }
        EXPECT_FALSE(ModeOpen(0)) << "mode 0 is the scene's to set; the screen never touches it";
        EXPECT_TRUE(ModeLocked(0));
    }
}

TEST_F(LevelSelection, ChoosingALevelStoresItAndMovesThePulse) {
    Prefs::SetInt(Keys::kUnlockedLevels, 6);
    Build();
    Show();
    // Arrival chose level 6, so this moves the choice down. The list index n becomes 2 for level
    // 3, and the pulse has to leave level 6 at its rest scale instead of wherever the animation
    // stood.
    screen->selected_level(3);
    EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), 3);
    EXPECT_EQ(screen->selectedlevel, 3);
    EXPECT_EQ(screen->n, 2);
    EXPECT_EQ(screen->missiontext->text(), "MISSION 3");
    EXPECT_EQ(PulsingLevels(), std::vector<int>{3});
    EXPECT_FLOAT_EQ(LevelButton(6)->transform()->localScale().x, 0.95f) << "the pulse put back the rest scale";
    for (int l = 1; l <= 6; ++l) EXPECT_TRUE(Open(l)) << "choosing a lower level locks nothing";

    // A mode button goes back to the highest open level and closes the mode list.
    screen->seasonselection->SetActive(true);
    // The mode list was opened just above so that its closing can be seen. The choice returns from
    // 3 to 6, the highest open level.
    screen->modeselected();
    EXPECT_FALSE(screen->seasonselection->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), 6);
    EXPECT_EQ(PulsingLevels(), std::vector<int>{6});
    for (int l = 1; l <= kLevels; ++l) EXPECT_EQ(Open(l), l <= 6) << l;
}

TEST_F(LevelSelection, ALevelNumberOutsideTheButtonsIsNeverStored) {
    Prefs::SetInt(Keys::kUnlockedLevels, 4);
    Build();
    Show();
    for (int bad : {0, -2, kLevels + 1}) {
        Log::ClearKept();
        screen->selected_level(bad);
        // A number below 1 goes to level 1 and one above the buttons goes to the last. With 4
        // levels unlocked, asking for 13 stores 12, so the limit here is the number of buttons and
        // not the unlock count.
        const int expected = bad < 1 ? 1 : kLevels;
        EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), expected) << bad;
        EXPECT_EQ(PulsingLevels(), std::vector<int>{expected}) << bad;
        EXPECT_TRUE(Log::Contains("there is no level " + std::to_string(bad))) << bad;
    }
}

TEST_F(LevelSelection, TheHeadingTypesOutAndAnotherChoiceCutsItOff) {
    Prefs::SetInt(Keys::kUnlockedLevels, 5);
    Build();
    Show();
    // Steps of 5 ms are fine enough to land between two characters that are 80 ms apart.
    constexpr double kDt = 1.0 / 200.0;
    screen->headstatements[1] = "ABCD";
    screen->ChooseAndTell(2);
    EXPECT_EQ(screen->missionhead->text(), "");
    // The delays add up from the choice. The first character is due at 0.58 s, so the heading is
    // still empty at 0.49 and 0.57 and shows one letter at 0.60. The second is due at 0.66 and is
    // there at 0.68.
    Seconds(0.49, kDt);
    EXPECT_EQ(screen->missionhead->text(), "") << "nothing before half a second";
    // Character k lands 0.5 + 0.08 k seconds after the choice (a frame late at most).
    Seconds(0.08, kDt);  // 0.57
    EXPECT_EQ(screen->missionhead->text(), "");
    Seconds(0.03, kDt);  // 0.60
    EXPECT_EQ(screen->missionhead->text(), "A");
    Seconds(0.08, kDt);  // 0.68
    EXPECT_EQ(screen->missionhead->text(), "AB");

    // Choosing another level mid-word stops the typing and clears the heading.
    screen->selected_level(4);
    EXPECT_EQ(screen->missionhead->text(), "");
    // A full second would be enough for the two missing letters, so an empty heading proves that
    // the typing was stopped and not just hidden.
    Seconds(1.0, kDt);
    EXPECT_EQ(screen->missionhead->text(), "") << "the old heading does not come back";

    screen->ChooseAndTell(3);
    // Head3 has five characters, so it is complete at 0.5 + 0.4 = 0.9 s, and 0.05 s is added for
    // late frames.
    Seconds(0.5 + 0.08 * 5 + 0.05, kDt);
    EXPECT_EQ(screen->missionhead->text(), "Head3");
}

TEST_F(LevelSelection, EachTypedCharacterTicksAndHidingClosesThePanels) {
    Build();
    Show();
    screen->headstatements[0] = "XYZ";
    screen->ChooseAndTell(1);
    // A tick can stay audible for several frames. Collecting voice ids in a set counts each one
    // once, so three letters give three entries.
    std::set<std::uint64_t> ticks;
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        for (const ActiveVoice& v : AudioSystem::Get().ActiveVoices()) {
            if (v.clip == screen->typingsound) ticks.insert(v.id);
        }
    }
    EXPECT_EQ(screen->missionhead->text(), "XYZ");
    EXPECT_EQ(ticks.size(), 3u);

    screen->seasonselection->SetActive(true);
    // Hiding the root has to switch off the three panels themselves. activeSelf reads a panel's
    // own flag, which would stay true if merely its parent were hidden.
    root->SetActive(false);
    EXPECT_FALSE(screen->daynightselection->activeSelf());
    EXPECT_FALSE(screen->seasonselection->activeSelf());
    EXPECT_FALSE(screen->lvlselection->activeSelf());
}

}  // namespace
}  // namespace qv::test
