/*
 * Follows input from a button press to the physics step that acts on it, and checks what it does
 * to jumping, swinging, rolling, slow motion and the set of buttons on screen. Presses go in
 * through TouchControls; after stepping frames, the tests read the control, the character, the
 * body, the animator and the time scale. The order of press and release matters: a swing needs the
 * first jump press released before the second. Stub components take the place of shoot mode and
 * the hand rig where a test needs them.
 */
#include <gtest/gtest.h>

#include "game/hero/HeroPeers.h"
#include "tests/game/hero/HeroFixture.h"

namespace qv::test {
namespace {

// Counts the calls, so the test can tell that a jump in ground mode hides the launchers and one in
// shoot mode does not.
class StubShootMode : public IShootMode {
public:
    int hides = 0;
    void HideLaunchers() override { ++hides; }
};

class StubHandIk : public IHandIk {};

class HeroInput : public HeroTest {
protected:
    // Returns with Jump still held, so the caller decides when to release it. It gives up after
    // ten frames, and a test that needs the hero in the air has to check that itself.
    void PressUntilAirborne() {
        TouchControls::PressButton("Jump");
        for (int i = 0; i < 10 && character()->m_IsGrounded; ++i) Frames(1);
    }
    // An exact match: a listed slot that is hidden fails it, and so does an unlisted slot that is
    // shown.
    bool OnlyShown(std::initializer_list<int> slots) const {
        for (int i = 0; i < HeroBuilder::kSlotCount; ++i) {
            const bool wanted = std::find(slots.begin(), slots.end(), i) != slots.end();
            if (Shown(i) != wanted) return false;
        }
        return true;
    }
    // The reverse of OnlyShown: the listed slots must be hidden and all others shown.
    bool AllShownBut(std::initializer_list<int> slots) const {
        for (int i = 0; i < HeroBuilder::kSlotCount; ++i) {
            const bool hidden = std::find(slots.begin(), slots.end(), i) != slots.end();
            if (Shown(i) == hidden) return false;
        }
        return true;
    }
};

TEST_F(HeroInput, JumpPressWaitsForTheNextPhysicsStepAndIsNeverLost) {
    // Five frames between physics steps.
    Time::SetFixedDeltaTime(5.0f / 60.0f);
    // At 60 frames a second, ten frames cover two of the longer physics steps, so the new length
    // is in force before the lining up below.
    Frames(10);
    // Line up just after a physics step.
    const std::uint64_t steps = Time::fixedStepCount();
    while (Time::fixedStepCount() == steps) Frames(1);

    TouchControls::PressButton("Jump");
    Frames(1);
    EXPECT_TRUE(control()->m_Jump);
    // The button is up again before any physics step has run, so from here only the stored flag
    // carries the jump.
    TouchControls::ReleaseButton("Jump");
    Frames(1);
    EXPECT_TRUE(control()->m_Jump) << "held over frames with no physics step";
    EXPECT_NEAR(parts.body->velocity().y, 0.0f, 0.5f);
    const std::uint64_t before = Time::fixedStepCount();
    while (Time::fixedStepCount() == before) Frames(1);
    EXPECT_FALSE(control()->m_Jump);
    // The step that clears the flag is also the one that gives the upward speed.
    EXPECT_GT(parts.body->velocity().y, 8.0f);
    EXPECT_FALSE(character()->m_IsGrounded);
}

TEST_F(HeroInput, JumpOutsideTheGroundedStateSlowsTimeOnlyUntilTheHeroStands) {
    // The roll takes the animator out of its Grounded state, in which a jump would lift the hero.
    Tap("Roll");
    Frames(6);
    ASSERT_TRUE(parts.animator->GetCurrentAnimatorStateInfo().IsName("stand_to_roll"));
    TouchControls::PressButton("Jump");
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), ThirdPersonCharacter::kAirTimeScale);
    TouchControls::ReleaseButton("Jump");
    Frames(3);
    EXPECT_LT(parts.body->velocity().y, 1.0f);
    EXPECT_TRUE(character()->m_IsGrounded);
    // No take-off, so no landing will put full speed back: standing does.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // A scale the hero did not set (a strike's) is left to whoever set it.
    Time::SetTimeScale(0.9f);
    Frames(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.9f);
}

TEST_F(HeroInput, AHeroPutAwayInTheAirLeavesNoSlowMotionBehind) {
    // The flying hero takes over mid-jump: nothing is left that asks for 0.8.
    PressUntilAirborne();
    TouchControls::ReleaseButton("Jump");
    Frames(2);
    ASSERT_FLOAT_EQ(Time::timeScale(), ThirdPersonCharacter::kAirTimeScale);
    hero->SetActive(false);
    Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(HeroInput, SecondPressAfterReleaseStartsOneSwingRolledTowardsTheRope) {
    struct Case {
        float ropeSide;
        float roll;
    };
    // A rope end to the hero's right rolls him by -20 degrees and one to his left by 20. At 0.5 to
    // the side it counts as straight ahead and he stays level.
    for (const Case& k : {Case{1.5f, -20.0f}, Case{-1.5f, 20.0f}, Case{0.5f, 0.0f}}) {
        SCOPED_TRACE(k.ropeSide);
        // The swing before may have left the hero in the air, so each case first waits for him to
        // land.
        ASSERT_TRUE(StepUntilGrounded(3.0));
        Seconds(0.3);
        // As a child of the hero the rope end moves with him, so its side stays the same wherever
        // the last swing took him.
        GameObject* end = GameObject::Create("TestRopeEnd", hero->transform());
        end->transform()->SetLocalPosition({k.ropeSide, 9.0f, 3.0f});
        character()->RefRopeEnd = end;

        Tap("Jump");
        ASSERT_FALSE(character()->m_IsGrounded);
        // Set because Tap has released the button; while the first press is held it stays false,
        // as the next test shows.
        EXPECT_TRUE(control()->jumped);
        // Near the top of the jump, high enough for the swing's dip.
        GameSeconds(0.35);
        Tap("Jump");
        Frames(3);
        EXPECT_TRUE(parts.animator->GetCurrentAnimatorStateInfo().IsName("Swing"));
        // The request is already cleared while the animation plays, so one press cannot start a
        // second swing.
        EXPECT_FALSE(character()->Swing);
        EXPECT_TRUE(character()->Rope->enabled());
        // Euler angles read 0 to 360, so a roll of -20 comes back as 340; DeltaAngle turns that
        // into -20 again.
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, hero->transform()->eulerAngles().z), k.roll, 0.5f);
        EXPECT_FALSE(Shown(0));
        // The swing carries the hero forward and ends; it does not start again by itself.
        const float z = hero->transform()->position().z;
        GameSeconds(1.7);
        EXPECT_GT(hero->transform()->position().z, z + 10.0f);
        EXPECT_FALSE(parts.animator->GetCurrentAnimatorStateInfo().IsName("Swing"));
        Destroy(end);
    }
}

TEST_F(HeroInput, HoldingTheFirstPressNeverSwings) {
    PressUntilAirborne();
    ASSERT_FALSE(character()->m_IsGrounded);
    Seconds(0.4);
    // Without a release the held button does not count as a second press, however long the hero is
    // in the air.
    EXPECT_FALSE(control()->jumped);
    EXPECT_FALSE(character()->Swing);
    EXPECT_FALSE(character()->Rope->enabled());
    EXPECT_FALSE(parts.animator->GetCurrentAnimatorStateInfo().IsName("Swing"));
    TouchControls::ReleaseButton("Jump");
}

TEST_F(HeroInput, AirborneAndLandingButtonSets) {
    auto* ik = hero->AddComponent<StubHandIk>();
    for (bool shooting : {false, true}) {
        SCOPED_TRACE(shooting ? "shoot mode" : "ground mode");
        // Each pass gets its own stub with a count starting at zero. It is destroyed at the end of
        // the pass, with a frame for the removal, so the next pass does not meet the old one.
        auto* shoot = hero->AddComponent<StubShootMode>();
        shoot->shootmode = shooting;
        // Turned on in both passes, so that landing in ground mode has something to turn off and
        // landing in shoot mode something to keep.
        ik->ikActive = true;
        ASSERT_TRUE(StepUntilGrounded(3.0));
        Frames(2);

        PressUntilAirborne();
        EXPECT_FLOAT_EQ(Time::timeScale(), ThirdPersonCharacter::kAirTimeScale);
        EXPECT_EQ(buttons()->jumpIcon(), 1);
        Frames(3);
        if (shooting) {
            EXPECT_TRUE(OnlyShown({weapons::kPunchSlot, weapons::kGunModeSlot}));
            EXPECT_EQ(shoot->hides, 0);
        } else {
            EXPECT_TRUE(OnlyShown({weapons::kJumpSlot, weapons::kAirSlot}));
            EXPECT_GT(shoot->hides, 0);
        }
        EXPECT_TRUE(buttons()->localcrosshair->activeSelf());

        // Jump still held on landing: the airborne set stays until it is released.
        ASSERT_TRUE(StepUntilGrounded(3.0));
        Frames(3);
        // In ground mode the landed set would show slot 0, so its absence tells that the airborne
        // set is still up.
        EXPECT_FALSE(Shown(0));
        EXPECT_FLOAT_EQ(Time::timeScale(), ThirdPersonCharacter::kAirTimeScale);
        TouchControls::ReleaseButton("Jump");
        Frames(2);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(buttons()->localcrosshair->activeSelf(), shooting) << "on the ground it stays only for the guns";
        if (shooting) {
            EXPECT_TRUE(OnlyShown({9, 5, 10, 14, 15, 16}));
            EXPECT_TRUE(ik->ikActive);
        } else {
            EXPECT_TRUE(AllShownBut({10, 15, 16}));
            EXPECT_FALSE(ik->ikActive);
            EXPECT_FALSE(parts.animator->GetBool("shootchk"));
            EXPECT_EQ(buttons()->jumpIcon(), 0);
        }
        Destroy(shoot);
        Frames(1);
    }
}

TEST_F(HeroInput, PausedGameStaysFrozenWhileTheHeroIsInTheAir) {
    PressUntilAirborne();
    TouchControls::ReleaseButton("Jump");
    Frames(2);
    // Zero stands for the pause. The airborne hero keeps asking for slow motion, and writing that
    // scale now would set the paused game moving.
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(HeroInput, DuringTheIntroOnlyTheStickWorks) {
    // Undoes the fixture's setting, which marks the intro as over.
    Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 0);
    TouchControls::SetAxis("Vertical", 1.0f);
    Tap("Jump");
    Tap("Roll");
    Frames(5);
    // Both taps went in while he stood on the ground, so only the intro can have kept them from
    // slowing time, jumping or rolling.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(control()->m_Jump);
    EXPECT_FALSE(character()->Roll);
    EXPECT_TRUE(character()->m_IsGrounded);
    EXPECT_TRUE(parts.animator->GetCurrentAnimatorStateInfo().IsName("Grounded"));
    Seconds(1.0);
    EXPECT_GT(hero->transform()->position().z, 2.0f);
}

// The intro's landing trigger asks for a roll while the input driver is not running:
// the hero rolls once and is back on his feet, not rolling on every step from then on.
TEST_F(HeroInput, ARollAskedForDuringTheIntroHappensOnce) {
    Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 0);
    // Set on the character directly, past the input driver, so the character itself has to clear
    // the request.
    character()->Roll = true;
    Frames(3);
    EXPECT_FALSE(character()->Roll);
    Seconds(3.0);
    EXPECT_TRUE(parts.animator->GetCurrentAnimatorStateInfo().IsName("Grounded"));
}

TEST_F(HeroInput, WithoutAMainCameraTheStickMovesAlongWorldAxes) {
    // The camera is switched off before the second control is added, so that one finds no main
    // camera when it starts. The first control was set up while the camera was there and could not
    // show this.
    rig->SetActive(false);
    auto* lone = hero->AddComponent<ThirdPersonUserControl>();
    Frames(1);
    EXPECT_TRUE(Log::Contains("MainCamera"));
    EXPECT_EQ(lone->m_Cam.Get(), nullptr);
    // Leaves the new control as the only one that reads the stick.
    Destroy(control());
    TouchControls::SetAxis("Horizontal", 1.0f);
    Frames(3);
    // With no camera to turn the direction, the stick's horizontal axis goes straight to world x.
    EXPECT_NEAR(lone->m_Move.x, 1.0f, 1e-4f);
    EXPECT_NEAR(lone->m_Move.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace qv::test
