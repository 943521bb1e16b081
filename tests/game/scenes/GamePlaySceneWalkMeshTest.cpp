/*
 * Loads the gameplay scene three times in one process and checks that the walk mesh built on the
 * first entry is kept on the next two. The fixture clears the cached mesh before and after each
 * test, since that cache outlives a scene. The first load gives the reference triangle and polygon
 * counts, and the later loads are compared with them. The log then confirms how often the mesh was
 * built and how often it was kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/ProgressKeys.h"
#include "game/scenes/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// Restart, Retry and Next Level open "GamePlayScene" again: the city registers
// its geometry afresh each time, and the walk mesh built for the first entry
// must serve every later one.
class GamePlaySceneWalkMesh : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NavMesh::ForgetCache();
        Prefs::UseMemory();
        Log::SetEcho(false);
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
        RegisterGameScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        NavMesh::ForgetCache();
    }
};

TEST_F(GamePlaySceneWalkMesh, EnteringTheCityAgainKeepsItsGeometryAndItsMesh) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
    // Wait for the build to end before counting, so that the polygon count is the finished mesh's.
    NavMesh::WaitForBuild();
    ASSERT_TRUE(NavMesh::IsBuilt());
    const int triangles = NavMeshWorld::Get().RegisteredGeometry().triangleCount();
    ASSERT_GT(triangles, 0);
    const int polygons = NavMesh::PolygonCount();

    for (int entry = 2; entry <= 3; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
        Frames(2);
        EXPECT_EQ(NavMeshWorld::Get().RegisteredGeometry().triangleCount(), triangles);
        EXPECT_FALSE(NavMesh::IsBuilding()) << "the city's walk mesh is being built again";
        EXPECT_EQ(NavMesh::PolygonCount(), polygons);
    }
    // Three loads in all: the first builds, entries 2 and 3 keep, hence 1 and 2.
    EXPECT_EQ(Log::CountContaining("walk mesh built"), 1u);
    EXPECT_EQ(Log::CountContaining("walk mesh kept"), 2u);
}

}  // namespace
}  // namespace qv::test
