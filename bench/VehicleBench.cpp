#include <benchmark/benchmark.h>

#include "game/traffic/AIVehicle.h"
#include "game/vehicles/VehicleTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"

namespace {

// One frame of N traffic cars driving on flat ground (their wheel rays, driving
// models and the physics step), with no traffic logic: the throttle is held.
void BM_TrafficCarsDriving(benchmark::State& state) {
    qv::Engine::Reset();
    qv::GameObject* ground = qv::GameObject::Create("Ground");
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<qv::BoxCollider>()->SetSize({3000.0f, 1.0f, 3000.0f});
    const auto templates = qv::VehicleTemplates::TrafficVehicleTemplates();
    const int cars = static_cast<int>(state.range(0));
    for (int i = 0; i < cars; ++i) {
        const qv::Vector3 at{static_cast<float>(i % 10) * 6.0f, 0.3f, static_cast<float>(i / 10) * 12.0f};
        qv::GameObject* car =
            qv::Instantiate(templates[static_cast<std::size_t>(i) % templates.size()], at, qv::Quaternion::Identity());
        car->GetComponent<qv::AIVehicle>()->AIAccel = 0.4f / 50.0f;
    }
    for (int i = 0; i < 60; ++i) qv::Engine::Get().Tick(1.0 / 60.0);
    for (auto _ : state) qv::Engine::Get().Tick(1.0 / 60.0);
    state.counters["cars"] = static_cast<double>(cars);
    qv::Engine::Reset();
}
BENCHMARK(BM_TrafficCarsDriving)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// Twelve parked cars asleep at the kerb: what they cost a frame once settled.
void BM_ParkedCarsResting(benchmark::State& state) {
    qv::Engine::Reset();
    qv::GameObject* ground = qv::GameObject::Create("Ground");
    ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<qv::BoxCollider>()->SetSize({3000.0f, 1.0f, 3000.0f});
    for (int i = 0; i < 12; ++i) {
        qv::Instantiate(qv::VehicleTemplates::ParkedCarTemplate(i, qv::Color(0.5f, 0.5f, 0.5f)),
                        {static_cast<float>(i) * 6.0f, 0.3f, 0.0f}, qv::Quaternion::Identity());
    }
    for (int i = 0; i < 300; ++i) qv::Engine::Get().Tick(1.0 / 60.0);
    for (auto _ : state) qv::Engine::Get().Tick(1.0 / 60.0);
    qv::Engine::Reset();
}
BENCHMARK(BM_ParkedCarsResting)->Unit(benchmark::kMicrosecond);

}  // namespace
