#include <gtest/gtest.h>

#include "game/core/Tags.h"
#include "game/map/MapIcons.h"
#include "game/map/MapLayer.h"
#include "game/map/UiManager.h"
#include "game/map/playercontroller.h"
#include "game/world/CityPlanner.h"
#include "game/world/CitySettings.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/LineRenderer.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// A 60 m square floor with a wall across its middle, the hero on one side and two
// mission markers, and the map layer shifted as the city's is.
class GuideLineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NavMesh::Clear();
        NavMesh::AddBox({0.0f, -0.5f, 0.0f}, {30.0f, 0.5f, 30.0f}, Quaternion::Identity());
        NavMesh::AddBox({5.0f, 2.0f, 0.0f}, {15.0f, 2.0f, 0.5f}, Quaternion::Identity());
        ASSERT_TRUE(NavMesh::Build());

        plane = GameObject::Create("MapPlane");
        plane->transform()->SetPosition({1000.0f, -205.0f, 500.0f});
        markers = GameObject::Create("Mission_triggers");
        near = GameObject::Create("Near", markers->transform());
        near->transform()->SetPosition({0.0f, 0.0f, 20.0f});
        far = GameObject::Create("Far", markers->transform());
        far->transform()->SetPosition({-28.0f, 0.0f, -28.0f});

        hero = GameObject::Create("Hero");
        hero->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        world = hero->AddComponent<LineRenderer>();
        GameObject* mapObject = GameObject::Create("MapLine", plane->transform());
        map = mapObject->AddComponent<LineRenderer>();
        guide = hero->AddComponent<playercontroller>();
        guide->mapline = map;
        guide->markers = markers;
        guide->mapPlane = plane;
        Frames(2);
    }
    void TearDown() override {
        NavMesh::Clear();
        EngineTest::TearDown();
    }

    GameObject* plane = nullptr;
    GameObject* markers = nullptr;
    GameObject* near = nullptr;
    GameObject* far = nullptr;
    GameObject* hero = nullptr;
    LineRenderer* world = nullptr;
    LineRenderer* map = nullptr;
    playercontroller* guide = nullptr;
};

TEST_F(GuideLineTest, DrawsTheRouteToTheNearestMarkerInTheWorldAndOnTheMap) {
    EXPECT_EQ(guide->linerend.Get(), world);
    EXPECT_FLOAT_EQ(world->startWidth(), 1.0f);
    EXPECT_FLOAT_EQ(map->endWidth(), 7.0f);
    EXPECT_EQ(guide->target.Get(), near);
    // Round the wall: more than a straight line.
    ASSERT_GE(world->positionCount(), 3);
    ASSERT_EQ(map->positionCount(), world->positionCount());
    const Vector3 from = hero->transform()->position();
    EXPECT_EQ(world->GetPosition(0), from);
    EXPECT_EQ(map->GetPosition(0), from + Vector3(1000.0f, -202.0f, 500.0f));
    for (int k = 1; k < world->positionCount(); ++k) {
        const Vector3 corner = guide->path.corners[static_cast<std::size_t>(k)];
        EXPECT_EQ(world->GetPosition(k), corner + Vector3(0.0f, 1.0f, 0.0f)) << k;
        EXPECT_EQ(map->GetPosition(k), Vector3(corner.x + 1000.0f, corner.y + 1.0f - 202.0f, corner.z - 10.0f + 500.0f))
            << k;
    }
    const Vector3 last = guide->path.corners.back();
    EXPECT_NEAR(last.x, 0.0f, 0.5f);
    EXPECT_NEAR(last.z, 20.0f, 0.5f);

    // The map line lies on the map layer, not on the hero: it goes when the hero is hidden.
    hero->SetActive(false);
    Frames(1);
    EXPECT_EQ(map->positionCount(), 0);
}

TEST_F(GuideLineTest, AnIncompleteRouteKeepsTheLastLines) {
    const std::vector<Vector3> worldBefore = world->positions();
    const std::vector<Vector3> mapBefore = map->positions();
    ASSERT_FALSE(worldBefore.empty());
    // Off the walk mesh, far out: no complete route.
    near->transform()->SetPosition({400.0f, 0.0f, 400.0f});
    hero->transform()->SetPosition({5.0f, 0.0f, -12.0f});
    Frames(2);
    EXPECT_NE(guide->path.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(world->positions(), worldBefore);
    EXPECT_EQ(map->positions(), mapBefore);
}

TEST_F(GuideLineTest, AHiddenMarkerHandsOverToTheNextAndNoMarkerClearsTheLines) {
    near->SetActive(false);
    Frames(1);
    EXPECT_EQ(guide->target.Get(), far);
    const Vector3 last = guide->path.corners.back();
    EXPECT_NEAR(last.x, -28.0f, 0.5f);
    far->SetActive(false);
    Frames(1);
    EXPECT_EQ(guide->target.Get(), nullptr);
    EXPECT_EQ(world->positionCount(), 0);
    EXPECT_EQ(map->positionCount(), 0);
}

TEST(MapLayerPlacement, TheBigMapBoundsFrameTheWholeCity) {
    const CityLayout layout = CityPlanner::Plan(CitySettings{}, 20260101u);
    const Vector3 shift = MapLayer::PlaneFor(layout);
    EXPECT_FLOAT_EQ(shift.y, MapLayer::kHeight);
    // The map guide line, 202 m under a street, lies over the map layer.
    EXPECT_LT(MapLayer::kHeight, layout.roadLevel - 202.0f);
    // Every corner of the city and the island, shifted onto the map, lies within the
    // smallest view (300 m each way) of a camera kept inside the bounds.
    constexpr float kView = 300.0f;
    auto inView = [&](float x, float z) {
        const float mx = x + shift.x;
        const float mz = z + shift.z;
        return mx >= UiManager::kMapMinX - kView && mx <= UiManager::kMapMaxX + kView &&
               mz >= UiManager::kMapMinZ - kView && mz <= UiManager::kMapMaxZ + kView;
    };
    EXPECT_TRUE(inView(layout.bounds.minX, layout.bounds.minZ));
    EXPECT_TRUE(inView(layout.bounds.maxX, layout.bounds.maxZ));
    EXPECT_TRUE(inView(layout.islandCenter.x, layout.islandCenter.z - layout.islandRadius));
    // And the camera can reach over each of them: no corner is more than a view away
    // from the nearest allowed camera position, and the middle is the bounds' middle.
    const float midX = 0.5f * (UiManager::kMapMinX + UiManager::kMapMaxX);
    const float midZ = 0.5f * (UiManager::kMapMinZ + UiManager::kMapMaxZ);
    const float cityMidX = 0.5f * (layout.bounds.minX + layout.bounds.maxX) + shift.x;
    EXPECT_NEAR(cityMidX, midX, 1.0f);
    const float southZ = std::min(layout.bounds.minZ, layout.islandCenter.z - layout.islandRadius) + shift.z;
    const float northZ = layout.bounds.maxZ + shift.z;
    EXPECT_NEAR(0.5f * (southZ + northZ), midZ, 1.0f);
}

class MapIconsTest : public EngineTest {};

TEST_F(MapIconsTest, IconsFollowTaggedAndListedObjectsAndHideWithThem) {
    GameObject* plane = GameObject::Create("MapPlane");
    plane->transform()->SetPosition({100.0f, -205.0f, 50.0f});
    auto* icons = plane->AddComponent<MapIcons>();
    icons->mapPlane = plane;
    MapIcons::Source cars;
    cars.name = "Car";
    cars.tag = std::string(Tags::kVehicle);
    cars.turns = true;
    MapIcons::Source rings;
    rings.name = "Fight";
    rings.height = 2.0f;
    GameObject* fights = GameObject::Create("Fight_Triggers");
    rings.parent = fights;
    icons->sources = {cars, rings};

    GameObject* a = GameObject::Create("CarA");
    a->SetTag(std::string(Tags::kVehicle));
    a->transform()->SetPosition({10.0f, 3.0f, 20.0f});
    a->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject* ring = GameObject::Create("Ring", fights->transform());
    ring->transform()->SetPosition({-5.0f, 0.0f, -5.0f});
    Frames(1);
    EXPECT_EQ(icons->ShownCount(0), 1);
    EXPECT_EQ(icons->ShownCount(1), 1);
    GameObject* carIcon = plane->transform()->Find("Car_Icon")->gameObject();
    EXPECT_EQ(carIcon->layer(), 10);
    EXPECT_NEAR((carIcon->transform()->position() - Vector3(110.0f, -204.0f, 70.0f)).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(carIcon->transform()->eulerAngles().y, 90.0f, 0.05f);

    // A car driving on moves its icon; a second car gets one too; a beaten ring loses its own.
    a->transform()->SetPosition({30.0f, 0.0f, 20.0f});
    GameObject* b = GameObject::Create("CarB");
    b->SetTag(std::string(Tags::kVehicle));
    ring->SetActive(false);
    Frames(1);
    EXPECT_EQ(icons->ShownCount(0), 2);
    EXPECT_EQ(icons->ShownCount(1), 0);
    EXPECT_NEAR(carIcon->transform()->position().x, 130.0f, 1e-3f);
    EXPECT_FALSE(plane->transform()->Find("Fight_Icon")->gameObject()->activeSelf());

    Engine::Get().DestroyImmediate(b);
    Frames(1);
    EXPECT_EQ(icons->ShownCount(0), 1);
}

}  // namespace
}  // namespace qv::test
