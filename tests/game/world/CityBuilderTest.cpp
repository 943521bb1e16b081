/*
 * Builds whole cities from settings and a seed and checks the resulting scene against the layout
 * the city keeps. Names and positions are hashed to compare builds, rays are cast to find
 * colliders and their layers, and markers, materials, signals and the walk mesh are looked up in
 * the object tree. Most tests use a small city without a walk mesh to stay quick. The walk mesh
 * test has to wait for the background build before it asks for paths.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "game/world/City.h"
#include "game/world/CityBuilder.h"
#include "game/world/CityMaterials.h"
#include "game/world/CityWalkMesh.h"
#include "game/world/Layers.h"
#include "game/world/StreetSignal.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Log.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

/// A small city (3 x 3 blocks) that builds fast; the walk mesh only where a test asks.
CitySettings SmallCity(bool navMesh = false) {
    // Three by three blocks give 4 x 4 = 16 junctions and 3 x 4 + 3 x 4 = 24 roads, enough for the
    // fixed indices used in the tests below.
    CitySettings s;
    s.blocksX = 3;
    s.blocksZ = 3;
    s.plazaCount = 1;
    s.parkShare = 0.2f;
    s.islandOffshore = 150.0f;
    s.islandRadius = 40.0f;
    s.buildNavMesh = navMesh;
    return s;
}

/// FNV-1a over every object's name and world position under `root`, in scene order.
std::uint64_t HashTree(const GameObject* o, std::uint64_t h = 1469598103934665603ull) {
    // Each byte is xored in before the multiply, so the order of bytes matters as well as their
    // values.
    auto mix = [&](const void* data, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    };
    mix(o->name().data(), o->name().size());
    const Vector3 p = o->transform()->position();
    // Hashes the raw bytes of the position, so even the smallest rounding difference between two
    // builds changes the result.
    mix(&p, sizeof p);
    // The running hash is handed down and back, so one number covers the whole tree and a change
    // in child order shows too.
    for (const auto& child : o->children()) h = HashTree(child.get(), h);
    return h;
}

class WorldCityBuilder : public test::EngineTest {};

TEST_F(WorldCityBuilder, SameSeedBuildsTheSameCity) {
    const CitySettings settings = SmallCity();
    const std::uint64_t first = HashTree(CityBuilder::Build(nullptr, settings, 7)->gameObject());
    // Clears the first city so that the next is built into an empty scene. Only the hash is kept,
    // so nothing points at the objects that went away.
    Engine::Reset();
    const std::uint64_t second = HashTree(CityBuilder::Build(nullptr, settings, 7)->gameObject());
    Engine::Reset();
    const std::uint64_t other = HashTree(CityBuilder::Build(nullptr, settings, 8)->gameObject());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

TEST_F(WorldCityBuilder, CollidersSitOnTheirLayersAndRaysFindThem) {
    City* city = CityBuilder::Build(nullptr, SmallCity(), 3);
    ASSERT_NE(city, nullptr);
    const CityLayout& L = city->layout();
    int crawlBoxes = 0;
    for (Collider* c : city->gameObject()->GetComponentsInChildren<Collider>(true)) {
        if (c->gameObject()->layer() == kLayerCrawlerGround) ++crawlBoxes;
    }
    // The bounds are on the total: on average a building has between one and three crawler boxes.
    // Nothing here ties a box to its own building.
    EXPECT_GE(crawlBoxes, static_cast<int>(L.buildings.size()));
    EXPECT_LE(crawlBoxes, static_cast<int>(3 * L.buildings.size()));

    RaycastHit hit;
    const CityBuilding& b = L.buildings.front();
    // Starts 10 to the west of the wall and 2 above the kerb, level with the middle of the
    // building. The mask keeps anything but crawler ground from stopping the ray before it reaches
    // the wall at minX.
    const Vector3 side{b.rect.minX - 10.0f, L.kerbHeight + 2.0f, b.rect.center().z};
    ASSERT_TRUE(Physics::Raycast(side, Vector3::Right(), hit, 20.0f, LayerMask::Of({kLayerCrawlerGround})));
    EXPECT_NEAR(hit.point.x, b.rect.minX, 0.01f);

    const CityRoad& road = L.roads[L.roads.size() / 2];
    // The middle of a road lies clear of the junctions at its ends. Triggers are ignored, so the
    // first hit has to be solid ground.
    const Vector3 mid = (road.start + road.end) * 0.5f;
    ASSERT_TRUE(Physics::Raycast(mid + Vector3{0.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f, Physics::kAllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->layer(), kLayerRoad);
    EXPECT_NEAR(hit.point.y, L.roadLevel, 0.01f);

    // Out over the harbour the only thing above the sea bed is the water trigger.
    const Vector3 sea{L.islandCenter.x, 5.0f, 0.5f * (L.harbourLineZ + L.islandCenter.z + L.islandRadius)};
    // Unlike the road ray above, this one leaves the trigger setting at its default, and it has to
    // hit the water trigger.
    ASSERT_TRUE(Physics::Raycast(sea, Vector3::Down(), hit, 30.0f));
    EXPECT_EQ(hit.gameObject()->name(), "Water");
    EXPECT_TRUE(hit.collider->isTrigger());
    EXPECT_TRUE(hit.gameObject()->CompareTag("Water"));
    EXPECT_EQ(hit.gameObject()->layer(), kLayerWater);
    EXPECT_NEAR(hit.point.y, L.waterLevel, 0.01f);
}

TEST_F(WorldCityBuilder, MarkersMatchTheLayout) {
    GameObject* parent = GameObject::Create("World");
    // Moves the parent off the origin, so the checks below fail if the markers and the layout
    // disagree by the parent's offset.
    parent->transform()->SetPosition({100.0f, 0.0f, -50.0f});
    City* city = CityBuilder::Build(parent->transform(), SmallCity(), 5);
    ASSERT_NE(city, nullptr);
    const CityLayout& L = city->layout();
    Transform* root = city->transform();
    EXPECT_EQ(city->gameObject()->name(), "City");

    Transform* spawns = root->Find("Spawn_Points");
    ASSERT_NE(spawns, nullptr);
    ASSERT_EQ(spawns->childCount(), static_cast<int>(L.spawnPoints.size()));
    EXPECT_GE(spawns->childCount(), 12);
    for (int i = 0; i < spawns->childCount(); ++i) {
        // Marker i has to stand at spawn point i: the children keep the order of the layout, so an
        // index means the same in both.
        EXPECT_LT(Vector3::Distance(spawns->GetChild(i)->position(), L.spawnPoints[static_cast<std::size_t>(i)]),
                  1e-3f);
    }
    Transform* island = root->Find("Island/IslandSpawn");
    ASSERT_NE(island, nullptr);
    EXPECT_LT(Vector3::Distance(island->position(), L.islandSpawn), 1e-3f);
    EXPECT_GT(L.islandSpawn.x, L.islandCenter.x - L.islandRadius);
    EXPECT_EQ(root->Find("MissionSites")->childCount(), static_cast<int>(L.missionSites.size()));

    // Standing on the island's landing pad: a ray down finds the pad, not the water.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(L.islandSpawn + Vector3{0.0f, 3.0f, 0.0f}, Vector3::Down(), hit, 10.0f,
                                 Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_NEAR(hit.point.y, L.islandSpawn.y, 0.01f);
    // Each lookup has to give back the index its position came from. The spawn point is tried from
    // about 0.7 away, so an exact match is not needed.
    EXPECT_EQ(city->NearestSpawnPoint(L.spawnPoints[3] + Vector3{0.5f, 0.0f, 0.5f}), 3);
    EXPECT_EQ(city->BlockAt(L.blocks[4].rect.center()), 4);
    EXPECT_EQ(city->NearestJunction(L.junctions[5].position), 5);
}

TEST_F(WorldCityBuilder, SharesAHandfulOfMaterials) {
    // Default size rather than the small city, so the renderer limit is tested on a full one. The
    // walk mesh plays no part here and is left out.
    City* city = CityBuilder::Build(nullptr, CitySettings{.buildNavMesh = false}, 11);
    std::set<const Material*> materials;
    std::set<const Mesh*> meshes;
    const auto renderers = city->gameObject()->GetComponentsInChildren<MeshRenderer>(true);
    for (const MeshRenderer* r : renderers) {
        // The sets hold pointers, so they count distinct objects: two equal materials made
        // separately would count as two.
        for (const auto& m : r->sharedMaterials()) materials.insert(m.get());
        meshes.insert(r->mesh().get());
        // A renderer with a material of its own would no longer share with the others, even if it
        // looked the same.
        EXPECT_FALSE(r->HasOwnMaterial());
    }
    EXPECT_LE(materials.size(), CityMaterials::Create().All().size());
    EXPECT_LE(renderers.size(), 3000u);
    // Props share their meshes: far fewer meshes than renderers.
    EXPECT_LT(meshes.size() * 2, renderers.size());
    // Only thin and small detail stops at a distance; walls, roofs and the ground never
    // leave holes in a far view, and trees stay till deep in the fog.
    const CityMaterials set = CityMaterials::Create();
    // A draw distance of zero means no limit, so these surfaces are drawn however far away they
    // are.
    for (const auto& whole : {set.concrete, set.brick, set.glass, set.roof, set.pavement, set.plaza, set.asphalt,
                              set.grass, set.sand, set.water, set.stone}) {
        EXPECT_EQ(whole->drawDistance(), 0.0f) << whole->name();
    }
    for (const auto& detail : {set.paint, set.roofEdge, set.roofProps, set.streetProps, set.lampGlow}) {
        EXPECT_GT(detail->drawDistance(), 200.0f) << detail->name();
    }
    EXPECT_GT(set.props->drawDistance(), set.streetProps->drawDistance());
}

TEST_F(WorldCityBuilder, SignalsShowOneLampAtATime) {
    City* city = CityBuilder::Build(nullptr, SmallCity(), 2);
    const auto signals = city->gameObject()->GetComponentsInChildren<StreetSignal>(true);
    // One signal faces every road end at every junction.
    ASSERT_EQ(signals.size(), 2 * city->layout().roads.size());
    StreetSignal* s = signals.front();
    const struct {
        SignalAspect aspect;
        bool red, yellow, green;
    } cases[] = {{SignalAspect::Red, true, false, false},
                 {SignalAspect::Yellow, false, true, false},
                 {SignalAspect::Green, false, false, true},
                 {SignalAspect::Off, false, false, false}};
    // The same signal goes through all the cases in turn, so each step also proves that the lamp
    // lit before it went out. Off comes last, straight after green.
    for (const auto& c : cases) {
        s->Show(c.aspect);
        EXPECT_EQ(s->redLight->activeSelf(), c.red);
        EXPECT_EQ(s->yellowLight->activeSelf(), c.yellow);
        EXPECT_EQ(s->greenLight->activeSelf(), c.green);
        EXPECT_EQ(s->aspect(), c.aspect);
    }
}

TEST_F(WorldCityBuilder, BadSettingsBuildNothing) {
    CitySettings s = SmallCity();
    // One bad value is enough to refuse the build. The caller gets null, no half-built city is
    // left in the scene, and the log names the setting at fault.
    s.blocksX = 0;
    EXPECT_EQ(CityBuilder::Build(nullptr, s, 1), nullptr);
    EXPECT_EQ(GameObject::Find("City"), nullptr);
    EXPECT_TRUE(Log::Contains("blocksX"));
}

TEST_F(WorldCityBuilder, WalkMeshJoinsPavementsAndKeepsOutOfBuildingsAndWater) {
    std::vector<float> progress;
    // The callback writes to a local by reference, so `progress` has to outlive the build. It is
    // read only after the wait below.
    City* city = CityBuilder::Build(nullptr, SmallCity(true), 9, [&](float p) { progress.push_back(p); });
    // The city opens while its walk mesh builds on worker threads.
    EXPECT_TRUE(NavMesh::IsBuilding());
    // Paths and samples need the finished mesh, so this has to come before any query.
    NavMesh::WaitForBuild();
    ASSERT_TRUE(NavMesh::IsBuilt());
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    const CityLayout& L = city->layout();

    NavMeshPath path;
    const Vector3 from = L.spawnPoints[1];
    const Vector3 to = L.spawnPoints[5];
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::kAllAreas, path));
    // A partial path would stop short of its goal; a complete one shows that the pavements of
    // different blocks are joined, across the roads between them.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);

    // Inside a building the nearest walkable ground is outside its walls.
    const CityBuilding& b = L.buildings.front();
    NavMeshHit hit;
    // The search starts at the middle of the building, so its reach of 60 has to be wide enough to
    // get past the walls.
    ASSERT_TRUE(NavMesh::SamplePosition(b.rect.center(L.kerbHeight), hit, 60.0f, NavMesh::kAllAreas));
    EXPECT_FALSE(b.rect.Contains(hit.position.x, hit.position.z));

    // The open water has no walk mesh; the island does.
    const Vector3 sea{L.islandCenter.x, L.waterLevel, L.harbourLineZ - 30.0f};
    EXPECT_FALSE(NavMesh::SamplePosition(sea, hit, 5.0f, NavMesh::kAllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition(L.islandSpawn, hit, 1.0f, NavMesh::kAllAreas));

    // Roads are their own area, so pedestrians can be kept on the pavements.
    const Vector3 roadMid = (L.roads[0].start + L.roads[0].end) * 0.5f;
    // The short reach of 0.5 keeps the sample on the road instead of letting it slip to a
    // pavement.
    ASSERT_TRUE(NavMesh::SamplePosition(roadMid, hit, 0.5f, NavMesh::kAllAreas));
    EXPECT_EQ(hit.area, kNavAreaRoad);
}

}  // namespace
}  // namespace qv
