/*
 * Checks when a mesh already built is used again within one run and when geometry must be built
 * afresh. The first tests reset the engine and add the yard again by hand, then compare paths and
 * log messages. The later ones register two scenes that add their own ground and start a
 * background build, and open them through the engine, which also shows that one scene's geometry
 * does not linger in the next. The mesh in memory outlives Engine::Reset, so the tests that need a
 * clean start call NavMesh::ForgetCache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshWorld.h"
#include "tests/platform/navigation/NavFixture.h"
#include "tests/support/TempDir.h"

namespace qv::test {
namespace {

class NavMeshCacheTest : public NavFixture {
protected:
    static NavMeshPath PathRoundTheWall() {
        NavMeshPath path;
        // Both ends lie on the line z = 0 on opposite sides of the wall, so the path is straight
        // exactly when the wall is missing.
        NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::kAllAreas, path);
        return path;
    }
};

TEST_F(NavMeshCacheTest, RebuildingTheSameSceneReusesTheMeshAndAnswersTheSame) {
    BuildYard();
    const NavMeshPath first = PathRoundTheWall();
    ASSERT_EQ(first.status, NavMeshPathStatus::PathComplete);
    const int polygons = NavMesh::PolygonCount();

    Engine::Reset();  // a scene load throws the mesh away...
    // Without this the messages of the first build would still be in the log and could satisfy the
    // check below.
    Log::ClearKept();
    BuildYard();  // ...and the scene builds the same geometry again
    EXPECT_TRUE(Log::Contains("walk mesh reused"));
    EXPECT_EQ(NavMesh::PolygonCount(), polygons);
    const NavMeshPath again = PathRoundTheWall();
    ASSERT_EQ(again.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(again.corners.size(), first.corners.size());
    for (std::size_t i = 0; i < first.corners.size(); ++i) EXPECT_TRUE(Near(again.corners[i], first.corners[i], 1e-4f));
}

TEST_F(NavMeshCacheTest, DifferentGeometryIsBuiltAfresh) {
    BuildYard();
    Engine::Reset();
    Log::ClearKept();
    AddYard();  // no wall this time: the straight path must not go round it
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(Log::Contains("walk mesh built"));
    const NavMeshPath straight = PathRoundTheWall();
    ASSERT_EQ(straight.status, NavMeshPathStatus::PathComplete);
    // Two corners are the start and the end, with no bend between them. A mesh wrongly reused from
    // the walled yard would give more.
    EXPECT_EQ(straight.corners.size(), 2u);
}

// Scenes that register their ground with NavMesh while they are built, as the
// city does: "YardScene" a 30 m yard round the origin, "FarYardScene" one 100 m away.
class NavMeshSceneGeometryTest : public NavFixture {
protected:
    // Handed to BuildInBackground by the scenes below. Open runs one frame more, 6 in all, before
    // it expects the mesh to be there.
    static constexpr int kLanding = 5;

    void SetUp() override {
        NavFixture::SetUp();
        NavMesh::ForgetCache();
        // The returned builder captures x by value, since it is called long after yardAt has
        // returned. The box is given by centre and half extents: centre y -0.5 and half height 0.5
        // put the walking surface at y = 0, and half width 15 makes the ground span x - 15 to x +
        // 15.
        const auto yardAt = [](float x) {
            return [x](Scene&) {
                GameObject::Create("Ground");
                ASSERT_TRUE(NavMesh::AddBox({x, -0.5f, 0.0f}, {15.0f, 0.5f, 15.0f}, Quaternion::Identity()));
                ASSERT_TRUE(NavMesh::BuildInBackground({}, {}, kLanding));
            };
        };
        Engine::Get().RegisterScene("YardScene", yardAt(0.0f));
        Engine::Get().RegisterScene("FarYardScene", yardAt(100.0f));
    }
    void TearDown() override {
        NavMesh::SetCacheDirectory("");
        NavMesh::ForgetCache();
        NavFixture::TearDown();
    }
    static void Open(const char* scene) {
        ASSERT_TRUE(Engine::Get().LoadSceneNow(scene));
        Frames(kLanding + 1);
        ASSERT_TRUE(NavMesh::IsBuilt());
    }
    // The search box is small beside the gap between the yards: the far ground starts at x = 85,
    // so it can't answer for x = 0.
    static bool WalkableAt(float x) {
        NavMeshHit hit;
        return NavMesh::SamplePosition({x, 0.0f, 0.0f}, hit, 1.0f, NavMesh::kAllAreas);
    }
    static std::vector<char> ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(NavMeshSceneGeometryTest, AScenesGeometryLeavesWithIt) {
    Open("YardScene");
    ASSERT_TRUE(WalkableAt(0.0f));
    const int boxTriangles = NavMeshWorld::Get().RegisteredGeometry().triangleCount();

    Open("FarYardScene");
    // Both scenes add one box, so the counts match. Ground left over from the first scene would
    // double the number.
    EXPECT_EQ(NavMeshWorld::Get().RegisteredGeometry().triangleCount(), boxTriangles);
    EXPECT_TRUE(WalkableAt(100.0f));
    EXPECT_FALSE(WalkableAt(0.0f)) << "the first yard's ground was built into the second scene's mesh";
}

TEST_F(NavMeshSceneGeometryTest, OpeningTheSameSceneAgainKeepsTheMeshAndItsFile) {
    TempDir dir("walkmesh");
    NavMesh::SetCacheDirectory(dir.path().string());
    Open("YardScene");
    const int triangles = NavMeshWorld::Get().RegisteredGeometry().triangleCount();
    const int polygons = NavMesh::PolygonCount();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const std::vector<char> file = ReadAll(files.front());

    for (int i = 0; i < 4; ++i) {
        // The Open above was the first entry, so the loop covers entries 2 to 5.
        SCOPED_TRACE("entry " + std::to_string(i + 2));
        Open("YardScene");
        EXPECT_EQ(NavMeshWorld::Get().RegisteredGeometry().triangleCount(), triangles);
        EXPECT_FALSE(NavMesh::IsBuilding());
        EXPECT_EQ(NavMesh::PolygonCount(), polygons);
    }
    // The log is not cleared in this test, so the counts cover all five entries: one build and
    // four times kept.
    EXPECT_EQ(Log::CountContaining("walk mesh built"), 1u);
    EXPECT_EQ(Log::CountContaining("walk mesh kept"), 4u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_EQ(ReadAll(files.front()), file) << "the mesh file was written again";
}

}  // namespace
}  // namespace qv::test
