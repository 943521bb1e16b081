/*
 * Checks the on-screen controls: virtual buttons, axes and joysticks that a touch layout feeds by
 * name and game code reads by name. Button changes are queued per button and applied by
 * TouchControls::BeginFrame, one change per frame, so each edge can be seen. Axis values and
 * joystick visibility take effect at once, without a new frame. A joystick has no value of its own
 * to read here; it writes to the two axes named when it was registered. All of this is static
 * state, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/input/TouchControls.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

// What one button reads in one frame. The default comparison lets a test check all three flags in
// one expectation.
struct ButtonFrame {
    bool held;
    bool down;
    bool up;
    friend bool operator==(const ButtonFrame&, const ButtonFrame&) = default;
};

std::ostream& operator<<(std::ostream& out, const ButtonFrame& f) {
    // GoogleTest uses this operator when a comparison fails, so the message names the flags
    // instead of dumping raw bytes.
    return out << "{held " << f.held << ", down " << f.down << ", up " << f.up << "}";
}

class InputTouchControls : public testing::Test {
protected:
    void SetUp() override { TouchControls::Reset(); }
    void TearDown() override { TouchControls::Reset(); }

    // Starts a new frame and then reads the button, so each call moves time on by one frame for
    // all buttons. To check a second button in the same frame, read it directly instead of calling
    // this again.
    static ButtonFrame Frame(const char* button) {
        TouchControls::BeginFrame();
        return {TouchControls::GetButton(button), TouchControls::GetButtonDown(button),
                TouchControls::GetButtonUp(button)};
    }
};

TEST_F(InputTouchControls, TapBetweenTwoFramesShowsDownThenUp) {
    TouchControls::PressButton("Jump");
    TouchControls::ReleaseButton("Jump");
    // The release is already queued but must wait: this frame reads held and down, the next one
    // reads up. Applying both at once would hide the tap from code that polls.
    EXPECT_EQ(Frame("Jump"), (ButtonFrame{true, true, false}));
    EXPECT_EQ(Frame("Jump"), (ButtonFrame{false, false, true}));
    EXPECT_EQ(Frame("Jump"), (ButtonFrame{false, false, false}));
}

TEST_F(InputTouchControls, HoldKeepsHeldAndEdgesLastOneFrame) {
    TouchControls::PressButton("Fire");
    EXPECT_FALSE(TouchControls::GetButton("Fire")) << "a feed must wait for the next frame";
    EXPECT_EQ(Frame("Fire"), (ButtonFrame{true, true, false}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame("Fire"), (ButtonFrame{true, false, false})) << i;
    TouchControls::PressButton("Fire");
    // The button is already held, so the second press must neither raise down again nor leave a
    // change behind that would delay the release below.
    EXPECT_EQ(Frame("Fire"), (ButtonFrame{true, false, false})) << "a repeated press is not a new edge";
    TouchControls::ReleaseButton("Fire");
    EXPECT_EQ(Frame("Fire"), (ButtonFrame{false, false, true}));
    EXPECT_EQ(Frame("Fire"), (ButtonFrame{false, false, false}));
}

TEST_F(InputTouchControls, EveryChangeFedBetweenFramesIsSeenInOrder) {
    TouchControls::PressButton("Fire");
    // Uses up the first press, so the button starts out held and the next queued change is a
    // release.
    Frame("Fire");
    // Release and press again in one gap, then a double tap.
    TouchControls::ReleaseButton("Fire");
    TouchControls::PressButton("Fire");
    TouchControls::ReleaseButton("Fire");
    TouchControls::PressButton("Fire");
    TouchControls::ReleaseButton("Fire");
    TouchControls::PressButton("Jump");
    // The queue holds release, press, release, press, release. These five changes take five
    // frames, one each, and the sixth frame is idle.
    const std::vector<ButtonFrame> expected = {
        {false, false, true}, {true, true, false},  {false, false, true},
        {true, true, false},  {false, false, true}, {false, false, false},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Frame("Fire"), expected[i]) << "frame " << i;
        // Jump was fed last but has a queue of its own, so its press shows in the first frame. It
        // is checked only there because a down edge lasts one frame.
        if (i == 0) {
            EXPECT_TRUE(TouchControls::GetButtonDown("Jump")) << "other buttons are not held back";
        }
    }
}

TEST_F(InputTouchControls, UnknownNamesReadNothing) {
    TouchControls::BeginFrame();
    EXPECT_FALSE(TouchControls::GetButton("Nope"));
    EXPECT_FALSE(TouchControls::GetButtonDown("Nope"));
    EXPECT_FALSE(TouchControls::GetButtonUp("Nope"));
    EXPECT_EQ(TouchControls::GetAxis("Nope"), 0.0f);
    EXPECT_FALSE(TouchControls::IsJoystickVisible("Nope"));
    EXPECT_EQ(TouchControls::GetButtonSprite("Nope"), "");
    // Feeding or hiding a joystick that was never registered does nothing, since there are no axes
    // to write to. The listings below prove that no entry was created on the way.
    TouchControls::SetJoystick("Nope", {1.0f, 1.0f});
    TouchControls::HideJoystick("Nope");
    EXPECT_TRUE(TouchControls::AxisNames().empty()) << "reads and bad feeds must not register anything";
    EXPECT_TRUE(TouchControls::ButtonNames().empty());
    EXPECT_TRUE(TouchControls::JoystickNames().empty());
}

TEST_F(InputTouchControls, AxesAreClampedAndRejectNonNumbers) {
    // Finite values are clamped to -1..1, while NaN and infinity read as 0; infinity is not
    // clamped to 1. The NaN case follows one that left the axis at -1, so reading 0 also shows
    // that the old value does not stay.
    const struct {
        float fed;
        float read;
    } cases[] = {{0.25f, 0.25f},
                 {-0.75f, -0.75f},
                 {3.0f, 1.0f},
                 {-9.0f, -1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 0.0f}};
    for (const auto& c : cases) {
        TouchControls::SetAxis("Throttle", c.fed);
        EXPECT_EQ(TouchControls::GetAxis("Throttle"), c.read) << c.fed;
    }
}

TEST_F(InputTouchControls, JoystickDrivesItsAxesUntilHiddenOrReset) {
    TouchControls::RegisterJoystick("Move", "Horizontal", "Vertical");
    EXPECT_TRUE(TouchControls::IsJoystickVisible("Move"));
    // Each component is clamped on its own: y = -2 becomes -1 while x stays 0.5. The vector is not
    // scaled down as a whole, which would change x too.
    TouchControls::SetJoystick("Move", {0.5f, -2.0f});
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), -1.0f);

    // Resetting centres the stick but leaves it on screen, unlike hiding it.
    TouchControls::ResetJoystick("Move");
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(TouchControls::IsJoystickVisible("Move"));

    TouchControls::SetJoystick("Move", {0.3f, 0.4f});
    // Hiding must also zero the axes, or the 0.3 and 0.4 just fed would keep steering with no
    // stick to let go of.
    TouchControls::HideJoystick("Move");
    EXPECT_FALSE(TouchControls::IsJoystickVisible("Move"));
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    // Values fed while the stick is hidden are dropped, not stored. Showing it again lets new
    // values through.
    TouchControls::SetJoystick("Move", {0.9f, 0.9f});
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.0f);

    TouchControls::ShowJoystick("Move");
    TouchControls::SetJoystick("Move", {0.9f, 0.1f});
    EXPECT_EQ(TouchControls::GetAxis("Horizontal"), 0.9f);
    EXPECT_EQ(TouchControls::GetAxis("Vertical"), 0.1f);
}

TEST_F(InputTouchControls, ListingsAndSpritesDescribeTheLayout) {
    TouchControls::RegisterJoystick("Move", "Horizontal", "Vertical");
    TouchControls::RegisterButton("Jump");
    // Pressing a button or giving it a sprite lists it just as registering does, and without
    // waiting for a frame. In the same way an axis is listed once it is set, even to 0.
    TouchControls::PressButton("Fire");
    TouchControls::SetButtonSprite("Punch", "btn_punch");
    TouchControls::SetAxis("Throttle", 0.0f);

    // Names come back in alphabetical order, not in the order they were added, which was Jump,
    // Fire, Punch.
    EXPECT_EQ(TouchControls::ButtonNames(), (std::vector<std::string>{"Fire", "Jump", "Punch"}));
    EXPECT_EQ(TouchControls::AxisNames(), (std::vector<std::string>{"Horizontal", "Throttle", "Vertical"}));
    EXPECT_EQ(TouchControls::JoystickNames(), std::vector<std::string>{"Move"});
    EXPECT_EQ(TouchControls::GetButtonSprite("Punch"), "btn_punch");
    TouchControls::SetButtonSprite("Punch", "btn_punch_lit");
    EXPECT_EQ(TouchControls::GetButtonSprite("Punch"), "btn_punch_lit");

    TouchControls::Reset();
    // Without this frame the last check would prove little, because a press left in the queue
    // would show only after BeginFrame.
    TouchControls::BeginFrame();
    EXPECT_TRUE(TouchControls::ButtonNames().empty());
    EXPECT_FALSE(TouchControls::GetButtonDown("Fire")) << "a queued press must not survive Reset";
}

}  // namespace
}  // namespace qv
