/*
 * Checks the equipped hero as a whole: waking from hidden, obeying the on-screen buttons, and
 * showing the right animation for each way of moving. Input enters as screen taps or stick values,
 * frames run so the behaviours can react, and the outcome is read from the behaviours, the
 * rigidbody, the animator and the model's poser.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/assets/FlyHeroAnimatorController.h"
#include "game/assets/HumanoidPoser.h"
#include "game/world/Layers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "tests/game/flying/FlyingHeroFixture.h"

namespace qv {
namespace {

using flying_test::FlyingHeroFixture;

class FlyingHeroTest : public FlyingHeroFixture {
protected:
    // Presses the middle of the button's rectangle. The rectangle and both pointer events use the
    // same 1280 x 720 screen, so the point falls where the event system expects the button. A
    // frame runs between down and up, so an update sees the press before it ends.
    static void Tap(GameObject* button) {
        const Vector2 at = button->GetComponent<RectTransform>()->ComputeScreenRect(1280.0f, 720.0f).center();
        UiEventSystem::PointerDown(0, at, 1280.0f, 720.0f);
        Frames(1);
        UiEventSystem::PointerUp(0, at, 1280.0f, 720.0f);
        Frames(1);
    }
};

TEST_F(FlyingHeroTest, EquippedWhileHiddenTheHeroWakesWalkingWhenShown) {
    Build({0.0f, 0.0f, 0.0f}, false);
    EXPECT_EQ(capsule->direction(), 1);
    EXPECT_EQ(hero->layer(), kLayerPlayer);
    EXPECT_EQ(cam->player.Get(), hero);
    EXPECT_EQ(hero->GetComponent<Animator>()->controller(), FlyHeroAnimatorController::Shared());
    EXPECT_EQ(hero->GetComponent<IFlightToggle>(), flight) << "the gameplay controller finds the toggle";

    hero->SetActive(true);
    // The hero has to be active while these frames run, since the checks below read what its
    // behaviours set up on starting.
    Frames(3);
    EXPECT_TRUE(manager->IsCurrentBehaviour(move->behaviourCode));
    EXPECT_EQ(manager->camScript.Get(), cam);
    EXPECT_FLOAT_EQ(manager->colExtents.x, FlyingHero::kCapsuleRadius);
    EXPECT_TRUE(manager->IsGrounded());
}

TEST_F(FlyingHeroTest, OnScreenButtonsToggleFlightAndJump) {
    Build();
    Canvas* canvas = UiFactory::Canvas("FlyCanvas", 1);
    RectTransform* buttons =
        UiFactory::Element(canvas, "Buttons", UiPlace::At(UiAnchor::BottomRight, {-20.0f, 20.0f}, {520.0f, 360.0f}));
    // The order of the result matters: the first button toggles flight and the second one jumps.
    const std::vector<GameObject*> made = FlyingHero::BuildControls(buttons);
    ASSERT_EQ(made.size(), 2u);
    const std::vector<std::string> names = TouchControls::ButtonNames();
    EXPECT_TRUE(std::find(names.begin(), names.end(), "Fly") != names.end());
    EXPECT_TRUE(std::find(names.begin(), names.end(), "Jump") != names.end());
    Frames(2);

    Tap(made[0]);
    EXPECT_TRUE(flight->fly);
    EXPECT_FALSE(body->useGravity());
    Tap(made[0]);
    EXPECT_FALSE(flight->fly);

    // The hero needs time to settle on the floor after flight, because a jump starts only from the
    // ground.
    Frames(30);
    Tap(made[1]);
    // With the two frames inside Tap, the height is read about a dozen frames after the press,
    // while the hero is still in the air.
    Frames(10);
    EXPECT_GT(hero->transform()->position().y, 0.5f) << "the jump button jumps";
}

TEST_F(FlyingHeroTest, AnimationFollowsTheHeroAndPosesTheShownModel) {
    Build({0.0f, 0.0f, 0.0f});
    Animator* animator = hero->GetComponent<Animator>();
    HumanoidPoser* poser = hero->GetChild(0)->GetComponent<HumanoidPoser>();
    Frames(2);
    // The animator's state and the pose shown by the model are separate names and may differ: a
    // light push is in state Walk but shows the Run pose, and Hover shows Idle.
    struct Step {
        const char* what;
        float h, v;
        bool flying;
        const char* state;
        const char* pose;
    };
    // Each step changes the input, then lets the hero and the animator settle.
    const std::vector<Step> steps = {
        {"standing", 0.0f, 0.0f, false, "Idle", "Idle"},
        {"light push", 0.0f, 0.3f, false, "Walk", "Run"},
        {"full push", 0.0f, 1.0f, false, "Run", "Run"},
        {"flight, stick centred", 0.0f, 0.0f, true, "Hover", "Idle"},
        {"flight, stick pushed", 0.0f, 1.0f, true, "Fly", "Fly"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // FlyToggle flips the mode instead of setting it, so it is called only when the row wants
        // the other mode. In this table that happens once, on the fourth row.
        if (s.flying != flight->fly) flight->FlyToggle();
        Stick(s.h, s.v);
        Frames(40);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(s.state));
        EXPECT_EQ(poser->state, s.pose);
    }
    // Flight off high above the street: airborne.
    hero->transform()->SetPosition(hero->transform()->position() + Vector3(0.0f, 10.0f, 0.0f));
    // Ten metres up, the hero is still falling when the animator is read ten frames later.
    flight->FlyToggle();
    Stick(0.0f, 0.0f);
    Frames(10);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_EQ(poser->state, "Jump");
}

}  // namespace
}  // namespace qv
