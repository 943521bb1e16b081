/*
 * Compares the motion of a rigidbody under gravity, forces, drag, constraints, teleports and sleep
 * with results worked out by hand. A test builds balls and boxes through the fixture, sets up the
 * body, advances the world with Step and reads back the body and its transform. The expected
 * numbers rest on a fixed step of 0.02 s and on velocity being updated before position. Order
 * matters: continuous forces and Move calls show up after the next Step, while impulses change the
 * velocity at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace qv {
namespace {

using physics_test::PhysicsFixture;

class PhysicsRigidbody : public PhysicsFixture {};

TEST_F(PhysicsRigidbody, FallsWithGravityOneStepAtATime) {
    GameObject* ball = Ball("ball", {0.0f, 10.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    const int steps = 25;
    // With dt = 0.02 s the ball drops 9.81 * 0.0004 * 325 = 1.275 m to y = 8.725 and reaches
    // -4.905 m/s. Moving before accelerating would sum to 300 instead of 325 and miss the
    // tolerance.
    Step(steps);
    // Semi-implicit Euler at the fixed step: v_n = -g n dt, y_n = y0 - g dt^2 n (n + 1) / 2.
    const float dt = Time::fixedDeltaTime();
    EXPECT_NEAR(ball->transform()->position().y, 10.0f - 9.81f * dt * dt * steps * (steps + 1) / 2.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -9.81f * dt * steps, 1e-4f);
    EXPECT_NEAR(body->position().y, ball->transform()->position().y, 1e-6f);

    body->SetUseGravity(false);
    const float y = ball->transform()->position().y;
    body->SetVelocity(Vector3::Zero());
    Step(10);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, y);

    body->SetUseGravity(true);
    // Gravity is global, and a body that already exists feels the new direction on its next step:
    // 9.81 * 0.02 = 0.196 m/s along z.
    Physics::gravity = {0.0f, 0.0f, 9.81f};
    Step(1);
    EXPECT_NEAR(body->velocity().z, 9.81f * dt, 1e-5f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-6f);
}

TEST_F(PhysicsRigidbody, DroppedBallComesToRestOnTheFloorAndSleeps) {
    Floor();
    GameObject* ball = Ball("ball", {0.0f, 2.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    // The 1.5 m drop to a centre height of 0.5, the ball's radius, takes about 0.55 s; the rest of
    // the two seconds is for settling. Sleep needs a longer quiet spell, so it is checked four
    // seconds later.
    Step(100);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
    EXPECT_LT(body->velocity().Magnitude(), 0.05f);
    Step(200);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
    EXPECT_EQ(body->velocity(), Vector3::Zero());

    // Taking the floor away wakes it.
    GameObject::Find("floor")->SetActive(false);
    // The ball would hang at 0.5 if losing its support did not wake it. Ten steps of free fall
    // take it down 9.81 * 0.0004 * 55 = 0.216 m to about 0.28.
    Step(10);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(ball->transform()->position().y, 0.4f);
}

TEST_F(PhysicsRigidbody, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float now;        // velocity straight after the call
        float afterStep;  // and after one step
    };
    // Mass 2 kg, a 10-unit push along x, dt = 0.02 s.
    const std::vector<Case> cases = {
        {ForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f, 10.0f},
    };
    // Force and Acceleration wait for the step and are scaled by dt there, giving 0.1 and 0.2 m/s;
    // Impulse and VelocityChange act in the call, giving 5 and 10 m/s. The mass of 2 kg divides
    // Force and Impulse but not the other two.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Engine::Reset();
        auto* body = Ball("ball", {0.0f, 0.0f, 0.0f})->GetComponent<Rigidbody>();
        body->SetMass(2.0f);
        body->SetUseGravity(false);
        body->AddForce({10.0f, 0.0f, 0.0f}, c.mode);
        EXPECT_NEAR(body->velocity().x, c.now, 1e-5f);
        Step(1);
        EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-5f);
        Step(1);
        EXPECT_NEAR(body->velocity().x, c.afterStep, 1e-5f) << "a force lasts one step";
    }
}

TEST_F(PhysicsRigidbody, DragScalesVelocityEachStep) {
    auto* body = Ball("ball", {0.0f, 0.0f, 0.0f})->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(5.0f);
    body->SetVelocity({10.0f, 0.0f, 0.0f});
    Step(1);
    // The factor per step is 1 - drag * dt = 0.9, so 10 m/s becomes 9 after one step and 3.49
    // after ten.
    EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - 5.0f * 0.02f), 1e-4f);
    Step(9);
    EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(0.9f, 10.0f), 1e-3f);

    body->SetDrag(100.0f);  // drag * dt above 1 stops it dead
    Step(1);
    // Here 1 - 100 * 0.02 = -1 would throw the body backwards; the factor is held at zero instead.
    EXPECT_EQ(body->velocity().x, 0.0f);

    // Strong drags, where Bullet's own float damping factor would round to "stop".
    for (float drag : {13.0f, 15.0f, 20.0f, 40.0f}) {
        body->SetDrag(drag);
        body->SetVelocity({10.0f, 0.0f, 0.0f});
        Step(1);
        // The factor has to apply again to the reduced speed in the second step: drag 40 gives
        // 0.2, so 10 falls to 2 and then to 0.4.
        EXPECT_NEAR(body->velocity().x, 10.0f * (1.0f - drag * 0.02f), 0.02f) << "drag " << drag;
        Step(1);
        EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(1.0f - drag * 0.02f, 2.0f), 0.02f) << "drag " << drag;
    }
    body->SetAngularDrag(25.0f);
    body->SetAngularVelocity({0.0f, 4.0f, 0.0f});
    Step(1);
    EXPECT_NEAR(body->angularVelocity().y, 4.0f * 0.5f, 0.01f);
}

TEST_F(PhysicsRigidbody, ExplosionFallsOffWithDistanceToTheClosestPoint) {
    // Balls of radius 0.5 and 1 kg; the explosion at the origin has radius 6.
    struct Case {
        Vector3 at;
        // Metres by which the blast centre is lowered when working out the direction of the push.
        float upwards;
        // Reach of the blast; zero switches the falloff off, so a ball 7 m away still gets the
        // full 10.
        float radius;
        Vector3 expected;  // velocity after an impulse of 10
    };
    const float inv2 = 1.0f / std::sqrt(2.0f);
    const std::vector<Case> cases = {
        {{2.0f, 0.0f, 0.0f}, 0.0f, 6.0f, {10.0f * (1.0f - 1.5f / 6.0f), 0.0f, 0.0f}},
        {{0.0f, 0.0f, -4.0f}, 0.0f, 6.0f, {0.0f, 0.0f, -10.0f * (1.0f - 3.5f / 6.0f)}},
        {{7.0f, 0.0f, 0.0f}, 0.0f, 6.0f, {0.0f, 0.0f, 0.0f}},
        {{7.0f, 0.0f, 0.0f}, 0.0f, 0.0f, {10.0f, 0.0f, 0.0f}},
        // Lowering the centre by 3 m tilts the push upwards by 45 degrees; the falloff still uses the real centre.
        {{3.0f, 0.0f, 0.0f}, 3.0f, 6.0f, Vector3(inv2, inv2, 0.0f) * (10.0f * (1.0f - 2.5f / 6.0f))},
    };
    // Distance is measured to the ball's surface: a centre 2 m away is 1.5 m from the blast, which
    // leaves 10 * (1 - 1.5 / 6) = 7.5. At 7 m the surface is 6.5 m away, beyond the radius of 6,
    // and nothing happens. With 1 kg the impulse equals the velocity gained.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z << " up " << c.upwards << " r " << c.radius);
        Engine::Reset();
        auto* body = Ball("ball", c.at)->GetComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->AddExplosionForce(10.0f, Vector3::Zero(), c.radius, c.upwards, ForceMode::Impulse);
        EXPECT_TRUE(Vector3::Approximately(body->velocity(), c.expected, 1e-4f))
            << body->velocity().x << " " << body->velocity().y << " " << body->velocity().z;
    }
}

TEST_F(PhysicsRigidbody, KinematicMovePositionTravelsAndPushesWhatItMeets) {
    Floor();
    GameObject* pusher = Box("pusher", {-3.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    GameObject* ball = Ball("ball", {0.0f, 0.5f, 0.0f});
    Step(5);
    const float ballStart = ball->transform()->position().x;
    for (int i = 0; i < 100; ++i) {
        // The target is built on the current position, which changes in the step, so calls and
        // steps have to alternate.
        kinematic->MovePosition(kinematic->position() + Vector3(0.05f, 0.0f, 0.0f));
        Step(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, -3.0f + 100 * 0.05f, 1e-4f);
    EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-5f) << "kinematic bodies ignore gravity";
    // A kinematic body's velocity comes from its move: 0.05 m in 0.02 s is 2.5 m/s.
    EXPECT_NEAR(kinematic->velocity().x, 0.05f / 0.02f, 1e-3f);
    EXPECT_GT(ball->transform()->position().x, ballStart + 1.0f) << "the ball was pushed along";
    EXPECT_GT(ball->transform()->position().x, pusher->transform()->position().x + 0.9f);
}

TEST_F(PhysicsRigidbody, TransformWritesTeleportAndKeepVelocity) {
    GameObject* ball = Ball("ball", {0.0f, 0.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Step(1);
    // Written between steps, the new position replaces the simulated one, and the following step
    // adds 1 m/s * 0.02 s to it. The jump must not be turned into velocity.
    ball->transform()->SetPosition({5.0f, 2.0f, 0.0f});
    Step(1);
    EXPECT_NEAR(ball->transform()->position().x, 5.0f + 0.02f, 1e-5f);
    EXPECT_NEAR(ball->transform()->position().y, 2.0f, 1e-6f);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-6f);

    // A dynamic MovePosition is a teleport at the next step.
    body->MovePosition({-1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(body->position().x, 5.02f, 1e-5f) << "takes effect in the step";
    Step(1);
    // The step teleports first and integrates afterwards, hence -0.98 rather than -1.
    EXPECT_NEAR(ball->transform()->position().x, -1.0f + 0.02f, 1e-5f);
}

TEST_F(PhysicsRigidbody, AngularVelocityAndMoveRotationTurnLikeOurRotations) {
    auto* spinner = Ball("spinner", Vector3::Zero())->GetComponent<Rigidbody>();
    spinner->SetUseGravity(false);
    // Any angular drag would leave the turn short of 90 degrees after the 50 steps, which make up
    // one second.
    spinner->SetAngularDrag(0.0f);
    spinner->SetAngularVelocity({0.0f, 3.14159265f / 2.0f, 0.0f});  // a quarter turn a second about up
    Step(50);
    // Quaternion::AngleAxis(90, Up) turns Forward into Right; so must the body.
    const Vector3 facing = spinner->transform()->rotation() * Vector3::Forward();
    EXPECT_TRUE(Vector3::Approximately(facing, Vector3::Right(), 1e-4f)) << facing.x << " " << facing.z;

    GameObject* door = Box("door", {5.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.1f});
    auto* hinge = door->AddComponent<Rigidbody>();
    hinge->SetIsKinematic(true);
    const Quaternion open = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    hinge->MoveRotation(open);
    EXPECT_TRUE(Quaternion::Approximately(door->transform()->rotation(), Quaternion::Identity(), 1e-6f));
    Step(1);
    EXPECT_TRUE(Quaternion::Approximately(door->transform()->rotation(), open, 1e-5f));
    EXPECT_TRUE(Quaternion::Approximately(hinge->rotation(), open, 1e-5f));
    // 30 degrees are 0.5236 rad, covered in 0.02 s: about 26.2 rad/s.
    EXPECT_NEAR(hinge->angularVelocity().y, 30.0f * 3.14159265f / 180.0f / 0.02f, 1e-2f);
}

TEST_F(PhysicsRigidbody, ConstraintsFreezeAxes) {
    auto* floater = Ball("floater", {0.0f, 5.0f, 0.0f})->GetComponent<Rigidbody>();
    floater->SetConstraints(RigidbodyConstraints::FreezePositionY);
    // Gravity stays on for this body, so the frozen axis has to withstand it while x travels 1.2
    // m.
    floater->AddForce({3.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    auto* spinner = Ball("spinner", {10.0f, 5.0f, 0.0f})->GetComponent<Rigidbody>();
    spinner->SetUseGravity(false);
    spinner->SetConstraints(RigidbodyConstraints::FreezeRotation);
    spinner->AddTorque({0.0f, 50.0f, 0.0f}, ForceMode::Impulse);
    // Applied half a metre off the centre, this push would normally spin the ball. With rotation
    // frozen its linear part remains: 5 m/s for 0.4 s, about 2 m along z.
    spinner->AddForceAtPosition({0.0f, 0.0f, 5.0f}, {10.5f, 5.0f, 0.0f}, ForceMode::Impulse);
    Step(20);
    EXPECT_FLOAT_EQ(floater->transform()->position().y, 5.0f);
    EXPECT_NEAR(floater->transform()->position().x, 20 * 0.02f * 3.0f, 1e-4f);
    EXPECT_EQ(spinner->angularVelocity(), Vector3::Zero());
    EXPECT_TRUE(Quaternion::Approximately(spinner->transform()->rotation(), Quaternion::Identity(), 1e-6f));
    EXPECT_GT(spinner->transform()->position().z, 0.5f) << "it still moves";
}

TEST_F(PhysicsRigidbody, CollidersBelowABodyMoveWithIt) {
    Floor();
    GameObject* root = Box("root", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    GameObject* arm = Box("arm", {2.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, root->transform());
    // The body is added after both colliders exist, so it has to take over those on its own object
    // and on the child. Two equal boxes at x = 0 and x = 2 put the centre of mass at x = 1.
    auto* body = root->AddComponent<Rigidbody>();
    auto* armCollider = arm->GetComponent<BoxCollider>();
    EXPECT_EQ(armCollider->attachedRigidbody(), body);
    EXPECT_EQ(root->GetComponent<BoxCollider>()->attachedRigidbody(), body);
    EXPECT_TRUE(Vector3::Approximately(body->worldCenterOfMass(), {1.0f, 3.0f, 0.0f}, 1e-5f));

    Step(150);
    // The dumbbell landed flat on both boxes, the arm still 2 m from the root.
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(arm->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(Vector3::Distance(root->transform()->position(), arm->transform()->position()), 2.0f, 1e-4f);

    // Without the body the colliders are static again.
    Engine::Get().DestroyImmediate(body);
    EXPECT_EQ(armCollider->attachedRigidbody(), nullptr);
    const Vector3 armAt = arm->transform()->position();
    Step(20);
    EXPECT_EQ(arm->transform()->position(), armAt);
    RaycastHit hit;
    // Standing still could also mean that the collider has vanished, so a ray from above confirms
    // that it is still in the world.
    EXPECT_TRUE(Physics::Raycast(armAt + Vector3(0.0f, 5.0f, 0.0f), Vector3::Down(), hit, 10.0f));
    EXPECT_EQ(hit.collider, armCollider);
}

TEST_F(PhysicsRigidbody, SleepHoldsABodyUntilWokenOrTouched) {
    auto* body = Ball("ball", {0.0f, 5.0f, 0.0f})->GetComponent<Rigidbody>();
    Step(5);
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    const float y = body->transform()->position().y;
    Step(10);
    EXPECT_EQ(body->transform()->position().y, y);
    body->WakeUp();
    Step(1);
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(body->transform()->position().y, y);
}

TEST_F(PhysicsRigidbody, RefusesBadValuesAndKeepsTheOldOnes) {
    Log::ClearKept();
    auto* body = Ball("ball", {0.0f, 0.0f, 0.0f})->GetComponent<Rigidbody>();
    body->SetMass(0.0f);
    body->SetMass(std::nanf(""));
    body->SetDrag(-1.0f);
    body->AddForce({std::nanf(""), 0.0f, 0.0f}, ForceMode::Impulse);
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_EQ(body->drag(), 0.0f);
    EXPECT_EQ(body->velocity(), Vector3::Zero());
    // Four calls are refused, two masses, one drag and one force, and each has to leave a message
    // naming the object.
    EXPECT_GE(Log::CountContaining("'ball'"), 4u);
}

}  // namespace
}  // namespace qv
