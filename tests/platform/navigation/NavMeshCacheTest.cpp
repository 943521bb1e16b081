#include <gtest/gtest.h>

#include "platform/navigation/NavMeshPath.h"
#include "tests/platform/navigation/NavFixture.h"

namespace qv::test {
namespace {

class NavMeshCacheTest : public NavFixture {
protected:
    static NavMeshPath PathRoundTheWall() {
        NavMeshPath path;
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
    EXPECT_EQ(straight.corners.size(), 2u);
}

}  // namespace
}  // namespace qv::test
