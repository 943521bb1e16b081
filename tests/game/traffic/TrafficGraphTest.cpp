/*
 * Checks the road graph apart from driving: which way a car takes at a junction, its lane offset,
 * the light cycle, the lamps and the data that nodes and paths derive from their links. The car
 * tests set currentNode and lastNode by hand and call the choosing methods directly, so no frames
 * have to run. The light and path tests wire the objects first and then let frames pass, because
 * their results come from the components' own start and update. MakeCrossing supplies the four-way
 * junction that several tests share.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/traffic/TrafficLight.h"
#include "game/traffic/VehiclePath.h"
#include "platform/math/Random.h"
#include "tests/game/traffic/TrafficFixture.h"

namespace qv::test {
namespace {

class TrafficGraphTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the random choices of way and lane repeat from run to run.
        Random::InitState(11);
    }
};

/// A crossing with four ways; way k is a node named `names[k]`.
struct Crossing {
    GameObject* junction;
    WaysControl* ways;
    // Index k holds way k + 1, while the car's randomWays counts from 1.
    std::array<GameObject*, 4> way;
};

Crossing MakeCrossing(std::array<const char*, 4> names) {
    Crossing c{};
    c.junction = MakeJunction("Junction", {0.0f, 0.5f, 0.0f});
    c.ways = c.junction->GetComponent<WaysControl>();
    const std::array<Vector3, 4> at = {{{0, 0.5f, 5}, {5, 0.5f, 0}, {0, 0.5f, -5}, {-5, 0.5f, 0}}};
    // Pointers to the four separate members let one loop fill them in the same order as the array.
    std::array<Ref<GameObject>*, 4> slots = {&c.ways->way1, &c.ways->way2, &c.ways->way3, &c.ways->way4};
    for (std::size_t k = 0; k < 4; ++k) {
        c.way[k] = MakeNode(names[k], at[k]);
        *slots[k] = c.way[k];
    }
    c.ways->ways = 4;
    return c;
}

TEST_F(TrafficGraphTest, AJunctionNeverSendsACarBackTheWayItCame) {
    MakeRegistry();
    Crossing c = MakeCrossing({"1", "2", "1", "3"});
    AIVehicle* car = MakeCar("Car", {0.0f, 0.0f, 0.0f});
    std::set<GameObject*> taken;
    for (int i = 0; i < 200; ++i) {
        car->currentNode = c.junction;
        // The way of arrival rotates, so each of the four ways is forbidden in a quarter of the
        // draws and open in the rest. All four can therefore turn up in the set.
        car->lastNode = c.way[static_cast<std::size_t>(i % 4)];
        GameObject* chosen = car->RandomWay(c.junction, 4).Get();
        ASSERT_NE(chosen, car->lastNode.Get());
        // The recorded number must match the node returned: a randomWays of 3 stands for way[2].
        ASSERT_EQ(chosen, c.way[static_cast<std::size_t>(car->randomWays - 1)]);
        taken.insert(chosen);
    }
    EXPECT_EQ(taken.size(), 4u) << "every other way gets taken";

    // Only the way back is wired: the car stays put instead of drawing forever.
    c.ways->way2 = c.ways->way3 = c.ways->way4 = Ref<GameObject>();
    car->lastNode = c.way[0];
    // Way 1 is the way back and the others are empty, so no draw could succeed. Returning the
    // junction itself is how the car reports that it has nowhere to go.
    EXPECT_EQ(car->RandomWay(c.junction, 4).Get(), c.junction);
}

TEST_F(TrafficGraphTest, ASingleWayJunctionContinuesOnTheNodePassedIn) {
    MakeRegistry();
    Crossing c = MakeCrossing({"1", "2", "3", "4"});
    AIVehicle* car = MakeCar("Car", {0.0f, 0.0f, 0.0f});
    car->currentNode = c.junction;
    car->lastNode = c.way[0];
    car->wayMove = WayMove::Left;
    GameObject* passed = MakeNode("7", {0.0f, 0.5f, 30.0f});
    // With a count of 1 nothing is drawn: the node passed in comes straight back, although it is
    // none of the crossing's ways.
    EXPECT_EQ(car->RandomWay(passed, 1).Get(), passed);
    EXPECT_EQ(car->randomWays, 1);
    EXPECT_EQ(car->wayMove, WayMove::Left) << "direction unchanged";
}

TEST_F(TrafficGraphTest, AWayNodesNameSetsTheDirectionAndItsModeTheLaneRule) {
    struct Case {
        const char* name;
        int mode;
        WayMove move;
        bool oneWay;
    };
    // Names "0" and "1" mean Right, and higher numbers such as "2" and "7" mean Left. Mode 0 makes
    // the road one-way and mode 1 two-way, independently of the name.
    for (const Case w : {Case{"1", 1, WayMove::Right, false}, Case{"2", 0, WayMove::Left, true},
                         Case{"7", 1, WayMove::Left, false}, Case{"0", 0, WayMove::Right, true}}) {
        SCOPED_TRACE(w.name);
        Engine::Reset();
        MakeRegistry();
        // Only way 1 carries the name and mode of the case, so the checks mean something only once
        // that way has been drawn.
        Crossing c = MakeCrossing({w.name, "1", "1", "1"});
        c.ways->way1Mode = w.mode;
        AIVehicle* car = MakeCar("Car", {0.0f, 0.0f, 0.0f});
        // Arriving by ways 2..4 in turn until way 1 is drawn.
        for (int tries = 0; tries < 100 && car->randomWays != 1; ++tries) {
            car->currentNode = c.junction;
            // Way 1 is never the way of arrival, so it stays open in every try.
            car->lastNode = c.way[1 + static_cast<std::size_t>(tries % 3)];
            car->RandomWay(c.junction, 4);
        }
        ASSERT_EQ(car->randomWays, 1);
        EXPECT_EQ(car->wayMove, w.move);
        EXPECT_EQ(car->oneWay, w.oneWay);
    }
}

TEST_F(TrafficGraphTest, LaneOffsetIsDrawnOncePerWidthWithinItsBounds) {
    struct Case {
        bool oneWay;
        float width;
        float lo;
        float hi;
        bool redrawsEveryTime;
    };
    // On a one-way road the offset may fall on either side, from -4 to 4 for a width of 4. On a
    // two-way road it stays on one side, between 3 and the width, with the upper bound held within
    // 3 to 20: a width of 25 gives 3 to 20, and a width of 2 leaves only 3.
    for (const Case c : {Case{true, 4.0f, -4.0f, 4.0f, false}, Case{false, 6.0f, 3.0f, 6.0f, false},
                         Case{false, 25.0f, 3.0f, 20.0f, true}, Case{false, 2.0f, 3.0f, 3.0f, true}}) {
        SCOPED_TRACE(c.width);
        Engine::Reset();
        MakeRegistry();
        AIVehicle* car = MakeCar("Car", {0.0f, 0.0f, 0.0f});
        car->oneWay = c.oneWay;
        Node* node = MakeNode("1", {})->GetComponent<Node>();
        node->widthDistance = c.width;
        std::set<float> drawn;
        for (int i = 0; i < 20; ++i) {
            car->widthDistanceRefrash(node);
            EXPECT_GE(car->widthDistance, c.lo);
            EXPECT_LE(car->widthDistance, c.hi);
            drawn.insert(car->widthDistance);
        }
        // For a width of 2 both bounds are 3, so a new draw cannot be told from an old one and
        // neither branch checks the number of values.
        if (c.redrawsEveryTime && c.lo < c.hi) {
            EXPECT_GT(drawn.size(), 1u);
        } else if (!c.redrawsEveryTime) {
            EXPECT_EQ(drawn.size(), 1u);
            // A way choice forces a new draw for the road it leaves.
            const float before = car->widthDistance;
            car->lastNode = node->gameObject();
            // A count of 1 keeps the same node, so the changed offset comes from the choice of way
            // and not from a different road width.
            car->RandomWay(node->gameObject(), 1);
            EXPECT_NE(car->widthDistance, before);
        }
        // No value is checked here; the call only has to cope with a missing node.
        car->widthDistanceRefrash(nullptr);
    }
}

TEST_F(TrafficGraphTest, LightCycleGivesEachPhaseGreenThenThreeSecondsWaitThenSwaps) {
    GameObject* player = GameObject::Create("Player");
    MakeRegistry(player);
    Crossing c = MakeCrossing({"1", "2", "3", "4"});
    c.ways->TCActive = true;
    // Way 1 is green in phase 1 and way 2 in phase 2. Ways 3 and 4 get no number and so take no
    // part in the cycle.
    c.ways->trafficNumbers = {1, 2};
    c.ways->TrafficWays = 2;
    c.ways->TrafficTime = 5.0f;
    Node* way1 = c.way[0]->GetComponent<Node>();
    Node* way2 = c.way[1]->GetComponent<Node>();
    Node* way3 = c.way[2]->GetComponent<Node>();
    const auto modes = [&] { return std::make_pair(way1->trafficMode, way2->trafficMode); };
    using P = std::pair<TrafficMode, TrafficMode>;

    Frames(1);  // start
    EXPECT_EQ(modes(), P(TrafficMode::Go, TrafficMode::Stop));
    EXPECT_TRUE(way1->trafficNode);
    EXPECT_FALSE(way3->trafficNode) << "in no phase";
    EXPECT_EQ(way3->trafficMode, TrafficMode::Go);
    Seconds(4.9);
    EXPECT_EQ(modes(), P(TrafficMode::Go, TrafficMode::Stop));
    // Now at 5.1 s, just after the five seconds of green. The later checks fall at 7.9 s, still
    // waiting, and at 8.1 s, after the swap.
    Seconds(0.2);
    EXPECT_EQ(modes(), P(TrafficMode::Wait, TrafficMode::Wait));
    Seconds(2.8);
    EXPECT_EQ(modes(), P(TrafficMode::Wait, TrafficMode::Wait));
    Seconds(0.2);
    EXPECT_EQ(modes(), P(TrafficMode::Stop, TrafficMode::Go));
    EXPECT_EQ(c.ways->TrafficNumber, 2);
    // A phase takes 5 + 3 = 8 s, so two phases make a round of 16 s and this check comes at 16.1
    // s, back in phase 1.
    Seconds(8.0);
    EXPECT_EQ(modes(), P(TrafficMode::Go, TrafficMode::Stop)) << "round again to phase 1";

    // Beyond 300 m of the player the cycle stands still.
    player->transform()->SetPosition({0.0f, 0.0f, 300.0f});
    const float timer = c.ways->TrafficTimer;
    Seconds(20.0);
    // The timer is the telling check. A running cycle would be 4.1 s into a later round after
    // these 20 s and would show the same two modes.
    EXPECT_FLOAT_EQ(c.ways->TrafficTimer, timer);
    EXPECT_EQ(modes(), P(TrafficMode::Go, TrafficMode::Stop));
}

TEST_F(TrafficGraphTest, ALightShowsItsNodesModeWithin200MetresAndIsDarkBeyond) {
    GameObject* player = GameObject::Create("Player");
    MakeRegistry(player);
    GameObject* node = MakeNode("1", {});
    GameObject* pole = GameObject::Create("Pole");
    auto* light = pole->AddComponent<TrafficLight>();
    light->currentNode = node;
    light->redLight = GameObject::Create("Red", pole->transform());
    light->yellowLight = GameObject::Create("Yellow", pole->transform());
    light->greenLight = GameObject::Create("Green", pole->transform());
    // Joins a letter for each lamp that is on, so two lamps lit together would give "RY" and fail,
    // and a dark pole gives an empty string.
    const auto lit = [&] {
        return std::string(light->redLight->activeSelf() ? "R" : "") + (light->yellowLight->activeSelf() ? "Y" : "") +
               (light->greenLight->activeSelf() ? "G" : "");
    };
    struct Case {
        TrafficMode mode;
        float distance;
        const char* shows;
    };
    // The last two cases differ only in distance, 199 against 201, so the dark lamp is due to the
    // 200 m limit and not to the mode.
    for (const Case c : {Case{TrafficMode::Go, 10.0f, "G"}, Case{TrafficMode::Wait, 10.0f, "Y"},
                         Case{TrafficMode::Stop, 199.0f, "R"}, Case{TrafficMode::Stop, 201.0f, ""}}) {
        node->GetComponent<Node>()->trafficMode = c.mode;
        player->transform()->SetPosition({c.distance, 0.0f, 0.0f});
        // One frame is enough for the light to take up both the new mode and the new distance.
        Frames(1);
        EXPECT_EQ(lit(), c.shows) << c.distance;
    }
}

TEST_F(TrafficGraphTest, NodesKnowWhetherTheyLeadIntoAJunctionAndPathsShareTheJunctionsMode) {
    Engine::Get().BeginBatch();
    GameObject* path = GameObject::Create("Path");
    path->AddComponent<VehiclePath>();
    GameObject* start = MakeJunction("A", {});
    GameObject* end = MakeJunction("B", {0, 0, 50});
    std::vector<GameObject*> nodes;
    for (int i = 0; i < 3; ++i) {
        nodes.push_back(MakeNode(std::to_string(i + 1), {0.0f, 0.0f, 10.0f + 15.0f * static_cast<float>(i)}));
        nodes.back()->transform()->SetParent(path->transform());
    }
    Link(start, nodes[0]);
    Link(nodes[0], nodes[1]);
    Link(nodes[1], nodes[2]);
    Link(nodes[2], end);
    auto* ways = start->GetComponent<WaysControl>();
    ways->way1 = nodes[0];
    // Only the first node is wired to this junction, yet all three must end up as "TwoWay": the
    // mode has to spread along the path they are parented to.
    ways->way1Mode = 1;
    // Woken as a scene is: wired first, then all at once.
    Engine::Get().EndBatch();
    Frames(2);
    // The third node is followed by junction B and gets "NextPoint"; the second is followed by a
    // plain node and gets "PreviousPoint".
    EXPECT_EQ(nodes[2]->GetComponent<Node>()->nodeState, "NextPoint");
    EXPECT_EQ(nodes[1]->GetComponent<Node>()->nodeState, "PreviousPoint");
    for (GameObject* n : nodes) EXPECT_EQ(n->GetComponent<Node>()->mode, "TwoWay") << n->name();
    EXPECT_EQ(path->GetComponent<VehiclePath>()->firstNode.Get(), nodes[0]);
}

}  // namespace
}  // namespace qv::test
