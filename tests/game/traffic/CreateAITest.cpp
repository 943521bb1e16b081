/*
 * Checks where, when and how many cars CreateAI places on road nodes around its own position. The
 * set-up lays a ground box with its top at y = 0, registers one car template and puts the spawner
 * at the origin. Tests then add nodes and call aicall for a whole round, or InstantiateVehicle for
 * a single node, which leaves out the choice of nodes by distance. The count in the registry and
 * the objects tagged as vehicles are read separately, because the count does not fall when cars
 * are destroyed.
 */
#include <gtest/gtest.h>

#include "game/traffic/CreateAI.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "tests/game/traffic/TrafficFixture.h"

namespace qv::test {
namespace {

class CreateAITest : public EngineTest {
protected:
    AIContoller* registry = nullptr;
    CreateAI* spawner = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Random::InitState(3);
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        // The box reaches 500 m from the origin in x and z, which leaves room for nodes with no
        // ground under them.
        ground->AddComponent<BoxCollider>()->SetSize({1000.0f, 1.0f, 1000.0f});
        registry = MakeRegistry();
        // The template is a function that builds a fresh car at the origin; the spawner has to
        // move it to the node.
        registry->vehiclesPrefabs.push_back({"TestCar", [] {
                                                 AIVehicle* car = MakeCar("TestCar", {});
                                                 car->interval = 3;
                                                 return car->gameObject();
                                             }});
        GameObject* focus = GameObject::Create("Spawner");
        spawner = focus->AddComponent<CreateAI>();
        spawner->nodeMask = LayerMask::Of({kLayerTrafficNode});
    }

    /// A road node `d` from the spawner, `yaw` degrees round from north; the road's
    /// other node lies far out of reach.
    GameObject* NodeAt(float d, float yaw = 0.0f) {
        const Quaternion round = Quaternion::Euler(0.0f, yaw, 0.0f);
        GameObject* a = MakeNode("1", round * Vector3(0.0f, 0.0f, d) + Vector3(0.0f, 0.5f, 0.0f));
        GameObject* b = MakeNode("2", round * Vector3(30.0f, 0.0f, 1000.0f));
        Link(a, b);
        // The far node serves as both neighbours, so the road goes on whichever direction a new
        // car is given.
        a->GetComponent<Node>()->previousNode = b;
        return a;
    }
    // Goes by tag alone, so it also returns tagged objects that the spawner did not make, such as
    // a parked vehicle.
    std::vector<GameObject*> Cars() { return GameObject::FindGameObjectsWithTag(Tags::kVehicle); }
};

TEST_F(CreateAITest, PlacesCarsOnlyInTheRingAndOnlyOnFreeNodes) {
    struct Case {
        float d;
        bool spawns;
    };
    // Both edges of the ring are outside it: 30 and 150 give no car, 31 and 149 do. Three of the
    // seven nodes qualify.
    const std::vector<Case> cases = {{20.0f, false}, {30.0f, false},  {31.0f, true},  {100.0f, true},
                                     {149.0f, true}, {150.0f, false}, {200.0f, false}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Spread round the spawner, so that no two are within each other's free radius.
        NodeAt(cases[i].d, 51.0f * static_cast<float>(i));
    }
    spawner->aicall();
    int expected = 0;
    for (const Case& c : cases) expected += c.spawns ? 1 : 0;
    const auto cars = Cars();
    ASSERT_EQ(static_cast<int>(cars.size()), expected);
    for (GameObject* car : cars) {
        const float d = Vector3::Distance(car->transform()->position(), Vector3::Zero());
        // placed up to 2.5 m aside of its node
        EXPECT_GT(d, 30.0f - 2.6f);
        EXPECT_LT(d, 150.0f + 2.6f);
        EXPECT_EQ(car->name(), "AIVehicle");
        auto* driver = car->GetComponent<AIVehicle>();
        EXPECT_TRUE(driver->currentNode);
        EXPECT_TRUE(driver->nextNode);
    }
    EXPECT_EQ(registry->currentVehicles, expected);

    // Every node now has a car on it: a second round places none.
    spawner->vehicleTimer = 0.0f;
    spawner->aicall();
    EXPECT_EQ(static_cast<int>(Cars().size()), expected);
}

TEST_F(CreateAITest, ANodeWithAVehicleWithinTheFreeRadiusGetsNoCar) {
    struct Case {
        float parkedAt;
        bool spawns;
    };
    // The cases lie on either side of a free radius of 25 m. The body's half width of 0.1 m shifts
    // its nearest point to 23.9 and 25.9, which changes neither result.
    for (const Case c : {Case{24.0f, false}, Case{26.0f, true}}) {
        SCOPED_TRACE(c.parkedAt);
        Engine::Get().DestroyImmediate(GameObject::Find("Parked"));
        for (GameObject* car : Cars()) Engine::Get().DestroyImmediate(car);
        GameObject* node = NodeAt(80.0f);
        GameObject* parked = GameObject::Create("Parked");
        parked->transform()->SetPosition({0.0f, 0.5f, 80.0f - c.parkedAt});
        // the tag sits on the car's root; the collider on a part of it
        parked->SetTag(std::string(Tags::kVehicle));
        GameObject* body = GameObject::Create("Body", parked->transform());
        body->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        // Compared as a difference, since cars destroyed in an earlier round remain in the count.
        const int before = registry->currentVehicles;
        spawner->InstantiateVehicle(node->GetComponent<Node>());
        EXPECT_EQ(registry->currentVehicles - before, c.spawns ? 1 : 0);
        Engine::Get().DestroyImmediate(node);
    }
}

TEST_F(CreateAITest, TheCapsBoundTheWholeSceneAndAnEmptyTemplateListSpawnsNothing) {
    registry->maxVehicles = 2;
    // Nodes at 40, 70, 100 and 130 lie in the ring and are 30 m apart, beyond each other's free
    // radius. Four cars would fit, so the result of two comes from the cap.
    for (int i = 0; i < 6; ++i) NodeAt(40.0f + 30.0f * static_cast<float>(i));
    spawner->aicall();
    EXPECT_EQ(Cars().size(), 2u);
    // Cars that leave do not make room: the count never falls.
    for (GameObject* car : Cars()) Engine::Get().DestroyImmediate(car);
    spawner->vehicleTimer = 0.0f;
    spawner->aicall();
    EXPECT_EQ(Cars().size(), 0u);
    EXPECT_EQ(registry->currentVehicles, 2);

    // With the cap raised well above the count of 2, only the empty template list can prevent a
    // spawn.
    registry->maxVehicles = 8;
    registry->vehiclesPrefabs.clear();
    spawner->vehicleTimer = 0.0f;
    spawner->aicall();
    EXPECT_EQ(Cars().size(), 0u);
}

TEST_F(CreateAITest, ANodeWithNoGroundBelowGetsNoCar) {
    GameObject* node = MakeNode("1", {60.0f, 0.5f, 600.0f});  // off the ground box
    spawner->InstantiateVehicle(node->GetComponent<Node>());
    EXPECT_EQ(registry->currentVehicles, 0);
}

TEST_F(CreateAITest, SpawnsEveryThreeSecondsAfterTwoAndTheTimerFallsOneFrameACall) {
    NodeAt(60.0f);
    Frames(110);  // 1.83 s
    EXPECT_EQ(registry->currentVehicles, 0);
    // Brings the total to 122 frames, about 2.03 s, just past the first call at two seconds.
    Frames(12);
    EXPECT_EQ(registry->currentVehicles, 1);
    EXPECT_FLOAT_EQ(spawner->vehicleTimer, spawner->InstantiateTime);
    Seconds(3.0);
    // One more call has come in these three seconds, and it took a single frame's length off the
    // timer. A timer that ran every frame would have lost the full three seconds.
    EXPECT_NEAR(spawner->vehicleTimer, spawner->InstantiateTime - static_cast<float>(kFrame), 1e-5f);
}

}  // namespace
}  // namespace qv::test
