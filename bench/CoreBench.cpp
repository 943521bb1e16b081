/*
 * Times the engine's frame loop in three settings: a scene with one bare object, a scene full of
 * components, and objects made and destroyed from frame to frame. Each benchmark resets the engine
 * before it builds its scene and again after its loop, because the engine is shared by the whole
 * process and leftover objects would be timed in the next benchmark.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace {

class Spinner : public qv::Component {
public:
    float angle = 0.0f;
    void Update() override { angle += qv::Time::deltaTime(); }
};

class Passive : public qv::Component {};

void BM_EmptyFrame(benchmark::State& state) {
    qv::Engine::Reset();
    qv::GameObject::Create("Root");
    for (auto _ : state) qv::Engine::Get().Tick(1.0 / 60.0);
    qv::Engine::Reset();
}
BENCHMARK(BM_EmptyFrame);

// One frame with N components that have an Update, plus as many passive ones
// that the loop must not pay for. Reports the loop's cost per updated component.
void BM_FrameWithUpdates(benchmark::State& state) {
    qv::Engine::Reset();
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* o = qv::GameObject::Create("Spinner");
        o->AddComponent<Spinner>();
        o->AddComponent<Passive>();
    }
    qv::Engine::Get().Tick(1.0 / 60.0);  // Starts
    for (auto _ : state) qv::Engine::Get().Tick(1.0 / 60.0);
    // kIsRate divides the update count by the elapsed time and kInvert flips the result into
    // seconds per update: 1,000 frames of 10,000 components in 0.05 s give 5e-9, printed as 5n.
    state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    qv::Engine::Reset();
}
BENCHMARK(BM_FrameWithUpdates)->Arg(10000);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    qv::Engine::Reset();
    const qv::Prefab prefab{"Box", [] {
                                auto* o = qv::GameObject::Create("Box");
                                o->AddComponent<Spinner>();
                                qv::GameObject::Create("Child", o->transform());
                                return o;
                            }};
    for (auto _ : state) {
        qv::GameObject* o = qv::Instantiate(prefab, {1, 2, 3}, qv::Quaternion::Identity());
        qv::Destroy(o);
        // Kept inside the timing, so the frame that follows a destroy is paid for here too.
        qv::Engine::Get().Tick(1.0 / 60.0);
    }
    qv::Engine::Reset();
}
BENCHMARK(BM_InstantiateAndDestroy);

}  // namespace
