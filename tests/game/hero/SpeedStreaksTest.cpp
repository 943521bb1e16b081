/*
 * Loads the gameplay scene, holds the stick forward and follows the children of the warp object
 * for 90 frames. The ends of each streak are checked in viewport coordinates, for where they lie
 * on the screen, and its centre in camera space, for how it moves. The positions kept from the
 * frame before tell a streak that came nearer from one that was placed anew.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/hero/SpeedStreaks.h"
#include "game/scenes/GameScenes.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

// The speed lines of the real gameplay scene while the hero runs down the pavement.
class SpeedStreaksTest : public EngineTest {
protected:
    // The scenes must be registered before one is loaded by name, and the intro flag is set before
    // the load. The last second brings the hero up to a run, so the test starts with the stick
    // still held.
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Reachability::Reset();
        Log::SetEcho(false);
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
        RegisterGameScenes();
        ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
        Frames(5);
        TouchControls::SetAxis("Vertical", 1.0f);
        Seconds(1.0);
    }
    // This also runs when an assertion ends the test early, with the stick still forward, so it is
    // let go here.
    void TearDown() override {
        TouchControls::SetAxis("Vertical", 0.0f);
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
};

TEST_F(SpeedStreaksTest, LinesStreamPastOverTheSidesOfTheScreen) {
    GameObject* warp = Qorvan_GameManager::ins->Warp.Get();
    ASSERT_NE(warp, nullptr);
    ASSERT_TRUE(warp->activeInHierarchy()) << "shown while running";
    const Camera* camera = warp->GetComponentInParent<Camera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_GT(warp->transform()->childCount(), 0);

    std::map<const Transform*, Vector3> last;
    int passed = 0;
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        int onScreen = 0;
        for (int i = 0; i < warp->transform()->childCount(); ++i) {
            const Transform* streak = warp->transform()->GetChild(i);
            bool seen = false;
            // These are the two ends along the streak's local z axis; TransformPoint applies its
            // scale and rotation.
            for (float end : {-0.5f, 0.5f}) {
                const Vector3 v = camera->WorldToViewportPoint(streak->TransformPoint({0.0f, 0.0f, end}), 1280, 720);
                ASSERT_GT(v.z, camera->nearClipPlane()) << "in front of the camera";
                // An end off the screen is no failure; the other end may still be in view.
                if (v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) continue;
                // With x rescaled to -1..1, the limit of 0.6 allows x up to 0.2 or from 0.8 on: x
                // = 0.25 gives 0.5 and fails.
                seen = true;
                // Over the outer part of either side, never across the middle where the hero runs.
                EXPECT_GE(std::fabs(v.x * 2.0f - 1.0f), 0.6f) << "streak " << i << " frame " << frame;
            }
            // Counted once per streak, even when both ends are in view.
            if (seen) ++onScreen;

            // Each comes straight at the camera, or has gone past and starts again elsewhere.
            const Vector3 at = camera->transform()->InverseTransformPoint(streak->position());
            if (auto it = last.find(streak); it != last.end()) {
                const Vector3 before = it->second;
                // A sideways shift means the streak was placed elsewhere. Without one its depth
                // must drop by more than 0.1 a frame, so going from 12 to 11.95 fails.
                if (std::fabs(at.x - before.x) > 1e-3f || std::fabs(at.y - before.y) > 1e-3f)
                    ++passed;
                else
                    EXPECT_LT(at.z, before.z - 0.1f) << "streak " << i << " moves towards the camera";
            }
            last[streak] = at;
        }
        EXPECT_GE(onScreen, 8) << "frame " << frame;
    }
    EXPECT_GE(passed, 10) << "streaks keep passing and coming again";

    TouchControls::SetAxis("Vertical", 0.0f);
    Seconds(1.0);
    EXPECT_FALSE(warp->activeInHierarchy()) << "gone when the hero stops";
}

}  // namespace
}  // namespace qv::test
