#include <benchmark/benchmark.h>

#include "game/core/ProgressKeys.h"
#include "game/scenes/GameScenes.h"
#include "game/world/CityBuilder.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace {

void Fresh(bool cityPath) {
    qv::Engine::Reset();
    qv::Prefs::UseMemory();
    qv::Log::SetEcho(false);
    qv::Prefs::SetInt(qv::ProgressKeys::kFirstPlayWrestling, cityPath ? 1 : 0);
    qv::RegisterGameScenes();
}

// Opening "GamePlayScene": the builder, the wake-up of every object and the first
// frame, in which the controller and level set-up start. range(0) 1: the first
// entry of a run (walk mesh built cold); 0: a later entry (walk mesh reused).
void BM_GamePlaySceneOpen(benchmark::State& state) {
    Fresh(true);
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) qv::NavMesh::ForgetCache();
        state.ResumeTiming();
        qv::Engine::Get().LoadSceneNow("GamePlayScene");
        qv::Engine::Get().Tick(1.0 / 60.0);
        state.PauseTiming();
        qv::Engine::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GamePlaySceneOpen)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The city builder on its own, with and without the walk mesh, to show its share.
void BM_GamePlayCityOnly(benchmark::State& state) {
    Fresh(true);
    qv::Engine::Get().RegisterScene("CityOnly", [navMesh = state.range(0) != 0](qv::Scene&) {
        qv::CitySettings settings;
        settings.buildNavMesh = navMesh;
        qv::CityBuilder::Build(nullptr, settings, 20260101u);
    });
    for (auto _ : state) {
        qv::Engine::Get().LoadSceneNow("CityOnly");
        state.PauseTiming();
        qv::Engine::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GamePlayCityOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the idle city: no input, the hero standing at its spawn point.
void BM_GamePlayIdleCityFrame(benchmark::State& state) {
    Fresh(true);
    qv::Engine::Get().LoadSceneNow("GamePlayScene");
    for (int i = 0; i < 10; ++i) qv::Engine::Get().Tick(1.0 / 60.0);
    for (auto _ : state) qv::Engine::Get().Tick(1.0 / 60.0);
    qv::Engine::Reset();
}
BENCHMARK(BM_GamePlayIdleCityFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
