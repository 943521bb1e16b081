#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/RandomStream.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/services/Log.h"

namespace {

constexpr float kBlockPitch = 32.0f;  // a 24 m building and an 8 m street
constexpr float kBuildingHalf = 12.0f;

// City blocks on one ground slab: `blocksX` x `blocksZ` buildings 8-40 m tall
// (seeded), with streets between them and round the edge.
void AddCity(int blocksX, int blocksZ) {
    const float sizeX = static_cast<float>(blocksX) * kBlockPitch + 8.0f;
    const float sizeZ = static_cast<float>(blocksZ) * kBlockPitch + 8.0f;
    qv::NavMesh::AddBox({sizeX * 0.5f, -0.5f, sizeZ * 0.5f}, {sizeX * 0.5f, 0.5f, sizeZ * 0.5f},
                        qv::Quaternion::Identity());
    qv::RandomStream rng(7);
    for (int z = 0; z < blocksZ; ++z) {
        for (int x = 0; x < blocksX; ++x) {
            const float height = rng.Range(8.0f, 40.0f);
            const qv::Vector3 center{8.0f + kBuildingHalf + static_cast<float>(x) * kBlockPitch, height * 0.5f,
                                     8.0f + kBuildingHalf + static_cast<float>(z) * kBlockPitch};
            qv::NavMesh::AddBox(center, {kBuildingHalf, height * 0.5f, kBuildingHalf}, qv::Quaternion::Identity(),
                                qv::NavMesh::kNotWalkableArea);
        }
    }
}

// A street point: on the ring road or on a street between two rows of buildings.
qv::Vector3 StreetPoint(qv::RandomStream& rng, int blocks) {
    const float extent = static_cast<float>(blocks) * kBlockPitch + 8.0f;
    const float street = 4.0f + kBlockPitch * static_cast<float>(rng.Range(0, blocks + 1));
    const float along = rng.Range(4.0f, extent - 4.0f);
    return rng.Range(0, 2) == 0 ? qv::Vector3{street, 0.0f, along} : qv::Vector3{along, 0.0f, street};
}

void Quiet() {
    qv::Log::SetEcho(false);
    qv::Engine::Reset();
}

// Build time of a block of buildings; range(0) buildings a side, range(1) threads.
void BM_NavMeshBuildCityBlock(benchmark::State& state) {
    Quiet();
    const auto blocks = static_cast<int>(state.range(0));
    qv::NavMeshBuildSettings settings;
    settings.workerThreads = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        qv::Engine::Reset();
        qv::NavMesh::ForgetCache();  // a cold build every time, not the kept copy
        AddCity(blocks, blocks);
        state.ResumeTiming();
        if (!qv::NavMesh::Build(settings)) state.SkipWithError("build failed");
    }
    state.counters["tiles"] = qv::NavMesh::TileCount();
    state.counters["polygons"] = qv::NavMesh::PolygonCount();
    qv::Engine::Reset();
}
BENCHMARK(BM_NavMeshBuildCityBlock)->Args({10, 1})->Args({10, 0})->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole city: 50 x 40 = 2000 buildings over 1.6 x 1.3 km.
void BM_NavMeshBuildWholeCity(benchmark::State& state) {
    Quiet();
    qv::NavMeshBuildSettings settings;
    settings.workerThreads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        qv::Engine::Reset();
        qv::NavMesh::ForgetCache();
        AddCity(50, 40);
        state.ResumeTiming();
        if (!qv::NavMesh::Build(settings)) state.SkipWithError("build failed");
    }
    state.counters["tiles"] = qv::NavMesh::TileCount();
    state.counters["polygons"] = qv::NavMesh::PolygonCount();
    state.counters["vertices"] = static_cast<double>(qv::NavMesh::Vertices().size());
    qv::Engine::Reset();
}
BENCHMARK(BM_NavMeshBuildWholeCity)->Arg(1)->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// What the main thread pays to ask for the whole city in the background
// (collecting and hashing the geometry, starting the build thread); the build
// itself is then waited for and cancelled outside the timing.
void BM_NavMeshBackgroundRequest(benchmark::State& state) {
    Quiet();
    for (auto _ : state) {
        state.PauseTiming();
        qv::Engine::Reset();
        qv::NavMesh::ForgetCache();
        AddCity(50, 40);
        state.ResumeTiming();
        if (!qv::NavMesh::BuildInBackground()) state.SkipWithError("the build did not start");
        state.PauseTiming();
        qv::Engine::Reset();  // cancels it
        state.ResumeTiming();
    }
    qv::Engine::Reset();
}
BENCHMARK(BM_NavMeshBackgroundRequest)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Stands in for the game's own work in a frame: a fixed amount of arithmetic.
class FrameWork : public qv::Component {
public:
    void Update() override {
        std::uint32_t h = 2166136261u;
        for (int i = 0; i < 20000; ++i) h = (h ^ static_cast<std::uint32_t>(i)) * 16777619u;
        benchmark::DoNotOptimize(h);
    }
};

// A frame of real-time play (the mesh lands when it is ready) while the whole
// city's walk mesh builds in the background; the build starts again whenever it
// has landed, so every frame shares the machine with the workers. range(0) is
// the worker count (0: the default). Run it under `taskset -c 0` to see what a
// one-core machine's frame pays for them.
void BM_FrameWhileWalkMeshBuilds(benchmark::State& state) {
    Quiet();
    qv::NavMesh::SetLandWhenReady(true);
    qv::NavMeshBuildSettings settings;
    settings.workerThreads = static_cast<int>(state.range(0));
    const auto restart = [&] {
        qv::Engine::Reset();
        qv::NavMesh::ForgetCache();
        qv::GameObject::Create("Game")->AddComponent<FrameWork>();
        qv::Engine::Get().Tick(1.0 / 60.0);
        AddCity(50, 40);
        return qv::NavMesh::BuildInBackground(settings);
    };
    if (!restart()) state.SkipWithError("the build did not start");
    for (auto _ : state) {
        if (!qv::NavMesh::IsBuilding()) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        qv::Engine::Get().Tick(1.0 / 60.0);
    }
    qv::NavMesh::SetLandWhenReady(false);
    qv::Engine::Reset();
}
BENCHMARK(BM_FrameWhileWalkMeshBuilds)->Arg(0)->Arg(16)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Paths between random street points of a square city range(0) buildings a side.
void BM_CalculatePath(benchmark::State& state) {
    Quiet();
    const auto blocks = static_cast<int>(state.range(0));
    AddCity(blocks, blocks);
    qv::NavMesh::Build();
    qv::RandomStream rng(11);
    std::vector<std::pair<qv::Vector3, qv::Vector3>> trips;
    trips.reserve(256);
    for (int i = 0; i < 256; ++i) {
        const qv::Vector3 from = StreetPoint(rng, blocks);
        trips.emplace_back(from, StreetPoint(rng, blocks));
    }
    qv::NavMeshPath path;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& trip = trips[i++ % trips.size()];
        benchmark::DoNotOptimize(qv::NavMesh::CalculatePath(trip.first, trip.second, qv::NavMesh::kAllAreas, path));
    }
    qv::Engine::Reset();
}
BENCHMARK(BM_CalculatePath)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// One frame with range(0) agents walking the streets of a block; each gets a new
// street point to walk to once it has stopped.
void BM_CrowdUpdate(benchmark::State& state) {
    Quiet();
    constexpr int kBlocks = 10;
    AddCity(kBlocks, kBlocks);
    qv::NavMesh::Build();
    qv::RandomStream rng(5);
    std::vector<qv::NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        qv::GameObject* go = qv::GameObject::Create("Pedestrian" + std::to_string(i));
        go->transform()->SetPosition(StreetPoint(rng, kBlocks));
        agents.push_back(go->AddComponent<qv::NavMeshAgent>());
        agents.back()->SetStoppingDistance(0.5f);
        agents.back()->SetDestination(StreetPoint(rng, kBlocks));
    }
    for (int warmUp = 0; warmUp < 60; ++warmUp) qv::Engine::Get().Tick(1.0 / 60.0);
    for (auto _ : state) {
        qv::Engine::Get().Tick(1.0 / 60.0);
        state.PauseTiming();
        for (qv::NavMeshAgent* agent : agents) {
            if (!agent->pathPending() && agent->velocity().SqrMagnitude() < 0.01f) {
                agent->SetDestination(StreetPoint(rng, kBlocks));
            }
        }
        state.ResumeTiming();
    }
    qv::Engine::Reset();
}
BENCHMARK(BM_CrowdUpdate)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
