/*
 * Exercises the ground hero's movement on the fixture's flat floor: speed, turning, ground probe,
 * crouch, footsteps, kick and death pose. Keys go in through BoundInput, the stick and buttons
 * through TouchControls; the tests then step the engine and read the character's fields, the
 * animator and the transform. The tests of walking and running share one speed measurement, which
 * takes the walk key's name from a field so that a test can rebind it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/assets/HeroAnimatorController.h"
#include "game/combat/AttackTrailController.h"
#include "platform/input/BoundInput.h"
#include "tests/game/hero/HeroFixture.h"

namespace qv::test {
namespace {

class HeroMove : public HeroTest {
protected:
    // Horizontal speed over the last `window` seconds of holding the stick for `seconds`.
    float RunSpeed(float stick, bool walkKey, double seconds = 2.5, double window = 0.5) {
        // The walk key through the default bindings, as the keyboard presses it.
        keys.Key(walkKeyName, walkKey);
        TouchControls::SetAxis("Vertical", stick);
        // The start of the run is left out of the measurement: with the defaults, 2.5 - 0.5 = 2
        // seconds pass before the first position is taken.
        Seconds(seconds - window);
        const Vector3 from = hero->transform()->position();
        const double t0 = Time::time();
        Seconds(window);
        const Vector3 d = hero->transform()->position() - from;
        TouchControls::SetAxis("Vertical", 0.0f);
        keys.Key(walkKeyName, false);
        // Height is dropped, and the distance is divided by the game time that really passed,
        // since stepping whole frames need not give exactly the window asked for.
        return Vector3(d.x, 0.0f, d.z).Magnitude() / static_cast<float>(Time::time() - t0);
    }

    // Starts with the default bindings; assigning a new object replaces them all. A test that
    // moves the walk key must change the name below to match.
    BoundInput keys;
    std::string walkKeyName = "left shift";
};

TEST_F(HeroMove, StandsOnTheFloorGrounded) {
    Seconds(0.5);
    EXPECT_TRUE(character()->m_IsGrounded);
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.05f);
    EXPECT_TRUE(parts.animator->GetCurrentAnimatorStateInfo().IsName("Grounded"));
}

TEST_F(HeroMove, RootMotionGivesRunAndWalkSpeeds) {
    struct Case {
        float stick;
        bool walkKey;
        float forward;
        float speed;
    };
    // Half a stick and the walk key each halve the Forward value: 1.0 with the key and 0.5 without
    // it both give 0.5, and so the same walking speed.
    for (const Case& k : {Case{1.0f, false, 1.0f, HeroAnimatorController::kRunSpeed},
                          Case{1.0f, true, 0.5f, HeroAnimatorController::kWalkSpeed},
                          Case{0.5f, false, 0.5f, HeroAnimatorController::kWalkSpeed}}) {
        const float speed = RunSpeed(k.stick, k.walkKey);
        EXPECT_NEAR(speed, k.speed, 0.3f) << "stick " << k.stick << " walk key " << k.walkKey;
        // RunSpeed lets go of the stick but steps no frame afterwards, so the animator still holds
        // the value from the run.
        EXPECT_NEAR(parts.animator->GetFloat("Forward"), k.forward, 0.05f);
        // The run carries the hero along the camera's forward (+z).
        EXPECT_NEAR(hero->transform()->forward().z, 1.0f, 0.01f);
        // Gives the hero time to slow down before the next case.
        Seconds(1.0);
    }
    EXPECT_TRUE(character()->m_IsGrounded);
}

// Crouch and walk are controls of the bindings file: once rebound, the new keys do them
// and the default keys no longer do.
TEST_F(HeroMove, CrouchAndWalkFollowTheirBindings) {
    std::vector<std::string> errors;
    keys = BoundInput(Bindings::FromText("key k button Crouch\nkey j button Walk\n", errors));
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    keys.Key("k", true);
    Frames(5);
    EXPECT_TRUE(character()->m_Crouching);
    keys.Key("k", false);
    keys.Key("c", true);
    Frames(5);
    EXPECT_FALSE(character()->m_Crouching) << "C is no longer bound to Crouch";
    keys.Key("c", false);

    walkKeyName = "j";
    EXPECT_NEAR(RunSpeed(1.0f, true), HeroAnimatorController::kWalkSpeed, 0.3f);
    Seconds(1.0);
    // This key is no longer bound, so holding it must leave the hero at running speed.
    walkKeyName = "left shift";
    EXPECT_NEAR(RunSpeed(1.0f, true), HeroAnimatorController::kRunSpeed, 0.3f);
}

TEST_F(HeroMove, StickTurnsTheHeroTowardsTheMove) {
    TouchControls::SetAxis("Horizontal", 1.0f);
    Seconds(1.0);
    // The camera looks along +z, so its right is +x; above 0.95 means within about 18 degrees of
    // it.
    EXPECT_GT(hero->transform()->forward().x, 0.95f) << "the hero runs to the camera's right";
    EXPECT_GT(hero->transform()->position().x, 1.0f);
}

TEST_F(HeroMove, GroundRayIgnoresTheHerosOwnColliders) {
    // A solid part of the hero hanging just below the probe point must not count as ground.
    GameObject* foot = GameObject::Create("Foot", hero->transform());
    // The foot shares the hero's layer. Its box reaches from 0.225 below his origin to 0.025 above
    // it.
    foot->SetLayer(kLayerPlayer);
    foot->transform()->SetLocalPosition({0.0f, -0.1f, 0.0f});
    foot->AddComponent<BoxCollider>()->SetSize({0.3f, 0.25f, 0.3f});
    // Without gravity or speed the hero hangs 5 units above the floor, so the foot is the only
    // solid thing close below him.
    parts.body->SetUseGravity(false);
    hero->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    parts.body->SetVelocity(Vector3::Zero());
    Frames(3);
    EXPECT_FALSE(character()->m_IsGrounded);
    EXPECT_EQ(character()->m_GroundNormal, Vector3::Up());
}

TEST_F(HeroMove, GroundRayIgnoresTriggerVolumes) {
    // The zone spans heights 2 to 4 and the hero is put at 4.05, just above its top. It is on the
    // floor's layer, so only the trigger flag tells it from ground.
    GameObject* zone = Block("Zone", {0.0f, 3.0f, 0.0f}, {4.0f, 2.0f, 4.0f}, kLayerDefault);
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    parts.body->SetUseGravity(false);
    hero->transform()->SetPosition({0.0f, 4.05f, 0.0f});
    Frames(3);
    EXPECT_FALSE(character()->m_IsGrounded);
}

TEST_F(HeroMove, CrouchHoldsUnderALowCeilingUntilThereIsHeadroom) {
    // The underside is at 1.6 - 0.1 = 1.5, and the slab reaches 1.5 to each side of the hero.
    Block("Ceiling", {0.0f, 1.6f, 0.0f}, {3.0f, 0.2f, 3.0f}, kLayerDefault);
    // Read before the key goes down, since crouching halves the capsule.
    const float standing = parts.character->capsule()->height();
    keys.Key("c", true);
    Frames(5);
    EXPECT_TRUE(character()->m_Crouching);
    EXPECT_FLOAT_EQ(character()->capsule()->height(), 0.5f * standing);
    keys.Key("c", false);
    Frames(10);
    EXPECT_TRUE(character()->m_Crouching) << "no headroom under the ceiling";
    // Still half and not a quarter: staying crouched must not halve the height again on later
    // steps.
    EXPECT_FLOAT_EQ(character()->capsule()->height(), 0.5f * standing);

    // Out from under it, the hero stands up again.
    hero->transform()->SetPosition({6.0f, 0.0f, 0.0f});
    Frames(5);
    EXPECT_FALSE(character()->m_Crouching);
    EXPECT_FLOAT_EQ(character()->capsule()->height(), standing);
}

// The hero is already standing where the ceiling appears, and no key is pressed: the lack of
// headroom alone must make him crouch.
TEST_F(HeroMove, WalkingUnderALowCeilingCrouchesWithoutTheKey) {
    Block("Ceiling", {0.0f, 1.6f, 0.0f}, {3.0f, 0.2f, 3.0f}, kLayerDefault);
    Frames(3);
    EXPECT_TRUE(character()->m_Crouching);
}

TEST_F(HeroMove, FootstepsNeverRepeatTheLastClip) {
    ThirdPersonCharacter* c = character();
    // A list of three makes a repeat likely if the last clip were not kept out of the choice.
    c->m_FootstepSounds.resize(3);
    TouchControls::SetAxis("Vertical", 1.0f);
    std::vector<const AudioClip*> played;
    float next = c->m_NextStep;
    for (int i = 0; i < 60 * 8; ++i) {
        Frames(1);
        // A changed next-step mark is the sign that a step was taken. The front of the list is
        // then read as the clip just played, so this test depends on the character keeping it
        // there.
        if (c->m_NextStep != next) {
            next = c->m_NextStep;
            played.push_back(c->m_FootstepSounds.front().get());
        }
    }
    ASSERT_GT(played.size(), 15u);
    std::set<const AudioClip*> distinct(played.begin(), played.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_NE(played[i], played[i - 1]) << "step " << i;
}

TEST_F(HeroMove, SuperKickColliderStaysOnWhileHeldAndASecondAfter) {
    SphereCollider* kick = character()->superkick->GetComponent<SphereCollider>();
    ASSERT_FALSE(kick->enabled());
    TouchControls::PressButton("superkick");
    // Held for longer than the one-second delay, so a timer started only by the press would have
    // run out.
    Seconds(1.5);
    EXPECT_TRUE(kick->enabled());
    EXPECT_TRUE(parts.animator->GetCurrentAnimatorStateInfo().IsName("kicking"));
    TouchControls::ReleaseButton("superkick");
    // At 0.9 seconds after the release the collider must still be on and at 1.1 off, which puts
    // the switch-off around one second.
    Seconds(0.9);
    EXPECT_TRUE(kick->enabled());
    Seconds(0.2);
    EXPECT_FALSE(kick->enabled());
}

TEST_F(HeroMove, AHeldKickDrawsOneTrailFromTheKickingFoot) {
    auto* strikes = hero->GetComponent<AttackTrailController>();
    ASSERT_NE(strikes, nullptr);
    TouchControls::PressButton("superkick");
    Frames(15);
    GameObject* trail = strikes->trail->gameObject();
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_EQ(trail->parent(), strikes->rightFoot.Get());
    EXPECT_TRUE(strikes->parts[1]->activeSelf()) << "the foot's sparks";
    // Restarting the trail clears it: a held kick must not restart it every frame.
    EXPECT_GT(strikes->trail->pointCount(), 4);
    TouchControls::ReleaseButton("superkick");
}

TEST_F(HeroMove, DeathPoseEndsBothHeroComponents) {
    // The two frames let the removal take effect and the pose start. From here the pointers in
    // parts to both components must not be used, so the checks ask the hero object instead.
    character()->OnDeath();
    Frames(2);
    EXPECT_EQ(hero->GetComponent<ThirdPersonCharacter>(), nullptr);
    EXPECT_EQ(hero->GetComponent<ThirdPersonUserControl>(), nullptr);
    EXPECT_TRUE(parts.animator->GetCurrentAnimatorStateInfo().IsName("KB_MidKO_Back"));
}

}  // namespace
}  // namespace qv::test
