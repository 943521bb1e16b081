/*
 * Walks a CharacterController through the running engine and compares where its feet end up, and
 * what its flags and velocity report, with positions worked out from the scene. Walker builds the
 * mover, Walk repeats one Move followed by one engine step, and Feet reads the transform back.
 * Obstacles are met head-on, so a blocked mover should stop one radius, 0.3 m, short of the face.
 * Tests that loop over cases reset the engine and rebuild the floor first, so each case starts
 * from an empty scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace qv {
namespace {

using physics_test::PhysicsFixture;

class PhysicsCharacterController : public PhysicsFixture {
protected:
    // A 1.8 m tall, 0.3 m radius mover whose transform sits at its feet.
    CharacterController* Walker(const Vector3& feet) {
        GameObject* go = GameObject::Create("walker");
        go->transform()->SetPosition(feet);
        auto* c = go->AddComponent<CharacterController>();
        c->SetRadius(0.3f);
        c->SetHeight(1.8f);
        // Half the height of 1.8 m lifts the shape so that its lowest point is the transform's
        // origin. The tests read the position as the feet, so height and centre must change
        // together.
        c->SetCenter({0.0f, 0.9f, 0.0f});
        return c;
    }

    // Walks with gravity for `frames` fixed steps at `speed` m/s along `direction`.
    static void Walk(CharacterController* c, const Vector3& direction, float speed, int frames) {
        const float dt = Time::fixedDeltaTime();
        float fall = 0.0f;
        for (int i = 0; i < frames; ++i) {
            // Reads the result of the previous Move. Fall speed builds up only while in the air,
            // and landing clears it.
            fall = c->isGrounded() ? 0.0f : fall + 9.81f * dt;
            // The extra 1 m/s presses the mover down even when it is grounded. With 0.02 s steps
            // that is 0.02 m a frame, enough to renew the floor contact that isGrounded depends
            // on.
            c->Move(direction * (speed * dt) + Vector3::Down() * ((fall + 1.0f) * dt));
            Step(1);
        }
    }

    static Vector3 Feet(const CharacterController* c) { return c->transform()->position(); }
};

TEST_F(PhysicsCharacterController, SettlesExactlyOnTheFloorAndWalksOnIt) {
    Floor();
    CharacterController* c = Walker({0.0f, 1.0f, 0.0f});
    // Forty frames are 0.8 s, more than enough to fall 1 m. The tight tolerance below means that
    // no gap may remain under the feet.
    Walk(c, Vector3::Zero(), 0.0f, 40);
    EXPECT_TRUE(c->isGrounded());
    EXPECT_NEAR(Feet(c).y, 0.0f, 1e-5f);
    EXPECT_TRUE(HasAny(c->collisionFlags(), CollisionFlags::Below));

    Walk(c, Vector3::Forward(), 5.0f, 50);
    EXPECT_NEAR(Feet(c).z, 5.0f, 1e-3f);
    EXPECT_NEAR(Feet(c).y, 0.0f, 1e-5f);
    EXPECT_NEAR(c->velocity().z, 5.0f, 1e-2f);
    EXPECT_FALSE(HasAny(c->collisionFlags(), CollisionFlags::Sides));
}

TEST_F(PhysicsCharacterController, ClimbsAStepNoTallerThanItsStepOffset) {
    Floor();
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // Walker sets no step offset, so these heights test the component's default: 0.25 m must be
    // within it and 0.45 m beyond it.
    for (const Case& s : std::vector<Case>{{0.1f, true}, {0.25f, true}, {0.45f, false}}) {
        SCOPED_TRACE(s.stepHeight);
        // Discards the previous case's mover and step as well as the floor, which is why Floor is
        // called again.
        Engine::Reset();
        Floor();
        Box("step", {0.0f, s.stepHeight / 2.0f, 3.0f}, {4.0f, s.stepHeight, 2.0f});  // z in [2, 4]
        CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
        // A few frames without walking establish ground contact before the mover sets off.
        Walk(c, Vector3::Zero(), 0.0f, 5);
        Walk(c, Vector3::Forward(), 2.0f, 80);  // aims at z = 3.2, on top of the step
        if (s.climbs) {
            EXPECT_NEAR(Feet(c).y, s.stepHeight, 1e-4f);
            EXPECT_GT(Feet(c).z, 2.5f);
            EXPECT_TRUE(c->isGrounded());
        } else {
            EXPECT_NEAR(Feet(c).y, 0.0f, 1e-4f);
            EXPECT_NEAR(Feet(c).z, 2.0f - 0.3f, 2e-3f) << "stops against the step";
            EXPECT_TRUE(HasAny(c->collisionFlags(), CollisionFlags::Sides));
        }
    }
}

TEST_F(PhysicsCharacterController, StopsAtAWallAndSlidesAlongIt) {
    Floor();
    Box("wall", {0.0f, 1.5f, 3.0f}, {10.0f, 3.0f, 1.0f});  // face at z = 2.5
    CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
    Walk(c, Vector3::Zero(), 0.0f, 5);
    Walk(c, Vector3::Forward(), 4.0f, 50);
    // The request covers 4 m, but the face at 2.5 less the radius leaves the feet at 2.2.
    EXPECT_NEAR(Feet(c).z, 2.5f - 0.3f, 2e-3f);
    EXPECT_NEAR(Feet(c).x, 0.0f, 1e-4f);
    EXPECT_NEAR(Feet(c).y, 0.0f, 1e-4f);
    EXPECT_TRUE(HasAny(c->collisionFlags(), CollisionFlags::Sides));
    // Velocity has to report the movement achieved, not the 4 m/s that was asked for.
    EXPECT_NEAR(c->velocity().z, 0.0f, 0.05f);

    // Pushing diagonally into the wall keeps the sideways part.
    Walk(c, Vector3(1.0f, 0.0f, 1.0f).Normalized(), 4.0f, 25);
    // Each axis gets 4 * 0.707 m/s, so half a second of walking gives about 1.41 m along x while z
    // stays at 2.2.
    EXPECT_NEAR(Feet(c).x, 25 * 0.02f * 4.0f * std::sqrt(0.5f), 1e-2f);
    EXPECT_NEAR(Feet(c).z, 2.5f - 0.3f, 2e-3f);
}

TEST_F(PhysicsCharacterController, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case& s : std::vector<Case>{{20.0f, true}, {60.0f, false}}) {
        SCOPED_TRACE(s.degrees);
        Engine::Reset();
        Floor();
        // A long ramp rising along +z from z = 2.
        GameObject* ramp = Box("ramp", Vector3::Zero(), {6.0f, 0.5f, 20.0f});
        const float a = s.degrees * 3.14159265f / 180.0f;
        ramp->transform()->SetRotation(Quaternion::Euler(-s.degrees, 0.0f, 0.0f));
        // Places the lower end of the ramp's top face at y = 0, z = 2. From there the centre is
        // half the length, 10 m, up the slope and half the thickness, 0.25 m, below the surface,
        // which gives the sine and cosine terms.
        ramp->transform()->SetPosition(
            {0.0f, 10.0f * std::sin(a) - 0.25f * std::cos(a), 2.0f + 10.0f * std::cos(a) + 0.25f * std::sin(a)});
        CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
        Walk(c, Vector3::Zero(), 0.0f, 5);
        Walk(c, Vector3::Forward(), 2.0f, 100);
        if (s.climbs) {
            EXPECT_GT(Feet(c).y, 0.5f);
            // The surface height at z is the run past z = 2 times the slope's tangent. At 20
            // degrees, z = 4 would give about 0.73 m.
            EXPECT_NEAR(Feet(c).y, (Feet(c).z - 2.0f) * std::tan(a), 0.05f) << "on the ramp's surface";
        } else {
            EXPECT_LT(Feet(c).y, 0.35f);
            EXPECT_LT(Feet(c).z, 2.0f);
        }
    }
}

TEST_F(PhysicsCharacterController, IsBlockedByBodiesAndMoversButFollowsTheCollisionRules) {
    Floor();
    GameObject* crate = Box("crate", {0.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 1.0f});  // face at z = 2.5
    crate->AddComponent<Rigidbody>()->SetMass(500.0f);
    CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
    Walk(c, Vector3::Zero(), 0.0f, 5);
    // Sixty frames at 2 m/s ask for 2.4 m, so only the crate can hold the feet at 2.2.
    Walk(c, Vector3::Forward(), 2.0f, 60);
    EXPECT_NEAR(Feet(c).z, 2.5f - 0.3f, 5e-3f);

    crate->SetLayer(9);
    Physics::IgnoreLayerCollision(0, 9);
    // One more metre from 2.2 ends near 3.2, past the middle of where the crate stood.
    Walk(c, Vector3::Forward(), 2.0f, 25);
    EXPECT_GT(Feet(c).z, 3.0f) << "walks through what its layer ignores";

    // A second mover blocks like any solid.
    CharacterController* other = Walker({0.0f, 0.0f, 6.0f});
    Walk(other, Vector3::Zero(), 0.0f, 2);
    Walk(c, Vector3::Forward(), 2.0f, 75);
    // Two radii of 0.3 m separate the centres. The 75 frames ask for 3 m, which would otherwise
    // carry the mover past z = 6.
    EXPECT_NEAR(Feet(c).z, 6.0f - 0.6f, 5e-3f);
}

TEST_F(PhysicsCharacterController, ADisabledControllerStaysWhereItIs) {
    Floor();
    CharacterController* c = Walker({0.0f, 0.0f, 0.0f});
    c->SetEnabled(false);
    // While disabled, Move reports no contact and leaves the transform untouched, hence the exact
    // comparison below.
    EXPECT_EQ(c->Move({1.0f, 0.0f, 0.0f}), CollisionFlags::None);
    EXPECT_EQ(Feet(c), Vector3::Zero());
    c->SetEnabled(true);
    c->Move({1.0f, 0.0f, 0.0f});
    // No engine step has run since Move, so the transform must be updated within the call itself.
    EXPECT_NEAR(Feet(c).x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace qv
