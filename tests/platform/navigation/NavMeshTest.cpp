/*
 * Checks synchronous walk mesh builds and the queries that run on the result. Tests register
 * boxes, triangles or scene sources, call `NavMesh::Build`, and then ask for paths or nearest
 * points, judging refusals by the return value and the logged reason. Registered geometry stays
 * after a build, so a test can build again with other settings or add to what is there. The
 * expected numbers come from the yard, which reaches 15 m from its centre, and an agent radius of
 * 0.3 m.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/services/Log.h"
#include "tests/platform/navigation/NavFixture.h"

namespace qv::test {
namespace {

using NavMeshBuild = NavFixture;
using NavMeshPathQuery = NavFixture;
using NavMeshSample = NavFixture;

TEST_F(NavMeshBuild, YardMeshSpansTheFloorKeptAnAgentRadiusFromItsEdges) {
    BuildYard();
    ASSERT_TRUE(NavMesh::IsBuilt());
    const std::vector<Vector3> vertices = NavMesh::Vertices();
    ASSERT_FALSE(vertices.empty());
    // The bounds start from a real vertex, which is why the list must not be empty.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // Edges fall on the voxel grid, so they may be off by up to a cell from the ideal -14.7 and
    // 14.7.
    const float cell = NavMesh::settings().cellSize;
    EXPECT_NEAR(lo.x, -15.0f + 0.3f, cell);
    EXPECT_NEAR(hi.x, 15.0f - 0.3f, cell);
    EXPECT_NEAR(lo.z, -15.0f + 0.3f, cell);
    EXPECT_NEAR(hi.z, 15.0f - 0.3f, cell);
    EXPECT_NEAR(lo.y, 0.0f, 0.25f);
    EXPECT_NEAR(hi.y, 0.0f, 0.25f);
    EXPECT_GT(NavMesh::PolygonCount(), 0);
}

TEST_F(NavMeshBuild, RefusesWhatItCannotBuildAndKeepsThePreviousMesh) {
    BuildYard();
    const std::size_t before = NavMesh::Vertices().size();

    struct Case {
        const char* what;
        NavMeshBuildSettings settings;
        const char* message;
    };
    std::vector<Case> cases;
    // Starts from default settings and changes one, so each refusal has a single cause.
    auto with = [](auto change) {
        NavMeshBuildSettings s;
        change(s);
        return s;
    };
    cases.push_back({"zero cell size", with([](auto& s) { s.cellSize = 0.0f; }), "cell size"});
    cases.push_back({"negative height", with([](auto& s) { s.agentHeight = -1.0f; }), "agent height"});
    cases.push_back({"NaN radius", with([](auto& s) { s.agentRadius = std::nanf(""); }), "agent radius"});
    cases.push_back({"vertical slope", with([](auto& s) { s.maxSlope = 90.0f; }), "max slope"});
    cases.push_back({"tiny tiles", with([](auto& s) { s.tileSize = 4; }), "tile size"});
    cases.push_back({"climb over head", with([](auto& s) { s.maxClimb = 2.0f; }), "max climb"});
    for (const Case& c : cases) {
        // Cleared for each case, so a message left by an earlier one can't satisfy the checks.
        Log::ClearKept();
        EXPECT_FALSE(NavMesh::Build(c.settings)) << c.what;
        EXPECT_TRUE(Log::Contains(c.message)) << c.what;
        EXPECT_TRUE(Log::Contains("the previous walk mesh stays")) << c.what;
        EXPECT_TRUE(NavMesh::IsBuilt()) << c.what;
        // A failed build must not touch the mesh in use: it is still built and has as many
        // vertices as before.
        EXPECT_EQ(NavMesh::Vertices().size(), before) << c.what;
    }
}

TEST_F(NavMeshBuild, FailsWithAReasonWhenNothingIsWalkable) {
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(Log::Contains("no geometry"));

    AddWall();
    // The wall counts as geometry but not as ground, so the reason changes from the one above.
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(Log::Contains("nothing walkable"));

    // A ledge narrower than two agent radii erodes away entirely.
    ASSERT_TRUE(NavMesh::AddBox({20.0f, 0.0f, 0.0f}, {0.2f, 0.5f, 5.0f}, Quaternion::Identity()));
    // The box is given by half sizes, so the ledge is 0.4 m wide. The agent needs 0.3 m on each
    // side, 0.6 m in all, and nothing is left.
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(Log::Contains("no walkable surface"));
    EXPECT_FALSE(NavMesh::IsBuilt());
}

TEST_F(NavMeshBuild, BadGeometryIsRefusedAndAddsNothing) {
    const float nan = std::nanf("");
    EXPECT_FALSE(NavMesh::AddBox({0, 0, 0}, {-1, 1, 1}, Quaternion::Identity()));
    EXPECT_FALSE(NavMesh::AddBox({nan, 0, 0}, {1, 1, 1}, Quaternion::Identity()));
    // A quaternion of zero length describes no rotation and can't be normalised.
    EXPECT_FALSE(NavMesh::AddBox({0, 0, 0}, {1, 1, 1}, Quaternion(0, 0, 0, 0)));
    // Areas serve as bits of a mask, `1 << area`, so 31 is the highest a 32-bit mask can hold.
    EXPECT_FALSE(NavMesh::AddBox({0, 0, 0}, {1, 1, 1}, Quaternion::Identity(), 32));
    EXPECT_FALSE(NavMesh::AddBox({0, 0, 0}, {1, 1, 1}, Quaternion::Identity(), -2));
    const std::vector<Vector3> quad = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // Five indices don't make whole triangles. The next call has whole ones but names vertex 4 of
    // a list that ends at 3.
    EXPECT_FALSE(NavMesh::AddTriangles(quad, {0, 1, 2, 0, 2}));
    EXPECT_FALSE(NavMesh::AddTriangles(quad, {0, 1, 4}));
    EXPECT_FALSE(NavMesh::AddTriangles({{0, 0, 0}, {0, nan, 1}, {1, 0, 0}}, {0, 1, 2}));
    // One message for each of the eight refused calls.
    EXPECT_EQ(Log::CountContaining("NavMesh.Add"), 8u);
    // Still no geometry: a refused call leaves nothing behind, not even its valid triangles.
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(Log::Contains("no geometry"));
}

// Faces wound clockwise seen from above are floors; the same triangles wound the
// other way face down, and slopes steeper than the limit are walls.
TEST_F(NavMeshBuild, OnlyUpwardFacingSurfacesWithinTheSlopeLimitAreWalkable) {
    struct Case {
        const char* what;
        // The slope is atan(rise / 10): 5.77 gives 30 degrees and 17.3 gives 60.
        float rise;  // metres over the 10 m run
        bool flipped;
        bool walkable;
    };
    const Case cases[] = {
        {"flat floor", 0.0f, false, true},
        {"30 degree ramp", 5.77f, false, true},
        {"60 degree slope", 17.3f, false, false},
        {"floor facing down", 0.0f, true, false},
    };
    for (const Case& c : cases) {
        // Drops the triangles of the previous case, which would otherwise be built along with this
        // one.
        Engine::Reset();
        const std::vector<Vector3> vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, c.rise, 5}, {5, c.rise, -5}};
        // The flipped list swaps the last two corners of each triangle, turning its face over
        // without moving a vertex.
        const std::vector<int> indices =
            c.flipped ? std::vector<int>{0, 2, 1, 0, 3, 2} : std::vector<int>{0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(NavMesh::AddTriangles(vertices, indices));
        EXPECT_EQ(NavMesh::Build(), c.walkable) << c.what;
        NavMeshHit hit;
        // The middle of the quad lies at half the rise. Where the build failed there is no mesh,
        // and the query must answer no as well.
        EXPECT_EQ(NavMesh::SamplePosition({0, c.rise * 0.5f, 0}, hit, 1.0f, NavMesh::kAllAreas), c.walkable) << c.what;
    }
}

TEST_F(NavMeshBuild, TilesBuiltOnManyThreadsGiveTheSameMeshAsOne) {
    NavMeshBuildSettings settings;
    // Small tiles split the yard into several, so the workers have something to share out.
    settings.tileSize = 32;
    settings.workerThreads = 1;
    BuildYard(settings);
    EXPECT_GT(NavMesh::TileCount(), 4);
    const std::vector<Vector3> single = NavMesh::Vertices();

    settings.workerThreads = 4;
    ASSERT_TRUE(NavMesh::Build(settings));
    const std::vector<Vector3> threaded = NavMesh::Vertices();
    ASSERT_EQ(single.size(), threaded.size());
    // Vertices are compared by index, so the order in which threads finish must not affect the
    // order of the tiles.
    for (std::size_t i = 0; i < single.size(); ++i) ASSERT_EQ(single[i], threaded[i]) << i;
}

TEST_F(NavMeshBuild, ReportsProgressUpToDoneFromTheCallingThread) {
    NavMeshBuildSettings settings;
    settings.tileSize = 32;
    settings.workerThreads = 3;
    AddYard();
    std::vector<float> progress;
    // The callback appends to a plain vector without a lock, which works only because it runs on
    // the calling thread.
    ASSERT_TRUE(NavMesh::Build(settings, [&](float p) { progress.push_back(p); }));
    // At least one report must come between the starting 0 and the final 1.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    // Equal neighbours are allowed here; progress may stand still but never go back.
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);

    // A callback that throws is reported once; the build itself goes on.
    Log::ClearKept();
    EXPECT_TRUE(NavMesh::Build(settings, [](float) { throw std::runtime_error("bar gone"); }));
    EXPECT_EQ(Log::CountContaining("progress callback failed"), 1u);
}

// A scene builder places sources and builds before its objects wake.
TEST_F(NavMeshBuild, ReadsEnabledSourcesOfTheSceneBeingBuilt) {
    Engine::Get().RegisterScene("NavYard", [](Scene&) {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->transform()->SetLocalScale({30, 1, 30});
        ground->AddComponent<NavMeshSource>();
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(kWallCenter);
        // `SetBox` takes full sizes while `kWallHalf` holds half sizes, hence the doubling.
        wall->AddComponent<NavMeshSource>()->SetBox({}, kWallHalf * 2.0f);
        // Not walkable still blocks: the wall cuts a hole in the floor, and its own top gets no
        // mesh.
        wall->GetComponent<NavMeshSource>()->SetArea(NavMesh::kNotWalkableArea);
        GameObject* switchedOff = GameObject::Create("SwitchedOff");
        switchedOff->transform()->SetPosition({0, 3.0f, 10.0f});
        // Centred at y = 3 and 1 m high, its top is at 3.5, the height sampled below. A hit there
        // would mean the disabled source had been read.
        switchedOff->AddComponent<NavMeshSource>()->SetBox({}, {4, 1, 4});
        switchedOff->GetComponent<NavMeshSource>()->SetEnabled(false);
        // Runs inside the scene builder, so the sources must be found before the scene has
        // finished loading.
        EXPECT_TRUE(NavMesh::Build());
    });
    ASSERT_TRUE(Engine::Get().LoadSceneNow("NavYard"));
    ASSERT_TRUE(NavMesh::IsBuilt());

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 0}, hit, 0.5f, NavMesh::kAllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 2, 0}, hit, 0.5f, NavMesh::kAllAreas)) << "wall top is not walkable";
    EXPECT_FALSE(NavMesh::SamplePosition({0, 3.5f, 10.0f}, hit, 0.5f, NavMesh::kAllAreas)) << "disabled source";
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path));
    // A straight path has two corners; more of them show that the wall was taken into account.
    EXPECT_GT(path.corners.size(), 2u);
}

TEST_F(NavMeshBuild, ClearDropsTheMeshAndTheRegisteredGeometry) {
    BuildYard();
    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_TRUE(NavMesh::Vertices().empty());
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path));
    // The failed query sets the status as well as returning false.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    // Fails for want of geometry, which shows that `Clear` drops the registered boxes along with
    // the mesh.
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(Log::Contains("no geometry"));
}

TEST_F(NavMeshPathQuery, GoesRoundTheWallWithoutCuttingThroughIt) {
    BuildYard();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 1}, {5, 0, -1}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_TRUE(Near(path.corners.front(), {-5, 0, 1}, 0.25f));
    EXPECT_TRUE(Near(path.corners.back(), {5, 0, -1}, 0.25f));
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        // Corners may all be clear of the wall while the line between two of them crosses it, so
        // each segment is tested.
        EXPECT_FALSE(CrossesWall(path.corners[i - 1], path.corners[i], 0.1f)) << "segment " << i;
    }
    // Round either end of the 8 m wall: at least 2 x sqrt(5^2 + 4^2).
    EXPECT_GT(path.Length(), 12.5f);
    // Round the end at z = 4 the legs are sqrt(25 + 9) = 5.8 and sqrt(25 + 25) = 7.1, about 12.9
    // m. The limit leaves room for the wall's thickness and the agent's clearance but not for a
    // long detour.
    EXPECT_LT(path.Length(), 15.0f);
}

TEST_F(NavMeshPathQuery, UnreachableEndsGivePartialOrInvalidPaths) {
    AddYard();
    AddWall();
    // An island platform 4 m off the yard's east edge.
    ASSERT_TRUE(NavMesh::AddBox({22, -0.5f, 0}, {3, 0.5f, 3}, Quaternion::Identity()));
    // A closed 4 x 3 x 4 m shed standing on the yard.
    ASSERT_TRUE(NavMesh::AddBox({-8, 1.5f, -8}, {2, 1.5f, 2}, Quaternion::Identity(), NavMesh::kNotWalkableArea));
    ASSERT_TRUE(NavMesh::Build());

    NavMeshPath path;
    // A partial path also returns true, so callers that must arrive have to read the status.
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {22, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // It stops at the yard's edge nearest the island.
    EXPECT_TRUE(Near(path.corners.back(), {15.0f - 0.3f, 0, 0}, 0.5f));

    struct Case {
        const char* what;
        Vector3 from, to;
    };
    const Case invalid[] = {
        {"goal inside the shed", {-5, 0, 0}, {-8, 0, -8}},
        {"goal far off the mesh", {-5, 0, 0}, {100, 0, 0}},
        {"start high above", {-5, 10, 0}, {5, 0, 0}},
    };
    // `path` still holds the corners of the partial path when the first case runs, so a failed
    // query has to empty it.
    for (const Case& c : invalid) {
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, NavMesh::kAllAreas, path)) << c.what;
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << c.what;
        EXPECT_TRUE(path.corners.empty()) << c.what;
    }

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(NavMesh::CalculatePath({nan, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_TRUE(Log::Contains("not a number"));
}

// A road of area 3 runs north-south across the yard and splits it in two.
TEST_F(NavMeshPathQuery, AreaMaskKeepsPathsOffExcludedAreas) {
    constexpr int kRoad = 3;
    AddYard();
    // The road covers x from -2 to 2 with its top level with the yard's. Where the two overlap,
    // the checks below need the road's area to win.
    ASSERT_TRUE(NavMesh::AddBox({0, -0.5f, 0}, {2, 0.5f, 15}, Quaternion::Identity(), kRoad));
    ASSERT_TRUE(NavMesh::Build());
    // Bit n of a mask admits area n, so this one lets in ordinary ground and leaves out the road.
    const int pavement = 1 << NavMesh::kWalkableArea;

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, pavement, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, -1.9f) << "stops at the kerb";

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({-8, 0, 0}, hit, 20.0f, 1 << kRoad));
    EXPECT_EQ(hit.area, kRoad);
    // From x = -8 the nearest road is its west edge at -2. The search starts on pavement, which
    // the mask must skip.
    EXPECT_NEAR(hit.position.x, -2.0f, 0.35f);
    // The point lies in the middle of the road with pavement 2 m away on either side, out of reach
    // of 1 m.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1.0f, pavement));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 20.0f, 1 << 7)) << "no polygon has area 7";
}

TEST_F(NavMeshPathQuery, CrossesTileBordersOnALargeTiledMesh) {
    NavMeshBuildSettings settings;
    settings.tileSize = 32;
    AddYard(60.0f);
    ASSERT_TRUE(NavMesh::Build(settings));
    EXPECT_GT(NavMesh::TileCount(), 100);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-55, 0, -55}, {55, 0, 55}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // The diagonal of a 110 m square, about 155.6 m. A path that kinked at tile borders would come
    // out longer.
    EXPECT_NEAR(path.Length(), std::sqrt(2.0f) * 110.0f, 0.5f);
}

TEST_F(NavMeshSample, FindsTheNearestWalkablePointWithinTheDistance) {
    BuildYard();
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected;
    };
    const float edge = 15.0f - 0.3f;
    // Cases come in pairs about the limit: 1.5 m above the floor is found within 2 m but not 1 m,
    // and x = 18 is 3.3 m from the edge at 14.7, within 4 m but not 3 m. Next to the wall, the
    // nearest point is 0.7 m aside and 2 m down, about 2.1 m away.
    const Case cases[] = {
        {"above the floor", {3, 1.5f, 2}, 2.0f, true, {3, 0, 2}},
        {"too high above", {3, 1.5f, 2}, 1.0f, false, {}},
        {"beside the yard", {18, 0, 4}, 4.0f, true, {edge, 0, 4}},
        {"beyond the distance", {18, 0, 4}, 3.0f, false, {}},
        {"on the wall top", {0, 2, 0}, 0.5f, false, {}},
        {"next to the wall", {-0.1f, 2, 0}, 2.5f, true, {-0.5f - 0.3f, 0, 0}},
        {"unbounded distance", {500, 0, 500}, std::numeric_limits<float>::infinity(), true, {edge, 0, edge}},
        {"huge distance", {3, 0, 2}, 1e30f, true, {3, 0, 2}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, NavMesh::kAllAreas), c.found) << c.what;
        // `hit.hit` must agree with the return value, also when nothing is found.
        EXPECT_EQ(hit.hit, c.found) << c.what;
        if (!c.found) continue;
        EXPECT_TRUE(Near(hit.position, c.expected, 0.5f)) << c.what;
        // The distance is measured in three dimensions to the point found, so height counts too.
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.point, hit.position), 1e-3f) << c.what;
        EXPECT_EQ(hit.area, NavMesh::kWalkableArea) << c.what;
    }
}

TEST_F(NavMeshSample, RefusesBadInputAndAnswersNoWithoutAMesh) {
    NavMeshHit hit;
    // Asked before anything is built: the answer is no, not an error.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::kAllAreas));
    BuildYard();
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, -1.0f, NavMesh::kAllAreas));
    EXPECT_TRUE(Log::Contains("negative"));
    EXPECT_FALSE(NavMesh::SamplePosition({0, std::nanf(""), 0}, hit, 5.0f, NavMesh::kAllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, std::nanf(""), NavMesh::kAllAreas));
    // One for the point and one for the distance; the negative distance has its own message.
    EXPECT_EQ(Log::CountContaining("not a number"), 2u);
}

}  // namespace
}  // namespace qv::test
