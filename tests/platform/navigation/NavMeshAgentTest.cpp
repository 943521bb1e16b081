/*
 * Runs navigation agents in a simulated yard and checks how they move, stop, turn and survive
 * changes to the mesh. A typical test builds the yard, spawns an agent, gives it a destination and
 * steps frames, then reads the transform and the agent's own figures. Movement happens only while
 * frames are stepped, so a check placed before the first Frames call sees the request, not its
 * result. The mesh, crowd, log and time scale are reached through global calls, so spawning,
 * building and clearing act on state that the agents in a test share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"
#include "tests/platform/navigation/NavFixture.h"

namespace qv::test {
namespace {

// Adds agent helpers to the yard fixture. They are static, since the world they act on is global
// and not held by the fixture.
class NavMeshAgentWalk : public NavFixture {
protected:
    // The transform is placed before the component is added, so the agent looks for the mesh at
    // the given point and not at the object's initial position.
    static NavMeshAgent* Spawn(const std::string& name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    static Vector3 Position(const NavMeshAgent* agent) { return agent->transform()->position(); }
    static int OnMesh() { return NavMeshWorld::Get().crowd().agentsOnMesh(); }
    /// Steps frames until the agent has stopped within `reach` of `goal`, or `seconds` pass.
    static bool WalkUntilThere(const NavMeshAgent* agent, const Vector3& goal, float reach, float seconds) {
        // Frames are counted at 60 a second, so a limit of 8 seconds allows 480 steps.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            Frames(1);
            // Both conditions are needed: distance alone would accept an agent rushing past the
            // goal, and low speed alone would accept one that has not set off.
            if (Vector3::Distance(Position(agent), goal) <= reach && agent->velocity().Magnitude() < 0.05f) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(NavMeshAgentWalk, WalksRoundTheWallAndStopsWithinStoppingDistance) {
    BuildYard();
    NavMeshAgent* agent = Spawn("Fighter", {-5, 0, 0});
    agent->SetStoppingDistance(0.5f);
    ASSERT_TRUE(agent->isOnNavMesh());
    const Vector3 goal{5, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    // Planning waits for the next frame. Until then there is no length to report, and
    // remainingDistance is infinite rather than 0, which would read as having arrived.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));

    Frames(1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // The straight line is 10 m but runs through the wall. Going round its end at z = 4 takes
    // about 6 + 1 + 6 = 13 m, so more than 12.5 shows that the path makes the detour.
    EXPECT_GT(agent->remainingDistance(), 12.5f);

    // The turn allowed in one frame: 120 degrees a second would give 2 degrees, plus a little for
    // rounding.
    const float maxTurn = agent->angularSpeed() / 60.0f + 1e-3f;
    float lastRemaining = agent->remainingDistance();
    int frames = 0;
    bool stopped = false;
    for (; frames < 600 && !stopped; ++frames) {
        const Quaternion before = agent->transform()->rotation();
        Frames(1);
        const Vector3 p = Position(agent);
        ASSERT_FALSE(InWall(p, 0.15f)) << "frame " << frames << " at " << p.x << ", " << p.z;
        EXPECT_NEAR(p.y, 0.0f, 0.25f);
        EXPECT_LE(Quaternion::Angle(before, agent->transform()->rotation()), maxTurn);
        EXPECT_LE(agent->velocity().Magnitude(), agent->speed() + 1e-3f);
        // The distance left may rise by 5 cm at most between frames, so an agent that turns back
        // or takes a longer way fails.
        EXPECT_LE(agent->remainingDistance(), lastRemaining + 0.05f);
        lastRemaining = agent->remainingDistance();
        // The first frames are ignored because an agent that is still speeding up from rest could
        // be taken for one that has arrived.
        stopped = frames > 30 && agent->velocity().Magnitude() < 1e-3f;
    }
    ASSERT_TRUE(stopped) << "still walking after 10 s";
    // 14 m at 3.5 m/s takes 4 s, so 6 s leaves room for speeding up and braking.
    EXPECT_LT(frames, 6 * 60) << "a 14 m walk at 3.5 m/s";
    EXPECT_LE(Vector3::Distance(Position(agent), goal), 0.5f + 0.1f);
    EXPECT_GE(Vector3::Distance(Position(agent), goal), 0.4f) << "braked at the stopping distance, not at the goal";
    EXPECT_LE(agent->remainingDistance(), 0.5f + 0.1f);
    // Arriving does not discard the path.
    EXPECT_TRUE(agent->hasPath());
    EXPECT_TRUE(Near(agent->destination(), goal, 0.1f));
}

TEST_F(NavMeshAgentWalk, WithoutAMeshItIsOffTheMeshWarnsOnceAndJoinsWhenOneIsBuilt) {
    NavMeshAgent* agent = Spawn("Pedestrian", {-5, 0, 2});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 2}));
    EXPECT_FALSE(agent->SetDestination({6, 0, 2}));
    EXPECT_FALSE(agent->Warp({0, 0, 0}));
    // Three calls were refused above, yet only one warning is logged for this agent.
    EXPECT_EQ(Log::CountContaining("NavMeshAgent on 'Pedestrian'"), 1u);
    Frames(10);
    EXPECT_EQ(Position(agent), Vector3(-5, 0, 2));
    EXPECT_EQ(agent->velocity(), Vector3::Zero());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);

    // The agent was spawned before there was a mesh. Building one must enrol it without any
    // further call on the agent.
    BuildYard();
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({5, 0, 2}));
    EXPECT_TRUE(WalkUntilThere(agent, {5, 0, 2}, 0.3f, 8.0f));
    EXPECT_EQ(Log::CountContaining("NavMeshAgent on 'Pedestrian'"), 1u);
}

TEST_F(NavMeshAgentWalk, AnAgentPlacedOffTheMeshNeedsAWarp) {
    BuildYard();
    NavMeshAgent* agent = Spawn("Jumper", {3, 10, 3});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    EXPECT_EQ(Log::CountContaining("NavMeshAgent on 'Jumper'"), 1u);

    // A target far outside the yard is refused with its own message, while one 0.5 m above the
    // floor is accepted and brought down to it.
    EXPECT_FALSE(agent->Warp({100, 0, 0}));
    EXPECT_TRUE(Log::Contains("warp target"));
    ASSERT_TRUE(agent->Warp({3, 0.5f, 3}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(Near(Position(agent), {3, 0, 3}, 0.25f));
    ASSERT_TRUE(agent->SetDestination({6, 0, 3}));
    EXPECT_TRUE(WalkUntilThere(agent, {6, 0, 3}, 0.3f, 4.0f));
}

TEST_F(NavMeshAgentWalk, IsStoppedBrakesAndHoldsThePathUntilCleared) {
    BuildYard();
    NavMeshAgent* agent = Spawn("Pedestrian", {-10, 0, -10});
    const Vector3 goal{10, 0, -10};
    ASSERT_TRUE(agent->SetDestination(goal));
    // At 8 m/s^2 the top speed of 3.5 m/s is reached in about 0.44 s, so after one second the
    // agent is well above 3.
    Frames(60);
    EXPECT_GT(agent->velocity().Magnitude(), 3.0f);

    agent->SetIsStopped(true);
    Frames(45);  // 3.5 m/s at 8 m/s^2 brakes in under half a second
    const Vector3 held = Position(agent);
    EXPECT_EQ(agent->velocity().Magnitude(), 0.0f);
    EXPECT_EQ(agent->desiredVelocity().Magnitude(), 0.0f);
    Frames(60);
    EXPECT_EQ(Position(agent), held);
    EXPECT_TRUE(agent->hasPath());
    // The route is 20 m and only about 3.5 m has been used, so a large remainder shows that the
    // path was kept and not cut short by the stop.
    EXPECT_GT(agent->remainingDistance(), 10.0f);

    // No new destination is given: clearing the flag alone must resume the old path.
    agent->SetIsStopped(false);
    EXPECT_TRUE(WalkUntilThere(agent, goal, 0.3f, 8.0f));
}

TEST_F(NavMeshAgentWalk, DisableAndDestroyTakeAgentsOutOfTheCrowd) {
    BuildYard();
    NavMeshAgent* a = Spawn("A", {-10, 0, -10});
    NavMeshAgent* b = Spawn("B", {10, 0, -10});
    EXPECT_EQ(OnMesh(), 2);
    ASSERT_TRUE(a->SetDestination({10, 0, -10}));
    ASSERT_TRUE(b->SetDestination({-10, 0, -10}));
    Frames(30);

    // This destroys only the component, while the call at the end destroys the whole game object.
    // A frame is stepped after each before the crowd is counted.
    Destroy(b);
    Frames(1);
    EXPECT_EQ(OnMesh(), 1);
    EXPECT_EQ(a->gameObject()->GetComponent<NavMeshAgent>(), a);

    a->SetEnabled(false);
    // No frame is stepped after SetEnabled, so leaving and rejoining the crowd must take effect at
    // once.
    EXPECT_EQ(OnMesh(), 0);
    EXPECT_FALSE(a->isOnNavMesh());
    const Vector3 parked = Position(a);
    Frames(30);
    EXPECT_EQ(Position(a), parked);
    a->SetEnabled(true);
    EXPECT_EQ(OnMesh(), 1);
    EXPECT_TRUE(a->isOnNavMesh());

    Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(OnMesh(), 0);
}

TEST_F(NavMeshAgentWalk, UnreachableDestinationsGiveAPartialPathOrAreRefused) {
    AddYard();
    // The island starts at x = 19 and the yard ends at x = 15, so a 4 m gap separates two walkable
    // pieces. The shed below is not walkable and covers -10 to -6 on both axes.
    ASSERT_TRUE(NavMesh::AddBox({22, -0.5f, 0}, {3, 0.5f, 3}, Quaternion::Identity()));
    ASSERT_TRUE(NavMesh::AddBox({-8, 1.5f, -8}, {2, 1.5f, 2}, Quaternion::Identity(), NavMesh::kNotWalkableArea));
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = Spawn("Fighter", {8, 0, 0});

    EXPECT_FALSE(agent->SetDestination({-8, 0, -8})) << "inside the shed";
    EXPECT_FALSE(agent->hasPath());

    ASSERT_TRUE(agent->SetDestination({22, 0, 0})) << "the island is on the mesh";
    // The edge is under 7 m away, about 2 s of walking, so the agent has time to arrive and
    // settle.
    Seconds(4.0);
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(Near(Position(agent), {15.0f - 0.3f, 0, 0}, 0.4f)) << "waits at the edge nearest the island";
    EXPECT_LT(agent->velocity().Magnitude(), 0.05f);
}

TEST_F(NavMeshAgentWalk, UpdatePositionOffLeavesTheTransformAndOutsideMovesTeleport) {
    BuildYard();
    NavMeshAgent* agent = Spawn("Puppet", {-10, 0, -10});
    agent->SetUpdatePosition(false);
    const Vector3 start = Position(agent);
    const Vector3 goal{10, 0, -10};
    ASSERT_TRUE(agent->SetDestination(goal));
    Frames(60);
    EXPECT_EQ(Position(agent), start);
    // The simulated position moves on while the transform stays. One second from rest covers about
    // 2.7 m, which takes x from -10 to about -7.3.
    EXPECT_GT(agent->nextPosition().x, -8.0f);

    // Switching updates back on moves the transform to the simulated position on the next frame.
    agent->SetUpdatePosition(true);
    Frames(1);
    EXPECT_EQ(Position(agent), agent->nextPosition());

    // A cutscene puts the fighter elsewhere; it carries on to the same goal from there.
    agent->transform()->SetPosition({-10, 0, 10});
    // This frame has to notice that the transform was moved from outside and shift the agent
    // there, keeping its destination.
    Frames(1);
    EXPECT_TRUE(Near(agent->nextPosition(), {-10, 0, 10}, 0.2f));
    EXPECT_TRUE(Near(agent->destination(), goal, 0.1f));
    EXPECT_TRUE(WalkUntilThere(agent, goal, 0.3f, 12.0f));
}

TEST_F(NavMeshAgentWalk, TurnsTowardsItsWayAtAngularSpeedOnlyWhenAsked) {
    BuildYard();
    NavMeshAgent* turning = Spawn("Turning", {-10, 0, -10});
    NavMeshAgent* fixed = Spawn("Fixed", {-10, 0, 10});
    fixed->SetUpdateRotation(false);
    ASSERT_TRUE(turning->SetDestination({10, 0, -10}));
    ASSERT_TRUE(fixed->SetDestination({10, 0, 10}));

    Frames(15);
    const float quarter = Quaternion::Angle(Quaternion::Identity(), turning->transform()->rotation());
    EXPECT_GT(quarter, 10.0f);
    // The agent has to turn 90 degrees, from Forward to Right. In 15 frames at 120 degrees a
    // second it can manage 30 at most.
    EXPECT_LE(quarter, 120.0f * 15.0f / 60.0f + 0.01f);
    // This brings the total to 2 s, while the whole turn needs only 0.75 s.
    Frames(105);
    EXPECT_TRUE(Near(turning->transform()->forward(), Vector3::Right(), 0.05f));
    EXPECT_EQ(fixed->transform()->rotation(), Quaternion::Identity());
    // The agent that does not turn must still walk; rotation and movement are independent.
    EXPECT_GT(Position(fixed).x, -5.0f);
}

// The fighter re-aims at the hero every frame while the hero walks, across a
// tiled yard big enough that each path is planned over several frames.
TEST_F(NavMeshAgentWalk, ChasesAGoalThatMovesEveryFrame) {
    NavMeshBuildSettings settings;
    settings.tileSize = 32;
    AddYard(60.0f);
    ASSERT_TRUE(NavMesh::Build(settings));
    NavMeshAgent* fighter = Spawn("Fighter", {-50, 0, -50});
    fighter->SetStoppingDistance(1.0f);
    fighter->SetSpeed(5.0f);
    Vector3 hero{40, 0, 30};
    int pendingFrames = 0;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        // The hero walks for 20 s at 1.5 m/s, from x = 40 to x = 10, then stands still for the
        // other 20 s so that the fighter can close in.
        if (frame < 20 * 60) hero.x -= 1.5f / 60.0f;
        ASSERT_TRUE(fighter->SetDestination(hero)) << frame;
        // Counted right after the new destination is set. If each re-aim dropped the current path,
        // nearly all 2400 frames would count; the limit of 30 makes the agent keep its path while
        // a new one is planned.
        if (fighter->pathPending()) ++pendingFrames;
        Frames(1);
    }
    EXPECT_LT(pendingFrames, 30);
    EXPECT_TRUE(fighter->hasPath());
    EXPECT_LE(Vector3::Distance(Position(fighter), hero), 1.0f + 0.15f);
    EXPECT_GE(Vector3::Distance(Position(fighter), hero), 0.8f);
}

TEST_F(NavMeshAgentWalk, StandsStillAtTimeScaleZero) {
    BuildYard();
    NavMeshAgent* agent = Spawn("Pedestrian", {-10, 0, -10});
    ASSERT_TRUE(agent->SetDestination({10, 0, -10}));
    Frames(10);
    const Vector3 before = Position(agent);
    // The scale is global, so it is set back to 1 before the agent is expected to move again.
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(Position(agent), before);
    Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_GT(Position(agent).x, before.x);
}

TEST_F(NavMeshAgentWalk, KeepsWalkingWhenTheMeshIsRebuilt) {
    BuildYard();
    NavMeshAgent* agent = Spawn("Pedestrian", {-10, 0, -10});
    const Vector3 goal{10, 0, -10};
    ASSERT_TRUE(agent->SetDestination(goal));
    Frames(30);
    // No boxes are added again, so the new mesh comes from those registered by BuildYard. The
    // agent must move over to it and keep its goal without another SetDestination.
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(WalkUntilThere(agent, goal, 0.3f, 8.0f));

    NavMesh::Clear();
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_EQ(OnMesh(), 0);
    // Stepping on with no mesh checks that an agent left behind can still be updated.
    Frames(5);
}

// More agents than the crowd first makes room for, all crossing the yard at once.
TEST_F(NavMeshAgentWalk, TheCrowdGrowsForEveryAgent) {
    BuildYard();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 80; ++i) {
        const int row = i / 8;
        // Eight columns 1 m apart and ten rows 1.2 m apart: agent 79 is in column 7, row 9, and
        // starts at x = -6, z = -1.2.
        const Vector3 at{-13.0f + static_cast<float>(i % 8), 0, -12.0f + 1.2f * static_cast<float>(row)};
        agents.push_back(Spawn("Walker" + std::to_string(i), at));
        ASSERT_TRUE(agents.back()->SetDestination({12, 0, at.z})) << i;
    }
    EXPECT_EQ(OnMesh(), 80);
    EXPECT_GE(NavMeshWorld::Get().crowd().capacity(), 80);
    Frames(120);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        EXPECT_TRUE(agents[i]->isOnNavMesh()) << i;
        // Each agent is measured from its own starting column and must have gained more than 1 m
        // in 2 s, so one stuck in the crowd is caught.
        EXPECT_GT(Position(agents[i]).x, -13.0f + static_cast<float>(i % 8) + 1.0f) << i;
        EXPECT_FALSE(InWall(Position(agents[i]), 0.1f)) << i;
    }
}

TEST_F(NavMeshAgentWalk, TheSameStartGivesTheSameWalk) {
    const auto run = [] {
        // Each run starts from a reset engine, so nothing left by the first can affect the second.
        Engine::Reset();
        BuildYard();
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 6; ++i) {
            const float z = -6.0f + 2.4f * static_cast<float>(i);
            // Walkers alternate between the two sides and head for the point mirrored through the
            // origin. Their routes meet around the wall, which brings avoidance between agents
            // into the comparison.
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            agents.push_back(Spawn("Walker" + std::to_string(i), {side * 8.0f, 0, z}));
            agents.back()->SetDestination({-side * 8.0f, 0, -z});
        }
        Frames(240);
        std::vector<Vector3> out;
        out.reserve(agents.size());
        // Positions are returned instead of agents, so no agent pointer from one run is used after
        // the next reset.
        for (const NavMeshAgent* a : agents) out.push_back(Position(a));
        return out;
    };
    const std::vector<Vector3> first = run();
    const std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

TEST_F(NavMeshAgentWalk, RefusesSettingsThatAreNotNumbersOfZeroOrMore) {
    struct Case {
        const char* field;
        std::function<void(NavMeshAgent&, float)> set;
        std::function<float(const NavMeshAgent&)> get;
        float bad;
    };
    // Each row pairs a setter and getter with one value to refuse: negative, NaN or infinite.
    // Height is tried with 0, which it must refuse as well.
    const Case cases[] = {
        {"speed", [](NavMeshAgent& a, float v) { a.SetSpeed(v); }, [](const NavMeshAgent& a) { return a.speed(); },
         -1.0f},
        {"acceleration", [](NavMeshAgent& a, float v) { a.SetAcceleration(v); },
         [](const NavMeshAgent& a) { return a.acceleration(); }, std::nanf("")},
        {"angular speed", [](NavMeshAgent& a, float v) { a.SetAngularSpeed(v); },
         [](const NavMeshAgent& a) { return a.angularSpeed(); }, -5.0f},
        {"stopping distance", [](NavMeshAgent& a, float v) { a.SetStoppingDistance(v); },
         [](const NavMeshAgent& a) { return a.stoppingDistance(); }, -0.1f},
        {"radius", [](NavMeshAgent& a, float v) { a.SetRadius(v); }, [](const NavMeshAgent& a) { return a.radius(); },
         INFINITY},
        {"height", [](NavMeshAgent& a, float v) { a.SetHeight(v); }, [](const NavMeshAgent& a) { return a.height(); },
         0.0f},
    };
    BuildYard();
    NavMeshAgent* agent = Spawn("Pedestrian", {-10, 0, -10});
    for (const Case& c : cases) {
        // Clearing the log for each row keeps an earlier message from passing the check; "angular
        // speed", for one, also contains "speed".
        Log::ClearKept();
        const float before = c.get(*agent);
        c.set(*agent, c.bad);
        // This also catches a stored NaN, since NaN compares unequal to any number.
        EXPECT_EQ(c.get(*agent), before) << c.field;
        EXPECT_TRUE(Log::Contains(c.field)) << c.field;
    }
    EXPECT_FALSE(agent->SetDestination({std::nanf(""), 0, 0}));
    // After all the refusals the agent must still accept a valid goal and walk to it.
    ASSERT_TRUE(agent->SetDestination({10, 0, -10}));
    EXPECT_TRUE(WalkUntilThere(agent, {10, 0, -10}, 0.3f, 8.0f));
}

}  // namespace
}  // namespace qv::test
