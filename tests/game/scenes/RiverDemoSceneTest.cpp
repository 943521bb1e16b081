#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/scenes/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// The intro path switches the city off and adds the river: the ring must then
// stand on firm ground, or the hero would fall through the world at the start.
TEST(RiverDemoScene, TheIntroRingStandsOnTheIslandOnceTheRiverIsAdded) {
    Engine::Reset();
    Prefs::UseMemory();
    Log::SetEcho(false);
    Log::ClearKept();
    Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 0);
    RegisterGameScenes();
    ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
    for (int i = 0; i < 3; ++i) Engine::Get().Tick(1.0 / 60.0);

    EXPECT_NE(Engine::Get().FindScene("RiverDemo"), nullptr);
    EXPECT_EQ(Log::CountContaining("couldn't be loaded"), 0u);
    GameObject* ring = GameObject::Find("Wrestling_Level");
    ASSERT_NE(ring, nullptr);
    GameObject* river = GameObject::Find("River");
    ASSERT_NE(river, nullptr);
    EXPECT_EQ(river->transform()->position(), ring->transform()->position()) << "the river is laid round the ring";

    RaycastHit hit;
    const Vector3 above = ring->transform()->position() + Vector3(10.0f, 5.0f, 10.0f);
    ASSERT_TRUE(Physics::Raycast(above, Vector3::Down(), hit, 20.0f)) << "no ground beside the ring";
    EXPECT_NEAR(hit.point.y, ring->transform()->position().y, 0.05f) << "the island is level with the ring's base";
    Engine::Reset();
}

}  // namespace
}  // namespace qv::test
