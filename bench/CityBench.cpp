#include <benchmark/benchmark.h>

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

// The walk mesh of the whole city, from geometry the builder registered:
// range(0) 1 builds it cold each time, 0 reuses the copy kept from the last build
// (what entering the city a second time costs).
void BM_CityWalkMesh(benchmark::State& state) {
    qv::Engine::Reset();
    qv::CityBuilder::Build(nullptr, WithoutWalkMesh(), kSeed);
    const bool cold = state.range(0) != 0;
    if (!cold) qv::CityWalkMesh::Build();
    for (auto _ : state) {
        if (cold) qv::NavMesh::ForgetCache();
        benchmark::DoNotOptimize(qv::CityWalkMesh::Build());
    }
    state.counters["tiles"] = qv::NavMesh::TileCount();
    state.counters["polygons"] = qv::NavMesh::PolygonCount();
    qv::Engine::Reset();
}
BENCHMARK(BM_CityWalkMesh)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
