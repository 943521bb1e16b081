#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/levelmanager.h"
#include "game/flying/BasicBehaviour.h"
#include "game/flying/FlyBehaviour.h"
#include "game/flying/FlyingHero.h"
#include "game/flying/MoveBehaviour.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/GameScenes.h"
#include "platform/core/Scene.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

// The real gameplay scene, whose builder equips the flying hero while it is still hidden.
class FlyingHeroGamePlayTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before the first write, so that the flag set below goes to the in-memory
        // store.
        Prefs::UseMemory();
        Reachability::Reset();
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
        RegisterGameScenes();
    }
    void TearDown() override {
        // The time scale is shared by the whole engine, so it goes back to 1 before the next test
        // runs.
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
};

TEST_F(FlyingHeroGamePlayTest, FlightFollowsTheControllersModeSwitches) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
    Frames(1);
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    ASSERT_NE(game, nullptr);
    GameObject* flyer = game->Fly_Hero.Get();
    auto* flight = flyer->GetComponent<FlyBehaviour>();
    auto* manager = flyer->GetComponent<BasicBehaviour>();
    auto* body = flyer->GetComponent<Rigidbody>();
    ASSERT_NE(flight, nullptr);
    // More than one would mean the hero had been equipped twice.
    EXPECT_EQ(flyer->GetComponents<FlyBehaviour>().size(), 1u);

    // The second round starts from the hidden, walking hero that the first one leaves, so a switch
    // that works only once fails here.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        game->Fly_Button();
        Frames(2);
        EXPECT_TRUE(flyer->activeInHierarchy());
        EXPECT_FALSE(flight->fly) << "flight comes a second after the switch";
        // Passes the one-second delay with a tenth of a second to spare.
        Seconds(1.1);
        EXPECT_TRUE(flight->fly);
        EXPECT_FALSE(body->useGravity());
        EXPECT_TRUE(manager->IsCurrentBehaviour(flight->behaviourCode));
        // Sampled once flight is on, so half a second of sinking or rising by more than 1 cm shows
        // up below.
        const float y = flyer->transform()->position().y;
        Seconds(0.5);
        EXPECT_NEAR(flyer->transform()->position().y, y, 0.01f) << "hovering where it took off";

        // A mission trigger lands the hero; the toggle reaches it while hidden.
        game->No_Fly();
        Seconds(1.1);
        EXPECT_FALSE(flyer->activeInHierarchy());
        EXPECT_FALSE(flight->fly);
        EXPECT_TRUE(body->useGravity());
        EXPECT_TRUE(manager->IsCurrentBehaviour(flyer->GetComponent<MoveBehaviour>()->behaviourCode));
    }
}

// In flight the cape streams out behind the hero, against the way he flies, and
// never stands up off his back.
TEST_F(FlyingHeroGamePlayTest, TheCapeTrailsBehindInFlight) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
    Frames(1);
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    ASSERT_NE(game, nullptr);
    GameObject* flyer = game->Fly_Hero.Get();
    game->Fly_Button();
    Seconds(1.2);
    ASSERT_TRUE(flyer->GetComponent<FlyBehaviour>()->fly);
    auto* body = flyer->GetComponent<Rigidbody>();
    // The cape of the flying model that level set-up dresses (hero 0, the one chosen).
    const Renderer* cape = levelmanager::instance->cape_Flying.Get();
    ASSERT_NE(cape, nullptr);
    ASSERT_TRUE(cape->gameObject()->activeInHierarchy());
    const Transform* cloth = cape->transform();
    ASSERT_NE(cloth, nullptr);

    TouchControls::SetAxis("Vertical", 1.0f);
    Seconds(2.0);
    for (int frame = 0; frame < 60; frame += 10) {
        Frames(10);
        const Vector3 velocity = body->velocity();
        ASSERT_GT(velocity.Magnitude(), 3.0f) << "flying on";
        // From the cape's top, where it hangs from the shoulders, to the middle of the cloth.
        const Vector3 along = (cloth->position() - cloth->parent()->position()).Normalized();
        EXPECT_LT(Vector3::Dot(along, velocity.Normalized()), -0.85f) << "behind the flight, frame " << frame;
        EXPECT_LT(Vector3::Dot(along, Vector3::Up()), 0.5f) << "not standing up, frame " << frame;
    }
    TouchControls::SetAxis("Vertical", 0.0f);
}

}  // namespace
}  // namespace qv
