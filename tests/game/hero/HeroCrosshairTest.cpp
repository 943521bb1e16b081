/*
 * Drives the hero with touch buttons and checks when the crosshair object is active: in the air,
 * while the laser button is held and in gun mode, but not when he just stands, during the intro or
 * once he is switched off. The last test leaves the hero alone and measures the crosshair's layout
 * on a 1280 by 720 screen. The jump helpers expect him on the ground when they start.
 */
#include <gtest/gtest.h>

#include "game/hero/HeroCrosshair.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game/powers/PowersFixture.h"

namespace qv::test {
namespace {

class HeroCrosshairTest : public PowersTest {
protected:
    bool CrosshairShown() const { return controls.crosshair->activeSelf(); }

    // The button stays down until the hero has left the ground, because a press alone does not
    // lift him: the jump waits for a physics step.
    void TakeOff() {
        TouchControls::PressButton("Jump");
        for (int i = 0; i < 20 && character()->m_IsGrounded; ++i) Frames(1);
        ASSERT_FALSE(character()->m_IsGrounded);
        TouchControls::ReleaseButton("Jump");
        Frames(3);
    }

    void JumpAndLand() {
        TakeOff();
        EXPECT_TRUE(CrosshairShown()) << "in the air";
        ASSERT_TRUE(StepUntilGrounded(4.0));
        GameSeconds(0.5);
    }

    static Rect ScreenRect(const GameObject& object) {
        return object.GetComponent<RectTransform>()->ComputeScreenRect(1280.0f, 720.0f);
    }
    // The comparisons are strict, so boxes that only share an edge do not overlap: a tick ending
    // at x = 636 is clear of a middle starting at 636.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }
};

TEST_F(HeroCrosshairTest, ShownInTheAirAndWhileAimingOnly) {
    ASSERT_TRUE(StepUntilGrounded(3.0));
    Frames(2);
    EXPECT_FALSE(CrosshairShown()) << "standing";

    JumpAndLand();
    EXPECT_FALSE(CrosshairShown()) << "landed";

    TouchControls::PressButton("Laser");
    Frames(3);
    EXPECT_TRUE(CrosshairShown()) << "aiming the laser";
    TouchControls::ReleaseButton("Laser");
    Frames(2);
    EXPECT_FALSE(CrosshairShown()) << "laser put away";

    // The same button turns gun mode on here and off further down; the jump in between shows that
    // landing does not hide the crosshair while the mode lasts.
    PressTogether({"Shooton"});
    EXPECT_TRUE(CrosshairShown()) << "gun mode";
    JumpAndLand();
    EXPECT_TRUE(CrosshairShown()) << "gun mode, landed";
    PressTogether({"Shooton"});
    EXPECT_FALSE(CrosshairShown()) << "gun mode off on the ground";

    // Switched to another hero (the flying one, the helicopter) in mid-air.
    TakeOff();
    ASSERT_TRUE(CrosshairShown());
    // Switched off in the air, the hero never lands, so hiding the crosshair cannot depend on a
    // landing.
    hero->SetActive(false);
    Frames(1);
    EXPECT_FALSE(CrosshairShown()) << "the hero is gone";
}

TEST_F(HeroCrosshairTest, DuringTheIntroItNeverShows) {
    Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 0);
    TouchControls::PressButton("Laser");
    Frames(3);
    EXPECT_FALSE(CrosshairShown());
    TouchControls::ReleaseButton("Laser");
}

// The crosshair is thin ticks round an open middle, drawn under every control of its
// canvas, taking no pointer, and clear of the board button's label.
TEST_F(HeroCrosshairTest, TicksRoundAnOpenMiddleUnderTheButtons) {
    GameObject* crosshair = controls.crosshair.Get();
    ASSERT_EQ(crosshair->parent(), canvas);
    EXPECT_EQ(crosshair->transform()->GetSiblingIndex(), 0) << "drawn first, under the buttons";
    EXPECT_EQ(crosshair->GetComponent<Image>(), nullptr) << "no plain square behind the ticks";

    // Shown by hand, since a standing hero keeps it hidden.
    crosshair->SetActive(true);
    const Rect box = ScreenRect(*crosshair);
    EXPECT_NEAR(box.x + box.width * 0.5f, 640.0f, 0.5f);
    EXPECT_NEAR(box.y + box.height * 0.5f, 360.0f, 0.5f);
    // An 8 by 8 box centred on the screen: 636 + 4 = 640 and 356 + 4 = 360.
    const Rect middle{636.0f, 356.0f, 8.0f, 8.0f};
    int ticks = 0;
    for (const Image* image : crosshair->GetComponentsInChildren<Image>()) {
        EXPECT_FALSE(image->raycastTarget) << image->gameObject()->name();
        const Rect r = ScreenRect(*image->gameObject());
        // Taking the smaller side lets upright and level ticks pass the same test.
        EXPECT_LE(std::min(r.width, r.height), 5.0f) << "thin lines";
        EXPECT_FALSE(Overlap(r, middle)) << "the middle stays open for the target";
        if (image->gameObject()->name() == "Tick") ++ticks;
    }
    EXPECT_EQ(ticks, 4);

    GameObject* board = controls.enterHeli.Get();
    board->SetActive(true);
    EXPECT_FALSE(Overlap(ScreenRect(*board), box)) << "the board button sits clear of the crosshair";
}

}  // namespace
}  // namespace qv::test
