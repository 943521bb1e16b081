#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/world/City.h"
#include "game/world/CityBuilder.h"
#include "game/world/CityWalkMesh.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace {

constexpr std::uint32_t kSeed = 1234;

qv::CitySettings WithoutWalkMesh() {
    qv::CitySettings settings;
    settings.buildNavMesh = false;
    return settings;
}

// The whole default city, objects, meshes and colliders, without the walk mesh.
void BM_CityBuild(benchmark::State& state) {
    std::size_t renderers = 0;
    std::size_t colliders = 0;
    std::size_t buildings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qv::Engine::Reset();
        state.ResumeTiming();
        qv::City* city = qv::CityBuilder::Build(nullptr, WithoutWalkMesh(), kSeed);
        benchmark::DoNotOptimize(city);
        state.PauseTiming();
        renderers = city->gameObject()->GetComponentsInChildren<qv::Renderer>(true).size();
        colliders = city->gameObject()->GetComponentsInChildren<qv::Collider>(true).size();
        buildings = city->layout().buildings.size();
        state.ResumeTiming();
    }
    state.counters["renderers"] = static_cast<double>(renderers);
    state.counters["colliders"] = static_cast<double>(colliders);
    state.counters["buildings"] = static_cast<double>(buildings);
    qv::Engine::Reset();
}
BENCHMARK(BM_CityBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

// The walk mesh of the whole city, from geometry the builder registered, waited
// for on the calling thread. range(0): 1 built cold each time (the first entry of
// the first run); 2 loaded from the file an earlier run kept (the first entry of
// a later run); 0 the copy kept in memory (entering the city again).
void BM_CityWalkMesh(benchmark::State& state) {
    const std::int64_t from = state.range(0);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("qorvan-bench-citywalk-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (from == 2) {
        std::filesystem::create_directories(dir);
        qv::NavMesh::SetCacheDirectory(dir.string());
    }
    qv::Engine::Reset();
    qv::NavMesh::ForgetCache();
    qv::CityBuilder::Build(nullptr, WithoutWalkMesh(), kSeed);
    if (from != 1) qv::CityWalkMesh::Build();
    for (auto _ : state) {
        if (from != 0) qv::NavMesh::ForgetCache();
        benchmark::DoNotOptimize(qv::CityWalkMesh::Build());
    }
    state.counters["tiles"] = qv::NavMesh::TileCount();
    state.counters["polygons"] = qv::NavMesh::PolygonCount();
    if (from == 2) {
        std::error_code ignored;
        state.counters["file_mb"] =
            static_cast<double>(std::filesystem::file_size(*std::filesystem::directory_iterator(dir), ignored)) / 1e6;
        qv::NavMesh::SetCacheDirectory("");
        std::filesystem::remove_all(dir, ignored);
    }
    qv::Engine::Reset();
}
BENCHMARK(BM_CityWalkMesh)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
