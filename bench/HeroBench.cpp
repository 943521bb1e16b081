#include <benchmark/benchmark.h>

#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "game/scenes/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

namespace {

// One frame of the city with the hero running along the pavement (stick full
// forward): input, movement, ground ray, root motion, footsteps, follow camera, with
// the level's targets out of the way. The
// hero is put back at its start every five seconds of running, out of the timing, so
// it keeps running rather than standing against a wall.
void BM_HeroRunningCityFrame(benchmark::State& state) {
    qv::Engine::Reset();
    qv::Prefs::UseMemory();
    qv::Log::SetEcho(false);
    qv::Prefs::SetInt(qv::ProgressKeys::kFirstPlayWrestling, 1);
    qv::RegisterGameScenes();
    qv::Engine::Get().LoadSceneNow("GamePlayScene");
    for (int i = 0; i < 10; ++i) qv::Engine::Get().Tick(1.0 / 60.0);
    // Running through the level's targets would win the level and freeze the game.
    for (qv::GameObject* root : qv::Engine::Get().activeScene()->GetRootGameObjects()) {
        if (root->name() == "Level_Targets") root->SetActive(false);
    }
    qv::GameObject* hero = qv::Qorvan_GameManager::ins->Ground_Hero.Get();
    const qv::Vector3 start = hero->transform()->position();
    const qv::Quaternion facing = hero->transform()->rotation();
    qv::TouchControls::SetAxis("Vertical", 1.0f);
    int frames = 0;
    const std::uint64_t stepsBefore = qv::Time::fixedStepCount();
    for (auto _ : state) {
        qv::Engine::Get().Tick(1.0 / 60.0);
        if (++frames % 300 == 0) {
            state.PauseTiming();
            hero->transform()->SetPositionAndRotation(start, facing);
            hero->GetComponent<qv::Rigidbody>()->SetVelocity(qv::Vector3::Zero());
            state.ResumeTiming();
        }
    }
    state.counters["grounded"] = hero->GetComponent<qv::ThirdPersonCharacter>()->m_IsGrounded ? 1.0 : 0.0;
    state.counters["steps_per_frame"] =
        static_cast<double>(qv::Time::fixedStepCount() - stepsBefore) / static_cast<double>(frames > 0 ? frames : 1);
    qv::Engine::Reset();
}
BENCHMARK(BM_HeroRunningCityFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
