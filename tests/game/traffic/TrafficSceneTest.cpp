/*
 * Lets the city scene run for a few seconds, then checks what its traffic has set up. The first
 * test compares the road graph with the city layout: junctions, the links between nodes, and
 * street lights. The second looks at the shared registry, spawns one pedestrian by hand and
 * switches between the cameras. Both have to wait longer than the 3 s before the traffic wakes, or
 * there would be nothing to inspect.
 */
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/core/Tags.h"
#include "game/flying/ThirdPersonOrbitCamBasic.h"
#include "game/hero/FreeLookCam.h"
#include "game/scenes/GameScenes.h"
#include "game/traffic/AIContoller.h"
#include "game/traffic/AIVehicle.h"
#include "game/traffic/CreateAI.h"
#include "game/traffic/Node.h"
#include "game/traffic/TrafficLight.h"
#include "game/traffic/WaysControl.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/world/City.h"
#include "game/world/StreetSignal.h"
#include "platform/core/Engine.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "tests/support/CitySceneTest.h"

namespace qv::test {
namespace {

// The traffic of the real gameplay scene, in the city.
class TrafficScene : public CitySceneTest {};

TEST_F(TrafficScene, TheRoadGraphCoversTheCityWithEveryLinkAndLightInPlace) {
    Seconds(3.5);  // the traffic wakes 3 s in
    const City* city = FindObjectOfType<City>();
    ASSERT_NE(city, nullptr);
    const CityLayout& layout = city->layout();

    const auto junctions = FindObjectsOfType<WaysControl>(true);
    ASSERT_EQ(junctions.size(), layout.junctions.size());
    int lit = 0;
    for (const WaysControl* j : junctions) {
        // Counts the filled slots out of four, numbered from 1. A junction whose `ways` is 3 must
        // have exactly three filled, whichever three they are.
        int wired = 0;
        for (int k = 1; k <= 4; ++k) wired += j->Way(k) ? 1 : 0;
        EXPECT_EQ(wired, j->ways) << j->gameObject()->name();
        EXPECT_GE(j->ways, 2) << "a crossing offers a way on besides the way back";
        lit += j->TCActive ? 1 : 0;
    }
    EXPECT_GT(lit, 0);
    for (const Node* node : FindObjectsOfType<Node>(true)) {
        EXPECT_TRUE(node->previousNode && node->nextNode) << node->parentPath << " " << node->gameObject()->name();
        EXPECT_EQ(node->mode, "TwoWay");
    }
    // A link reported missing during start-up shows up in the log, so the text is searched for as
    // well as the links themselves.
    EXPECT_FALSE(Log::Contains("is missing on"));
    for (const StreetSignal* signal : FindObjectsOfType<StreetSignal>(true)) {
        const auto* light = signal->gameObject()->GetComponent<TrafficLight>();
        // Stops here on null, as the next checks dereference the light.
        ASSERT_NE(light, nullptr) << signal->gameObject()->name();
        EXPECT_TRUE(light->nodeComponent) << "started and bound to its node";
        // Both components must drive the same red lamp object, not two that look alike.
        EXPECT_EQ(light->redLight.Get(), signal->redLight.Get());
    }
}

TEST_F(TrafficScene, TheRegistryHoldsTheTemplatesThePlayerAndTheCamerasAndFillsTheStreets) {
    Seconds(6.0);
    AIContoller* registry = AIContoller::manager.Get();
    ASSERT_NE(registry, nullptr);
    EXPECT_FALSE(registry->vehiclesPrefabs.empty());
    EXPECT_FALSE(registry->humansPrefabs.empty());
    ASSERT_TRUE(registry->player);
    EXPECT_TRUE(registry->playerCamera);
    EXPECT_TRUE(registry->FlyingCam);
    EXPECT_TRUE(registry->vehicleCamera);
    // The cameras are also reached through this interface, and it must lead to the same object as
    // the registry.
    EXPECT_EQ(ITrafficCameras::manager.Get(), registry);
    // The 6 s wait leaves about 3 s after the waking for the streets to fill up to the limit.
    EXPECT_EQ(registry->currentVehicles, registry->maxVehicles);

    // The registry's player stands where the hero is.
    GameObject* hero = GameObject::FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    EXPECT_LT(Vector3::Distance(registry->player->transform()->position(), hero->transform()->position()), 0.01f);

    // Pedestrians come from the walk mesh round the spawner, away from anybody else.
    auto* spawner = FindObjectOfType<CreateAI>();
    ASSERT_NE(spawner, nullptr);
    const City* city = FindObjectOfType<City>();
    // The counts are taken before the spawn and compared as differences, since pedestrians may
    // already be walking about. No frame runs in between, so the direct call accounts for the
    // change.
    const int humansBefore = GameObject::CountWithTag(Tags::kHuman);
    const int spawnedBefore = registry->currentHumans;
    spawner->transform()->SetPosition(city->layout().spawnPoints.back());
    spawner->CeateAIHuman(registry->humansPrefabs.front());
    EXPECT_EQ(registry->currentHumans, spawnedBefore + 1);
    EXPECT_EQ(GameObject::CountWithTag(Tags::kHuman), humansBefore + 1);

    // The two cameras swap: one goes off as the other comes on. Switching back shows that the
    // change can be undone.
    registry->UseFlyingCamera(true);
    EXPECT_FALSE(registry->playerCamera->enabled());
    EXPECT_TRUE(registry->FlyingCam->enabled());
    registry->UseFlyingCamera(false);
    EXPECT_TRUE(registry->playerCamera->enabled());
    EXPECT_FALSE(registry->FlyingCam->enabled());
}

}  // namespace
}  // namespace qv::test
