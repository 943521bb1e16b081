#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/core/ProgressKeys.h"
#include "game/scenes/GameScenes.h"
#include "game/world/CityBuilder.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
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

/// A cache directory of the benchmark's own, removed when it ends.
class BenchCacheDir {
public:
    BenchCacheDir() {
        m_path =
            std::filesystem::temp_directory_path() /
            ("qorvan-bench-walkmesh-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(m_path);
    }
    ~BenchCacheDir() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

enum WalkMeshFrom { kMemory = 0, kBuilt = 1, kDisk = 2 };

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Opening "GamePlayScene": the builder, the wake-up of every object and the first
// frame, in which the controller and level set-up start. The walk mesh builds in
// the background meanwhile; "mesh_ready_ms" is how much longer a caller would wait
// for it right after the first frame (it lands by itself within a few seconds);
// "worst_next_frame_ms" the slowest of the ten frames that follow.
// range(0): 0 entering the city again, as the result panels do: a load asked for
// during a frame of the open city, which unloads it at the end of that frame and
// builds the new one (the mesh kept in memory); 1 the first entry with no file on
// disk (built by Recast); 2 the first entry of a later run (loaded from the file the
// first run wrote). A first entry starts from an empty engine, as a fresh run does.
void BM_GamePlaySceneOpen(benchmark::State& state) {
    const auto from = static_cast<WalkMeshFrom>(state.range(0));
    BenchCacheDir dir;
    Fresh(true);
    qv::NavMesh::SetCacheDirectory(from == kDisk ? dir.path() : "");
    // One entry that builds and lands its mesh, so the memory copy and the file exist.
    qv::NavMesh::ForgetCache();
    qv::Engine::Get().LoadSceneNow("GamePlayScene");
    qv::NavMesh::WaitForBuild();
    if (from != kMemory) qv::Engine::Reset();
    double readyMs = 0.0;
    double worstMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (from == kMemory) {
            // A few frames of play in the city, as there are before the player leaves it.
            for (int i = 0; i < 10; ++i) qv::Engine::Get().Tick(1.0 / 60.0);
        } else {
            qv::NavMesh::ForgetCache();
        }
        state.ResumeTiming();
        if (from == kMemory) {
            qv::Engine::Get().LoadScene("GamePlayScene");
            qv::Engine::Get().Tick(1.0 / 60.0);  // the load takes effect at the end of this frame
        } else {
            qv::Engine::Get().LoadSceneNow("GamePlayScene");
        }
        qv::Engine::Get().Tick(1.0 / 60.0);
        state.PauseTiming();
        // The frames right after: none of them should stall on work the opening left.
        for (int i = 0; i < 10; ++i) {
            const auto frameStart = std::chrono::steady_clock::now();
            qv::Engine::Get().Tick(1.0 / 60.0);
            worstMs = std::max(worstMs, MillisecondsSince(frameStart));
        }
        const auto waitStart = std::chrono::steady_clock::now();
        qv::NavMesh::WaitForBuild();
        readyMs += MillisecondsSince(waitStart);
        if (!qv::NavMesh::IsBuilt()) state.SkipWithError("the walk mesh did not build");
        if (from != kMemory) qv::Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["mesh_ready_ms"] = readyMs / static_cast<double>(state.iterations());
    state.counters["worst_next_frame_ms"] = worstMs;
    qv::Engine::Reset();
    qv::NavMesh::SetCacheDirectory("");
}
BENCHMARK(BM_GamePlaySceneOpen)
    ->Arg(kBuilt)
    ->Arg(kDisk)
    ->Arg(kMemory)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Opening "GamePlayScene" again in the same run, as Restart, Retry and Next Level
// do: the scene's build, the wake-up and the first frame, with the walk mesh of
// the first entry kept in place.
void BM_GamePlaySceneReopen(benchmark::State& state) {
    Fresh(true);
    qv::NavMesh::ForgetCache();
    qv::Engine::Get().LoadSceneNow("GamePlayScene");
    qv::NavMesh::WaitForBuild();
    for (auto _ : state) {
        qv::Engine::Get().LoadSceneNow("GamePlayScene");
        qv::Engine::Get().Tick(1.0 / 60.0);
    }
    if (qv::NavMesh::IsBuilding()) state.SkipWithError("the walk mesh was built again");
    qv::Engine::Reset();
}
BENCHMARK(BM_GamePlaySceneReopen)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The city builder on its own, with and without the walk mesh, to show its share.
// The walk mesh is waited for here, so range(0) 1 is the whole cost of a first entry.
void BM_GamePlayCityOnly(benchmark::State& state) {
    Fresh(true);
    qv::Engine::Get().RegisterScene("CityOnly", [navMesh = state.range(0) != 0](qv::Scene&) {
        qv::CitySettings settings;
        settings.buildNavMesh = navMesh;
        qv::CityBuilder::Build(nullptr, settings, 20260101u);
    });
    for (auto _ : state) {
        qv::NavMesh::ForgetCache();
        qv::Engine::Get().LoadSceneNow("CityOnly");
        qv::NavMesh::WaitForBuild();
        state.PauseTiming();
        qv::Engine::Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GamePlayCityOnly)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the idle city: no input, the hero standing at its spawn point.
void BM_GamePlayIdleCityFrame(benchmark::State& state) {
    Fresh(true);
    qv::Engine::Get().LoadSceneNow("GamePlayScene");
    for (int i = 0; i < 10; ++i) qv::Engine::Get().Tick(1.0 / 60.0);
    qv::NavMesh::WaitForBuild();  // measure the city as it plays, not frames that wait for the mesh
    for (auto _ : state) qv::Engine::Get().Tick(1.0 / 60.0);
    state.counters["collision_objects"] = qv::PhysicsWorld::Get().collisionObjectCount();
    qv::Engine::Reset();
}
BENCHMARK(BM_GamePlayIdleCityFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
