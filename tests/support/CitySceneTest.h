#pragma once
#include "game/core/ProgressKeys.h"
#include "game/scenes/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// The real gameplay scene on the city path (the intro played), on a fresh in-memory
/// store, loaded before each case.
class CitySceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Reachability::Reset();
        Log::SetEcho(false);
        RegisterGameScenes();
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
        ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
};

}  // namespace qv::test
