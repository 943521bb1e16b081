/*
 * Checks how controls get their on-screen key names and when the mouse is held for play. A device
 * change makes KeyHints refill ControlHints, a shared table with a version count. Prompts and
 * touch buttons take their hints from that table as frames run, so the tests call Frames after a
 * change before they look at a widget. The last two tests cover MouseCapture, first its decision
 * on a State filled in by hand, then its reading of the panels in the gameplay scene.
 */
#include <gtest/gtest.h>

#include "app/runner/KeyHints.h"
#include "app/runner/MouseCapture.h"
#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/input/ControlHints.h"
#include "platform/input/TouchControls.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/KeyHintText.h"
#include "platform/ui/UiFactory.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

class RunnerKeyHints : public EngineTest {};

// The device used last decides what the buttons say: keys at the keyboard (a mouse
// button where a control has no key), pad buttons with a gamepad, nothing for touch.
TEST_F(RunnerKeyHints, HintsFollowTheDeviceUsedLast) {
    // The labels in the table below belong to the default bindings, so a changed default key needs
    // its row changed too.
    KeyHints hints(Bindings::Defaults());
    struct Case {
        InputDevice device;
        const char* control;
        const char* hint;
    };
    // The rows share one KeyHints and run in order. The Pointer row has to stay last, because the
    // checks after the loop count on Pointer being the device in use.
    const Case cases[] = {
        {InputDevice::Keyboard, "combo", "T"},         {InputDevice::Keyboard, "Jump", "Space"},
        {InputDevice::Keyboard, "WeaponShoot", "LMB"}, {InputDevice::Keyboard, "Pause", "Esc"},
        {InputDevice::Keyboard, "BlackHole", "4"},     {InputDevice::Keyboard, "EnterHeli", "Enter"},
        {InputDevice::Keyboard, "ExitHeli", "Enter"},  {InputDevice::Pad, "combo", "D-Down"},
        {InputDevice::Pad, "WeaponShoot", "RB"},       {InputDevice::Pad, "gunshoot", "RT"},
        {InputDevice::Pad, "Pause", "Start"},          {InputDevice::Pad, "Jump", "A"},
        {InputDevice::Pointer, "combo", ""},
    };
    for (const Case& c : cases) {
        hints.Use(c.device);
        EXPECT_EQ(ControlHints::For(c.control), c.hint) << c.control;
    }
    // The version must stand still when nothing changes and grow on a real switch; the size of the
    // step is left open.
    const std::uint64_t version = ControlHints::version();
    EXPECT_FALSE(hints.Use(InputDevice::Pointer)) << "the same device again changes nothing";
    EXPECT_EQ(ControlHints::version(), version);
    EXPECT_TRUE(hints.Use(InputDevice::Keyboard));
    EXPECT_GT(ControlHints::version(), version);
}

TEST_F(RunnerKeyHints, InputNamesReadAsOnAKeyboardOrPad) {
    // A single letter goes to upper case and "left shift" drops its side, but "keypad 1" keeps its
    // prefix so that it can't be mistaken for the plain "1".
    const std::pair<const char*, const char*> keys[] = {{"t", "T"},   {"escape", "Esc"},        {"left shift", "Shift"},
                                                        {"f9", "F9"}, {"keypad 1", "Keypad 1"}, {"1", "1"}};
    for (const auto& [key, label] : keys) EXPECT_EQ(KeyHints::KeyLabel(key), label) << key;
    const std::pair<const char*, const char*> pads[] = {
        {"a", "A"}, {"leftshoulder", "LB"}, {"righttrigger", "RT"}, {"dpup", "D-Up"}, {"back", "Back"}};
    for (const auto& [pad, label] : pads) EXPECT_EQ(KeyHints::PadLabel(pad), label) << pad;
    EXPECT_EQ(KeyHints::MouseLabel("right"), "RMB");
}

// Prompts name the key while there is a hint, and read as before when there is none.
TEST_F(RunnerKeyHints, PromptsAndButtonsNameTheirKeys) {
    GameObject* canvas = UiFactory::Canvas("C")->gameObject();
    Text* prompt = UiFactory::Text(canvas, "Hint", UiPlace::Fill(), "");
    // The pattern has no space before {combo} because the filled-in hint brings its own: with "T"
    // it becomes " (T)", and without a hint it vanishes together with the space. {nothing} never
    // gets a hint here, so it's empty in all three checks.
    prompt->gameObject()->AddComponent<KeyHintText>()->pattern = "Tap COMBO{combo} to strike!{nothing}";
    Button* combo = UiFactory::TouchButton(canvas, "Combo", UiPlace::Fill(), "combo", "COMBO");
    Frames(1);
    EXPECT_EQ(prompt->text(), "Tap COMBO to strike!");
    EXPECT_EQ(combo->hint(), "");
    ControlHints::Set({{"combo", "T"}});
    Frames(1);
    EXPECT_EQ(prompt->text(), "Tap COMBO (T) to strike!");
    EXPECT_EQ(combo->hint(), "T");
    ControlHints::Clear();
    Frames(1);
    EXPECT_EQ(prompt->text(), "Tap COMBO to strike!");
    EXPECT_EQ(KeyHintText::Fill("{open"), "{open") << "an unclosed brace stays as written";
}

// A key clicks a key button only while it shows; a hidden one neither clicks nor takes the key.
TEST_F(RunnerKeyHints, KeyButtonsClickOnTheirControlWhileShown) {
    GameObject* canvas = UiFactory::Canvas("C")->gameObject();
    int clicks = 0;
    Button* board =
        UiFactory::KeyButton(canvas, "Board", UiPlace::Fill(), "EnterHeli", "BOARD", [&clicks] { ++clicks; });
    // The frame after the press lets the button see it, and the frame after the release ends that
    // tap before another begins.
    auto tap = [] {
        TouchControls::PressButton("EnterHeli");
        Frames(1);
        TouchControls::ReleaseButton("EnterHeli");
        Frames(1);
    };
    Frames(1);
    tap();
    EXPECT_EQ(clicks, 1);
    // No frame runs between hiding the button and the next check, so the control must stop being
    // offered at once. The button still keeps its control name while hidden.
    board->gameObject()->SetActive(false);
    EXPECT_FALSE(TouchControls::IsButtonOffered("EnterHeli"));
    tap();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(board->control, "EnterHeli");
}

TEST_F(RunnerKeyHints, MouseIsCapturedOnlyForPlayWithNothingInTheWay) {
    // Only the two needed flags are set; the test relies on the others starting out false.
    MouseCapture::State play;
    play.focused = true;
    play.gameplay = true;
    EXPECT_TRUE(MouseCapture::Wanted(play));
    // Each flag is raised alone on a fresh copy of a state that would capture, so one reason must
    // be enough by itself. A new blocking flag in State has to be added to this list by hand.
    bool MouseCapture::State::*const reasons[] = {&MouseCapture::State::scripted, &MouseCapture::State::panelOpen,
                                                  &MouseCapture::State::cursorKeyHeld,
                                                  &MouseCapture::State::touchUsedLast};
    for (bool MouseCapture::State::*reason : reasons) {
        MouseCapture::State state = play;
        state.*reason = true;
        EXPECT_FALSE(MouseCapture::Wanted(state));
    }
    for (bool MouseCapture::State::*needed : {&MouseCapture::State::focused, &MouseCapture::State::gameplay}) {
        MouseCapture::State state = play;
        state.*needed = false;
        EXPECT_FALSE(MouseCapture::Wanted(state));
    }
}

// In the real gameplay scene the open city (with its crosshair in the middle) is no
// panel; the pause panel and the quit question are.
TEST_F(RunnerKeyHints, PanelsOfTheGameplaySceneFreeTheCursor) {
    // Progress goes to memory first, so the value set below stays out of any stored progress, and
    // it's in place before the scene loads.
    Prefs::UseMemory();
    Reachability::Reset();
    RegisterGameScenes();
    Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
    ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
    Frames(3);
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(MouseCapture::PanelOpen(1280.0f, 720.0f));
    game->Paused();
    EXPECT_TRUE(MouseCapture::PanelOpen(1280.0f, 720.0f));
    // The quit question opens on top of the pause panel. Both are then closed in reverse order,
    // and only after that must the cursor count as free of panels.
    game->Quit();
    EXPECT_TRUE(MouseCapture::PanelOpen(1280.0f, 720.0f));
    game->Quit_Cancel();
    game->Resume();
    EXPECT_FALSE(MouseCapture::PanelOpen(1280.0f, 720.0f));
    // Time scale and prefs are static state shared with other tests, so both are put back here.
    Time::SetTimeScale(1.0f);
    Prefs::UseMemory();
}

}  // namespace
}  // namespace qv::test
