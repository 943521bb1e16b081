/*
 * Checks when trigger and collision hooks are called, how often, and on which objects. Zone and
 * Crate build the usual pair and keep pointers to the EventLog on each side; a test moves things,
 * calls Step and reads the logs. Events are handed out during a step, so a change made between
 * steps shows in a log after the next Step. Where a step number is expected, it is worked out from
 * the motion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "tests/platform/physics/PhysicsTestSupport.h"

namespace qv {
namespace {

using physics_test::EventLog;
using physics_test::PhysicsFixture;

class PhysicsTriggers : public PhysicsFixture {
protected:
    // A 2 m trigger cube at the origin (x, y, z in [-1, 1]).
    GameObject* Zone() {
        GameObject* zone = Box("zone", Vector3::Zero(), {2.0f, 2.0f, 2.0f});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        zoneLog = zone->AddComponent<EventLog>();
        return zone;
    }
    // A kinematic 1 m crate at `at`.
    Rigidbody* Crate(const Vector3& at) {
        GameObject* crate = Box("crate", at, {1.0f, 1.0f, 1.0f});
        crateLog = crate->AddComponent<EventLog>();
        auto* body = crate->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        return body;
    }

    // Null until Zone or Crate has run, then pointing into the object made by the latest call; the
    // pointers are no longer valid once that object is destroyed.
    EventLog* zoneLog = nullptr;
    EventLog* crateLog = nullptr;
};

// Acts as game code that fails inside a hook; the step is expected to count the error and go on.
class Thrower : public Component {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

// Changes the world while events are being handed out, which takes the other object away before
// its own hook is reached.
class SwitchOffOther : public Component {
public:
    void OnTriggerEnter(Collider& other) override { other.gameObject()->SetActive(false); }
};

TEST_F(PhysicsTriggers, EnterStayAndExitComeOncePerPairAtTheStepTheyHappen) {
    Zone();
    Rigidbody* crate = Crate({-3.05f, 0.0f, 0.0f});
    // Step k leaves the crate at x = -3.05 + 0.1 k; it overlaps the zone for x in [-1.5, 1.5].
    for (int k = 1; k <= 50; ++k) {
        // At k = 15 the crate is at -1.55, still outside, and at k = 16 at -1.45, inside; it is
        // last inside at k = 45 (1.45) and out at k = 46 (1.55). The odd 0.05 keeps the positions
        // clear of the limits at 1.5, where rounding would decide.
        crate->MovePosition({-3.05f + 0.1f * k, 0.0f, 0.0f});
        Step(1);
    }
    for (EventLog* log : {zoneLog, crateLog}) {
        EXPECT_EQ(log->Count("enter"), 1);
        EXPECT_EQ(log->FirstStep("enter"), 16u);
        // The entering step gives no stay, so stays run from step 17 to 45, which is 29.
        EXPECT_EQ(log->Count("stay"), 45 - 16);
        EXPECT_EQ(log->FirstStep("stay"), 17u);
        EXPECT_EQ(log->Count("exit"), 1);
        EXPECT_EQ(log->FirstStep("exit"), 46u);
    }
    EXPECT_EQ(zoneLog->entries.front().other, "crate");
    EXPECT_EQ(crateLog->entries.front().other, "zone");
}

TEST_F(PhysicsTriggers, AFallingBodyEntersOnTheStepItsTransformFirstOverlaps) {
    Zone();
    GameObject* ball = Ball("ball", {0.0f, 3.0f, 0.0f});
    // After 27 steps the ball is at 1.517 and after 28 at 1.407, with 1.5 as the limit. By step 40
    // it is near -0.22, still inside, so there is one enter and the trigger has not held it up.
    Step(40);
    // y_n = 3 - g dt^2 n (n + 1) / 2 first comes within 0.5 of the zone's top (y = 1) at n = 28.
    EXPECT_EQ(zoneLog->FirstStep("enter"), 28u);
    EXPECT_EQ(zoneLog->entries.front().other, "ball");
    EXPECT_EQ(zoneLog->Count("enter"), 1);
    EXPECT_LT(ball->transform()->position().y, 1.5f);
}

TEST_F(PhysicsTriggers, EachColliderOfABodyIsItsOwnPairAndTheBodyHearsOfBoth) {
    Zone();
    GameObject* cart = GameObject::Create("cart");
    cart->transform()->SetPosition({-5.0f, 0.0f, 0.0f});
    auto* cartLog = cart->AddComponent<EventLog>();
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    // The cart has no collider of its own; front and back are its children and belong to its body.
    // Moving the cart to the origin puts them at x = 0.5 and -0.5, both inside the zone in the
    // same step.
    GameObject* front = Box("front", {-4.5f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, cart->transform());
    auto* frontLog = front->AddComponent<EventLog>();
    Box("back", {-5.5f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, cart->transform());
    Step(1);
    body->MovePosition(Vector3::Zero());
    Step(1);
    EXPECT_EQ(zoneLog->Count("enter"), 2);
    EXPECT_EQ(frontLog->Count("enter"), 1);
    EXPECT_EQ(frontLog->entries.front().other, "zone");
    EXPECT_EQ(cartLog->Count("enter"), 2) << "the body's object hears of each of its colliders";
    Step(1);
    EXPECT_EQ(zoneLog->Count("stay"), 2);
    EXPECT_EQ(cartLog->Count("stay"), 2);
}

TEST_F(PhysicsTriggers, ATriggerRidingOnABodyFindsStaticColliders) {
    GameObject* wall = Box("wall", {3.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});  // x in [2.5, 3.5]
    auto* wallLog = wall->AddComponent<EventLog>();
    GameObject* drone = GameObject::Create("drone");
    // The sensor's front face starts at 1.51 and gains 0.02 a step: 2.49 after 49 steps, 2.51
    // after 50. Without the extra 0.01 it would meet the wall's face at 2.5 exactly and rounding
    // would choose the step.
    drone->transform()->SetPosition({0.01f, 0.0f, 0.0f});
    auto* body = drone->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* droneLog = drone->AddComponent<EventLog>();
    GameObject* sensor = Box("sensor", {1.01f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, drone->transform());
    sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    Step(60);  // the sensor's front face passes x = 2.5 during step 50
    EXPECT_EQ(wallLog->Count("enter"), 1);
    EXPECT_EQ(wallLog->FirstStep("enter"), 50u);
    EXPECT_EQ(droneLog->Count("enter"), 1) << "the body's object hears of its trigger";
    EXPECT_EQ(droneLog->entries.front().other, "wall");
    EXPECT_GT(drone->transform()->position().x, 1.1f) << "a trigger does not stop its body";
}

TEST_F(PhysicsTriggers, EnablingAnOverlappingTriggerEntersAndDisablingLeavesSilently) {
    GameObject* zone = Zone();
    auto* trigger = zone->GetComponent<BoxCollider>();
    trigger->SetEnabled(false);
    Crate({0.5f, 0.0f, 0.0f});
    Step(3);
    EXPECT_TRUE(zoneLog->entries.empty());

    trigger->SetEnabled(true);
    EXPECT_TRUE(zoneLog->entries.empty()) << "nothing before the step";
    Step(1);
    EXPECT_EQ(zoneLog->Count("enter"), 1);
    EXPECT_EQ(zoneLog->FirstStep("enter"), Time::fixedStepCount());
    trigger->SetEnabled(true);  // already enabled: no change
    Step(1);
    EXPECT_EQ(zoneLog->Count("enter"), 1);
    EXPECT_EQ(zoneLog->Count("stay"), 1);

    // Switching a collider off forgets its pairs without an exit on either side, so enters and
    // exits need not balance.
    trigger->SetEnabled(false);
    Step(2);
    EXPECT_EQ(zoneLog->Count("exit"), 0);
    EXPECT_EQ(crateLog->Count("exit"), 0);
    trigger->SetEnabled(true);
    Step(1);
    EXPECT_EQ(zoneLog->Count("enter"), 2) << "back in the world while overlapping: a fresh enter";

    GameObject::Find("crate")->SetActive(false);
    Step(2);
    EXPECT_EQ(zoneLog->Count("exit"), 0);
    // The zone's log goes away with the zone, so from here on just the crate's log may be read.
    Engine::Get().DestroyImmediate(zone);
    Step(1);
    EXPECT_EQ(crateLog->Count("exit"), 0);
}

TEST_F(PhysicsTriggers, StaticCollidersTriggerOnlyOnceCodeMovesThem) {
    Zone();
    GameObject* pillar = Box("pillar", {0.5f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    Step(3);
    EXPECT_TRUE(zoneLog->entries.empty()) << "two static colliders never trigger";
    pillar->transform()->SetPosition({0.4f, 0.0f, 0.0f});
    Step(1);
    EXPECT_EQ(zoneLog->Count("enter"), 1) << "a collider moved by code is a kinematic mover";

    GameObject* walker = GameObject::Create("walker");
    walker->transform()->SetPosition({-3.0f, -1.0f, 0.0f});
    auto* controller = walker->AddComponent<CharacterController>();
    controller->SetRadius(0.3f);
    controller->SetHeight(1.8f);
    // A centre at half the height puts the capsule's foot at the transform, so it spans y = -1 to
    // 0.8 and walks into the zone's side; 20 moves of 0.1 bring x from -3 to -1.
    controller->SetCenter({0.0f, 0.9f, 0.0f});
    for (int i = 0; i < 20; ++i) {
        controller->Move({0.1f, 0.0f, 0.0f});
        Step(1);
    }
    EXPECT_EQ(zoneLog->Count("enter"), 2);
    EXPECT_EQ(zoneLog->entries.back().other, "walker");
    EXPECT_TRUE(Vector3::Approximately(walker->transform()->position(), {-1.0f, -1.0f, 0.0f}, 1e-4f))
        << "triggers do not block the mover";
}

TEST_F(PhysicsTriggers, LayerMatrixAndIgnoreCollisionSilenceAPair) {
    GameObject* zone = Zone();
    zone->SetLayer(3);
    Rigidbody* crate = Crate({0.0f, 0.0f, 0.0f});
    crate->gameObject()->SetLayer(5);
    Physics::IgnoreLayerCollision(3, 5);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(5, 3));
    Step(2);
    EXPECT_TRUE(zoneLog->entries.empty());

    Physics::IgnoreLayerCollision(3, 5, false);
    Step(1);
    EXPECT_EQ(zoneLog->Count("enter"), 1);

    auto* a = zone->GetComponent<Collider>();
    auto* b = crate->GetComponent<Collider>();
    // Unlike disabling a collider, ignoring a pair that overlaps does send an exit.
    Physics::IgnoreCollision(a, b);
    EXPECT_TRUE(Physics::GetIgnoreCollision(b, a));
    Step(2);
    EXPECT_EQ(zoneLog->Count("stay"), 0);
    EXPECT_EQ(zoneLog->Count("exit"), 1) << "an ignored pair no longer overlaps";
    Physics::IgnoreCollision(a, b, false);
    Step(1);
    EXPECT_EQ(zoneLog->Count("enter"), 2);

    crate->gameObject()->SetLayer(3);
    // Crate and zone now share layer 3, so a layer has to be able to ignore itself.
    Physics::IgnoreLayerCollision(3, 3);
    Step(1);
    EXPECT_EQ(zoneLog->Count("exit"), 2) << "a layer change counts from the next step";
}

TEST_F(PhysicsTriggers, HooksThatThrowOrSwitchThingsOffDoNotBreakTheStep) {
    GameObject* zone = Zone();
    zone->AddComponent<Thrower>();
    zone->AddComponent<SwitchOffOther>();
    Crate({0.0f, 0.0f, 0.0f});
    const int errorsBefore = Engine::Get().errorCount();
    // The exception adds one to the error count and does not keep SwitchOffOther from running,
    // which takes the crate out before its log hears anything. No stay or exit may follow in the
    // next two steps.
    Step(1);
    EXPECT_EQ(Engine::Get().errorCount(), errorsBefore + 1);
    EXPECT_EQ(zoneLog->Count("enter"), 1);
    EXPECT_EQ(crateLog->Count("enter"), 0) << "switched off before its side was told";
    Step(2);
    EXPECT_EQ(zoneLog->entries.size(), 1u);
}

TEST_F(PhysicsTriggers, ABallLandingCollidesOnceOnBothSides) {
    GameObject* floor = Floor();
    auto* floorLog = floor->AddComponent<EventLog>();
    GameObject* ball = Ball("ball", {0.0f, 2.0f, 0.0f});
    auto* ballLog = ball->AddComponent<EventLog>();
    // Three seconds include the fall and a long rest on the floor; resting contact must not count
    // as new collisions.
    Step(150);
    EXPECT_EQ(ballLog->Count("collision"), 1);
    EXPECT_EQ(floorLog->Count("collision"), 1);
    EXPECT_EQ(ballLog->FirstStep("collision"), floorLog->FirstStep("collision"));

    const Collision& hitBall = ballLog->last;
    EXPECT_EQ(hitBall.gameObject, floor);
    EXPECT_EQ(hitBall.rigidbody, nullptr);
    // Landing from 1.5 m: about sqrt(2 g h) = 5.4 m/s, seen from the ball as the floor coming up.
    EXPECT_NEAR(hitBall.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.3f);
    ASSERT_GT(hitBall.contactCount(), 0);
    EXPECT_TRUE(Vector3::Approximately(hitBall.contacts[0].normal, Vector3::Up(), 1e-3f));
    EXPECT_EQ(hitBall.contacts[0].thisCollider, ball->GetComponent<Collider>());
    EXPECT_NEAR(hitBall.contacts[0].point.y, 0.0f, 0.05f);

    const Collision& hitFloor = floorLog->last;
    EXPECT_EQ(hitFloor.rigidbody, ball->GetComponent<Rigidbody>());
    // Both sides describe the same impact from their own view, so velocity and normal are reversed
    // for the floor.
    EXPECT_NEAR(hitFloor.relativeVelocity.y, -hitBall.relativeVelocity.y, 1e-5f);
    EXPECT_TRUE(Vector3::Approximately(hitFloor.contacts[0].normal, Vector3::Down(), 1e-3f));
}

}  // namespace
}  // namespace qv
