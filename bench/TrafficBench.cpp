#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/traffic/AIContoller.h"
#include "game/traffic/AIVehicle.h"
#include "game/traffic/CreateAI.h"
#include "game/traffic/Node.h"
#include "game/traffic/TrafficCensus.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/vehicles/VehicleTemplates.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// Fills the city round the hero with range(0) times the default caps of cars and
/// pedestrians (0: none at all), through the spawner's own placement, then seats the
/// hero in a car of his own, full throttle along the street.
void BM_CityTrafficFrame(benchmark::State& state) {
    qv::Engine::Reset();
    qv::Prefs::UseMemory();
    qv::Log::SetEcho(false);
    qv::Prefs::SetInt(qv::ProgressKeys::kFirstPlayWrestling, 1);
    qv::RegisterGameScenes();
    qv::Engine::Get().LoadSceneNow("GamePlayScene");
    // The traffic wakes 3 s in; the first spawn follows 2 s later.
    for (int i = 0; i < 240; ++i) qv::Engine::Get().Tick(kFrame);
    qv::NavMesh::WaitForBuild();

    const int scale = static_cast<int>(state.range(0));
    qv::AIContoller* registry = qv::AIContoller::manager.Get();
    auto* spawner = qv::FindObjectOfType<qv::CreateAI>();
    if (!registry || !spawner) {
        state.SkipWithError("the gameplay scene has no traffic");
        return;
    }
    registry->maxVehicles = 8 * scale;
    registry->maxHumans = 8 * scale;
    spawner->createVehicles = scale > 0;
    spawner->createHumans = scale > 0;

    // Every node of the city, nearest the hero first: the spawner places a car on each
    // free one until the cap is reached.
    const qv::Vector3 at = spawner->transform()->position();
    std::vector<qv::Node*> nodes = qv::FindObjectsOfType<qv::Node>();
    std::sort(nodes.begin(), nodes.end(), [&](qv::Node* a, qv::Node* b) {
        return qv::Vector3::Distance(a->transform()->position(), at) <
               qv::Vector3::Distance(b->transform()->position(), at);
    });
    for (qv::Node* node : nodes) {
        if (registry->currentVehicles >= registry->maxVehicles) break;
        if (qv::Vector3::Distance(node->transform()->position(), at) > qv::CreateAI::kMinSpawnDistance) {
            spawner->InstantiateVehicle(node);
        }
    }
    // Pedestrians on the pavements beside the nodes, 25 m apart at least.
    for (std::size_t i = 0; i < nodes.size() && registry->currentHumans < registry->maxHumans; ++i) {
        spawner->transform()->SetPosition(nodes[i]->transform()->position() + qv::Vector3(11.0f, 0.0f, 11.0f));
        const auto& humans = registry->humansPrefabs;
        if (!humans.empty()) spawner->CeateAIHuman(humans[i % humans.size()]);
    }

    // The hero's own car, ahead of him on the street, driven flat out.
    qv::GameObject* hero = qv::Qorvan_GameManager::ins->Ground_Hero.Get();
    const qv::Vector3 start = hero->transform()->position() + qv::Vector3(0.0f, 0.5f, 6.0f);
    qv::GameObject* car =
        qv::Instantiate(qv::VehicleTemplates::TrafficCarTemplate(0), start, qv::Quaternion::Identity());
    car->GetComponent<qv::AIVehicle>()->vehicleStatus = qv::VehicleStatus::Player;
    if (qv::VehicleCamera* camera = registry->vehicleCamera.Get()) camera->target = car;
    qv::GameControl::driving = true;
    qv::GameControl::accelFwd = 1.0f;
    const qv::Vector3 carStart = car->transform()->position();
    const qv::Quaternion carFacing = car->transform()->rotation();
    for (int i = 0; i < 60; ++i) qv::Engine::Get().Tick(kFrame);

    int frames = 0;
    for (auto _ : state) {
        qv::Engine::Get().Tick(kFrame);
        // Back to the start every 4 s, out of the timing, so it stays on the street.
        if (++frames % 240 == 0) {
            state.PauseTiming();
            car->transform()->SetPositionAndRotation(carStart, carFacing);
            if (auto* body = car->GetComponent<qv::Rigidbody>()) body->SetVelocity(qv::Vector3::Zero());
            state.ResumeTiming();
        }
    }
    state.counters["cars"] = registry->currentVehicles;
    state.counters["pedestrians"] = registry->currentHumans;
    state.counters["driving"] = qv::TrafficCensus::Driving();
    qv::GameControl::accelFwd = 0.0f;
    qv::GameControl::driving = false;
    qv::Engine::Reset();
}
BENCHMARK(BM_CityTrafficFrame)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
