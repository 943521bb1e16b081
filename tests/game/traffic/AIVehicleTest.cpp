/*
 * Puts one AI car into small hand-built scenes and checks the brake, throttle, reverse and route
 * decisions it makes. Each test builds the registry first, then the car and its target node, and
 * then lets time run; with Steps, one frame is one fixed step of 0.02 s and one decision. In the
 * tests of single decisions the car has no motor, so the distances set up at the start still hold
 * when the result is read. The two road tests add TestCarMotor, which turns the decisions into
 * movement and feeds the speed back to the car.
 */
#include <gtest/gtest.h>

#include "platform/math/Random.h"
#include "platform/physics/Colliders.h"
#include "tests/game/traffic/TrafficFixture.h"

namespace qv::test {
namespace {

class AIVehicleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixed step equals the frame length that Steps uses, so each frame runs exactly one
        // physics step. The seed makes the random waits repeat from run to run.
        Time::SetFixedDeltaTime(static_cast<float>(kStep));
        Random::InitState(7);
    }
    static void Steps(int n) { Frames(n, kStep); }

    // The position is the centre of the box, so its near face lies half the depth closer: a wall
    // at z = 5 with a depth of 0.5 begins at 4.75.
    static GameObject* Wall(Vector3 at, Vector3 size = {6.0f, 3.0f, 0.5f}) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(at);
        wall->AddComponent<BoxCollider>()->SetSize(size);
        return wall;
    }
};

TEST_F(AIVehicleTest, BrakesWithinFiveMetresOfThePlayerWhateverItsRaysSee) {
    struct Case {
        float playerAhead;
        bool brakes;
    };
    // The player has no collider, so no ray can hit it and only its distance can cause the
    // braking. At 4.9 it stands at z = 7.0, inside the five metres; at 5.1 it stands at z = 7.2,
    // just outside.
    for (const Case c : {Case{4.9f, true}, Case{5.1f, false}, Case{20.0f, false}}) {
        SCOPED_TRACE(c.playerAhead);
        Engine::Reset();
        GameObject* player = GameObject::Create("Player");
        // measured from the sensor at the bumper (z = 2.1)
        player->transform()->SetPosition({0.0f, 0.5f, 2.1f + c.playerAhead});
        MakeRegistry(player);
        AIVehicle* car = MakeCar("Car", {0.0f, 0.0f, 0.0f});
        car->nextNode = MakeNode("1", {0.0f, 0.5f, 60.0f});
        Steps(3);
        EXPECT_EQ(car->AIBrake, c.brakes);
        EXPECT_FLOAT_EQ(car->AIAccel, c.brakes ? 0.0f : car->forwardSpeed / 50.0f);
    }
}

TEST_F(AIVehicleTest, CopiesTheBrakeOfACarStoppedAtALightAheadGoingTheSameWay) {
    struct Case {
        const char* what;
        float aheadYaw;
        bool aheadStopped;
        bool copies;
    };
    for (const Case c :
         {Case{"same heading, stopped", 10.0f, true, true}, Case{"oncoming, stopped", 180.0f, true, false},
          Case{"same heading, moving", 0.0f, false, false}}) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        MakeRegistry();
        // The rear of this car is near z = 9, about 6.9 m from the other car's sensor at 2.1. A
        // yaw of 10 degrees still counts as the same heading.
        AIVehicle* ahead = MakeCar("Ahead", {0.0f, 0.0f, 11.0f}, c.aheadYaw);
        // Not stepping itself: its light state stays as set.
        ahead->vehicleStatus = VehicleStatus::Player;
        ahead->trafficStop = c.aheadStopped;
        ahead->AIBrake = c.aheadStopped;
        AIVehicle* behind = MakeCar("Behind", {0.0f, 0.0f, 0.0f});
        behind->nextNode = MakeNode("1", {0.0f, 0.5f, 60.0f});
        Steps(2);
        EXPECT_EQ(behind->AIBrake, c.copies);
        EXPECT_FALSE(behind->RearGear) << "7 m ahead is not close enough to back up";
    }
}

TEST_F(AIVehicleTest, BlockedAheadHonksWaitsBrakesThenReversesUntilClearForASecond) {
    MakeRegistry();
    AIVehicle* car = MakeCar("Car", {0.0f, 0.0f, 0.0f});
    car->nextNode = MakeNode("1", {0.0f, 0.5f, 60.0f});
    GameObject* wall = Wall({0.0f, 1.0f, 5.0f});  // 2.6 m from the sensor
    Steps(2);
    ASSERT_TRUE(car->RearGear);
    const float wait = car->waitingTime;
    // The wait may already have run down for two steps, 0.04 s, before it is read, which the slack
    // of 0.05 covers.
    EXPECT_GE(wait, 5.0f - 0.05f);
    EXPECT_LE(wait, 10.0f);
    EXPECT_FLOAT_EQ(car->AIAccel, 0.0f);

    // Standing and honking for the wait, then braking for 3 s, then backing up.
    const auto stepsUntil = [&](auto done) {
        int n = 0;
        while (!done() && n < 2000) {
            Steps(1);
            ++n;
        }
        return n;
    };
    // The comparison is exact, so the countdown has to end on zero and not run past it.
    const int waited = stepsUntil([&] { return car->waitingTime == 0.0f; });
    EXPECT_NEAR(waited * kStep, wait, kStep);
    EXPECT_FLOAT_EQ(car->stopTimer, 0.0f);
    int braked = 0;
    do {
        Steps(1);
        ++braked;
        // The step that brings the timer to 3 is left out, because the throttle may already be
        // that of the reversing phase. The brake must still be on in that step and is released one
        // step later.
        if (car->stopTimer != 3.0f) {
            EXPECT_FLOAT_EQ(car->AIAccel, 0.0f);
        }
        EXPECT_TRUE(car->AIBrake);
    } while (car->stopTimer != 3.0f && braked < 1000);
    EXPECT_NEAR(braked * kStep, 3.0, 1.5 * kStep);
    Steps(1);
    EXPECT_FLOAT_EQ(car->AIAccel, car->forwardSpeed / -100.0f) << "reversing";
    EXPECT_FALSE(car->AIBrake);

    // The way clears: one second without a hit ends the manoeuvre.
    Engine::Get().DestroyImmediate(wall);
    const int clear = stepsUntil([&] { return !car->RearGear; });
    EXPECT_NEAR(clear * kStep, 1.0, 1.5 * kStep);
    EXPECT_FLOAT_EQ(car->stopTimer, 0.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(car->AIAccel, car->forwardSpeed / 50.0f);
}

TEST_F(AIVehicleTest, ACarThinkingEveryThirdFrameStillWaitsInGameSeconds) {
    Time::SetFixedDeltaTime(0.02f);
    MakeRegistry();
    AIVehicle* car = MakeCar("Car", {0.0f, 0.0f, 0.0f});
    car->interval = 3;
    car->nextNode = MakeNode("1", {0.0f, 0.5f, 60.0f});
    Wall({0.0f, 1.0f, 5.0f});
    Frames(6);
    ASSERT_TRUE(car->RearGear);
    const float wait = car->waitingTime;
    // Two seconds must take two seconds off the wait. Taking off one 0.02 s step per decision,
    // with a decision on every third step, would remove only about 0.67 s.
    Seconds(2.0);
    EXPECT_NEAR(wait - car->waitingTime, 2.0f, 0.1f);
}

TEST_F(AIVehicleTest, SomethingCloseAtTheSideStartsTheShorterWait) {
    MakeRegistry();
    AIVehicle* car = MakeCar("Car", {0.0f, 0.0f, 0.0f});
    car->nextNode = MakeNode("1", {0.0f, 0.5f, 60.0f});
    // A post just ahead of the left ray's start, off the front ray's line.
    Wall({-1.05f, 1.0f, 2.5f}, {0.3f, 3.0f, 0.3f});
    Steps(2);
    ASSERT_TRUE(car->RearGear);
    // Here the range is 2 to 5 s, against 5 to 10 s for an obstacle straight ahead.
    EXPECT_GE(car->waitingTime, 2.0f - 0.05f);
    EXPECT_LE(car->waitingTime, 5.0f);
}

TEST_F(AIVehicleTest, StopsAtARedLightOnTheWayIntoAJunctionAndGoesOnGreen) {
    // A straight road north into a junction 60 m ahead; the car waits at the node
    // 5 m before it, seen from 10 m off.
    GameObject* player = GameObject::Create("Player");
    // Far off to the side, so that the five-metre rule for the player cannot be what stops the
    // car.
    player->transform()->SetPosition({200.0f, 0.0f, 0.0f});
    MakeRegistry(player);
    Engine::Get().BeginBatch();  // wired first, woken together, as a scene is
    GameObject* start = MakeJunction("Start", {0.0f, 0.5f, -10.0f});
    GameObject* a = MakeNode("1", {0.0f, 0.5f, 0.0f});
    GameObject* b = MakeNode("2", {0.0f, 0.5f, 25.0f});
    GameObject* c = MakeNode("3", {0.0f, 0.5f, 55.0f});
    GameObject* end = MakeJunction("End", {0.0f, 0.5f, 60.0f});
    GameObject* beyond = MakeNode("1", {0.0f, 0.5f, 65.0f});
    GameObject* far = MakeNode("2", {0.0f, 0.5f, 120.0f});
    Link(start, a);
    Link(a, b);
    Link(b, c);
    Link(c, end);
    Link(end, beyond);
    Link(beyond, far);
    Link(far, MakeJunction("Far", {0.0f, 0.5f, 130.0f}));
    auto* junction = end->GetComponent<WaysControl>();
    // The car arrives by way 1, which it may not take back, so way 2 is the only one left to
    // choose.
    junction->ways = 2;
    junction->way1 = c;
    junction->way2 = beyond;
    Engine::Get().EndBatch();
    c->GetComponent<Node>()->trafficMode = TrafficMode::Stop;

    AIVehicle* car = MakeCar("Car", {0.0f, 0.0f, -2.0f}, 0.0f, true);
    car->currentNode = a;
    car->nextNode = b;
    car->wayMove = WayMove::Right;
    car->myStatue = "PreviousPoint";
    auto* motor = car->gameObject()->GetComponent<TestCarMotor>();
    // In 12 s the motor can cover up to 96 m at its top speed of 8 m/s, enough to reach the light
    // and come to rest.
    Steps(600);
    const float stoppedAt = car->transform()->position().z;
    EXPECT_TRUE(car->trafficStop);
    EXPECT_LT(std::fabs(motor->speed), 0.05f);
    EXPECT_GT(stoppedAt, 40.0f);
    // The sensor sits 2.1 m ahead of the car's origin, so this bound means that the front has not
    // passed the node at 55.
    EXPECT_LT(stoppedAt, 55.0f - 2.1f);

    c->GetComponent<Node>()->trafficMode = TrafficMode::Go;
    Steps(600);
    EXPECT_FALSE(car->trafficStop);
    EXPECT_GT(car->transform()->position().z, 70.0f) << "through the junction, on the only way on";
    EXPECT_LT(std::fabs(car->transform()->position().x), 8.0f);
}

TEST_F(AIVehicleTest, ABrokenLinkStopsTheCarAndPlayGoesOn) {
    MakeRegistry();
    Engine::Get().BeginBatch();
    GameObject* a = MakeNode("1", {0.0f, 0.5f, 3.0f});
    // no next node: the end of a road that was never joined to its junction
    a->GetComponent<Node>()->previousNode = MakeNode("0", {0.0f, 0.5f, -20.0f});
    Engine::Get().EndBatch();
    AIVehicle* car = MakeCar("Car", {0.0f, 0.0f, 0.0f}, 0.0f, true);
    // Node "1" is both current and next, 3 m ahead. On reaching it the car asks for the following
    // node and finds none.
    car->currentNode = a;
    car->nextNode = a;
    car->wayMove = WayMove::Right;
    Steps(200);
    EXPECT_FALSE(car->nextNode);
    EXPECT_TRUE(car->AIBrake);
    EXPECT_FLOAT_EQ(car->AIAccel, 0.0f);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
    // The message is built from the node's parentPath and its object name, which is how a broken
    // road can be found.
    EXPECT_TRUE(Log::Contains("NextNode is missing on : Test_Path Node 1"));
}

}  // namespace
}  // namespace qv::test
