/*
 * Measures what the engine's physics layer costs on top of Bullet. Shared functions compute the
 * blocks, ball starts, mover paths and rays, and both worlds are built from them, so a change
 * there reaches both sides. The two worlds offer the same Step and CastRays, timed for each world
 * on its own and then interleaved in one last benchmark. The engine side lives in global engine
 * state, so no two such worlds may exist at once, while the Bullet side owns what it uses.
 */
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/RandomStream.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

// One city-sized scene built twice, once through our physics layer and once
// with bare Bullet calls, so the layer's own cost shows as a ratio:
// 2000 static blocks on a ground slab, 48 balls kept awake on the ground and
// 16 kinematic boxes circling through them; 1000 seeded 50 m rays.

namespace {

using namespace qv;

constexpr int kBlocks = 2000;
constexpr int kBalls = 48;
constexpr int kMovers = 16;
constexpr int kRays = 1000;
constexpr float kDt = 1.0f / 60.0f;
constexpr float kPitch = 35.0f;
constexpr float kCityEnd = kPitch * 44.0f;

struct BlockSpec {
    btVector3 centre, half;
};

// The first box is the ground: centred at y = -1 with half height 1, its top lies at y = 0. Blocks
// follow in rows of 45, and h is both centre height and half height, so they stand on that top.
// For i = 50, h = 10 + 5 * 1 = 15, a 30 m block at x = 175, z = 35.
std::vector<BlockSpec> Blocks() {
    std::vector<BlockSpec> blocks;
    blocks.push_back({btVector3(kCityEnd / 2, -1, kCityEnd / 2), btVector3(1000, 1, 1000)});
    for (int i = 0; i < kBlocks; ++i) {
        const float h = 10.0f + 5.0f * static_cast<float>(i % 7);
        blocks.push_back({btVector3(kPitch * static_cast<float>(i % 45), h, kPitch * static_cast<float>(i / 45)),
                          btVector3(8, h, 8)});
    }
    return blocks;
}

// Balls of radius 0.5 start resting on the ground in six rows of eight, 1.5 m apart, so none
// touch. Their z runs from 717.5 to 725, inside the street between the block walls at z = 708 and
// z = 727.
btVector3 BallStart(int i) {
    return btVector3(700.0f + 1.5f * static_cast<float>(i % 8), 0.5f, 717.5f + 1.5f * (i / 8));
}

// The movers sit 22.5 degrees apart on a 6 m circle and turn at 0.8 rad/s, about 6 * 0.8 / 60 =
// 0.08 m a step. The pose depends on the step number alone, so both worlds place them alike after
// equal step counts.
btVector3 MoverAt(int i, int step) {
    const float a = 0.8f * kDt * static_cast<float>(step) + 6.2831853f * static_cast<float>(i) / kMovers;
    return btVector3(705.0f + 6.0f * std::cos(a), 0.5f, 721.0f + 6.0f * std::sin(a));
}

struct Ray {
    btVector3 from, to;
};

std::vector<Ray> Rays() {
    RandomStream random(77);
    std::vector<Ray> rays;
    for (int i = 0; i < kRays; ++i) {
        const btVector3 from(random.Range(0.0f, kCityEnd), random.Range(0.5f, 30.0f), random.Range(0.0f, kCityEnd));
        const float a = random.Range(0.0f, 6.2831853f);
        rays.push_back({from, from + btVector3(std::cos(a), random.Range(-0.2f, 0.2f), std::sin(a)).normalized() * 50});
    }
    return rays;
}

// The same scene with Bullet alone, set up as a careful hand-written world would be.
class DirectWorld {
public:
    DirectWorld() {
        // Bullet refreshes the bounding boxes of inactive objects too unless this is off, so
        // putting the blocks to sleep below saves that work only together with this line.
        m_world.setForceUpdateAllAabbs(false);
        m_world.setGravity(btVector3(0, -9.81f, 0));
        for (const BlockSpec& b : Blocks()) {
            m_shapes.push_back(std::make_unique<btBoxShape>(b.half));
            auto body = std::make_unique<btCollisionObject>();
            body->setCollisionShape(m_shapes.back().get());
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), b.centre));
            body->setActivationState(ISLAND_SLEEPING);  // static: no box refresh each step
            m_world.addCollisionObject(body.get());
            m_objects.push_back(std::move(body));
        }
        m_ball = std::make_unique<btSphereShape>(0.5f);
        m_crate = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        btVector3 inertia;
        // For a solid sphere this is 0.4 * m * r * r, here 0.4 * 1 * 0.25 = 0.1 on each axis.
        // Bullet does not derive it from the shape by itself.
        m_ball->calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kBalls; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, m_ball.get(), inertia);
            info.m_startWorldTransform.setOrigin(BallStart(i));
            m_bodies.push_back(std::make_unique<btRigidBody>(info));
            m_bodies.back()->setActivationState(DISABLE_DEACTIVATION);
            m_world.addRigidBody(m_bodies.back().get());
        }
        for (int i = 0; i < kMovers; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_crate.get());
            info.m_startWorldTransform.setOrigin(MoverAt(i, 0));
            m_movers.push_back(std::make_unique<btRigidBody>(info));
            // Mass 0 makes a body static, so the kinematic flag has to replace that before
            // addRigidBody, which puts static bodies to sleep and keeps them apart from moving
            // ones.
            m_movers.back()->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            m_world.addRigidBody(m_movers.back().get());
            m_movers.back()->setActivationState(DISABLE_DEACTIVATION);
        }
    }
    // Members are destroyed in reverse order, so the bodies would be freed before m_world, whose
    // destructor still walks the objects registered in it. Taking them out first prevents that.
    ~DirectWorld() {
        for (auto& b : m_movers) m_world.removeRigidBody(b.get());
        for (auto& b : m_bodies) m_world.removeRigidBody(b.get());
        for (auto& o : m_objects) m_world.removeCollisionObject(o.get());
    }

    void Step() {
        ++m_step;
        for (int i = 0; i < kMovers; ++i) {
            m_movers[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), MoverAt(i, m_step)));
        }
        // Zero sub-steps makes Bullet advance by exactly kDt in one step, with no time carried
        // over. The movers must be placed before it, as Bullet works out their velocity from the
        // change of pose.
        m_world.stepSimulation(kDt, 0);
    }

    int CastRays(const std::vector<Ray>& rays) {
        int hits = 0;
        for (const Ray& r : rays) {
            btCollisionWorld::ClosestRayResultCallback cb(r.from, r.to);
            m_world.rayTest(r.from, r.to, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
        return hits;
    }

private:
    // Declaration order matters: m_world keeps pointers to the four parts above it, so they must
    // be built before it and destroyed after it. The bodies likewise come after the shapes they
    // point to.
    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher{&m_config};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_config};
    std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
    std::vector<std::unique_ptr<btCollisionObject>> m_objects;
    std::unique_ptr<btCollisionShape> m_ball, m_crate;
    std::vector<std::unique_ptr<btRigidBody>> m_bodies, m_movers;
    int m_step = 0;
};

// The same scene through the engine: components on objects, stepped by the physics system.
class EngineWorld {
public:
    EngineWorld() {
        Log::SetEcho(false);
        Engine::Reset();
        Engine::Get().BeginBatch();
        for (const BlockSpec& b : Blocks()) {
            GameObject* go = GameObject::Create("block");
            go->transform()->SetPosition({b.centre.x(), b.centre.y(), b.centre.z()});
            go->AddComponent<BoxCollider>()->SetSize(Vector3(b.half.x(), b.half.y(), b.half.z()) * 2.0f);
        }
        for (int i = 0; i < kBalls; ++i) {
            GameObject* go = GameObject::Create("ball");
            const btVector3 at = BallStart(i);
            go->transform()->SetPosition({at.x(), at.y(), at.z()});
            go->AddComponent<SphereCollider>()->SetRadius(0.5f);
            m_balls.push_back(go->AddComponent<Rigidbody>());
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject* go = GameObject::Create("mover");
            const btVector3 at = MoverAt(i, 0);
            go->transform()->SetPosition({at.x(), at.y(), at.z()});
            go->AddComponent<BoxCollider>();
            auto* body = go->AddComponent<Rigidbody>();
            body->SetIsKinematic(true);
            m_movers.push_back(body);
        }
        Engine::Get().EndBatch();
        Physics::SyncTransforms();
    }
    ~EngineWorld() { Engine::Reset(); }

    void Step() {
        ++m_step;
        for (int i = 0; i < kMovers; ++i) {
            const btVector3 at = MoverAt(i, m_step);
            m_movers[i]->MovePosition({at.x(), at.y(), at.z()});
        }
        for (Rigidbody* ball : m_balls) ball->WakeUp();  // kept awake, as in the direct world
        // Stepping the physics system directly, not through Engine::Tick, leaves the rest of the
        // frame out of the comparison with stepSimulation.
        PhysicsWorld::Get().OnPhysicsStep(kDt);
    }

    static int CastRays(const std::vector<Ray>& rays) {
        int hits = 0;
        for (const Ray& r : rays) {
            const Vector3 from(r.from.x(), r.from.y(), r.from.z());
            const btVector3 d = r.to - r.from;
            hits += Physics::Raycast(from, {d.x(), d.y(), d.z()}, 50.0f) ? 1 : 0;
        }
        return hits;
    }

private:
    std::vector<Rigidbody*> m_balls;
    std::vector<Rigidbody*> m_movers;
    int m_step = 0;
};

// Runs 120 steps, 2 s of simulated time, so the first contacts are made before timing starts. The
// ray benchmarks warm up as well, which leaves the movers at the same poses in both worlds.
template <typename World>
void Warm(World& world) {
    for (int i = 0; i < 120; ++i) world.Step();
}

void BM_BulletStepDirect(benchmark::State& state) {
    DirectWorld world;
    Warm(world);
    for (auto _ : state) world.Step();
}

void BM_PhysicsStep(benchmark::State& state) {
    EngineWorld world;
    Warm(world);
    for (auto _ : state) world.Step();
}

void BM_BulletRaysDirect(benchmark::State& state) {
    DirectWorld world;
    Warm(world);
    const std::vector<Ray> rays = Rays();
    int hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hits = world.CastRays(rays));
    // Hits of one pass over the 1000 rays, not a sum over iterations; compare it with the other
    // ray benchmark to see whether both scenes agree.
    state.counters["hits"] = hits;
}

void BM_PhysicsRays(benchmark::State& state) {
    EngineWorld world;
    Warm(world);
    const std::vector<Ray> rays = Rays();
    int hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(hits = EngineWorld::CastRays(rays));
    state.counters["hits"] = hits;
}

// Both worlds side by side, timed in alternating rounds: the layer's cost as a ratio (target <= 1.2).
void BM_PhysicsOverheadRatio(benchmark::State& state) {
    DirectWorld direct;
    EngineWorld engine;
    Warm(direct);
    Warm(engine);
    const std::vector<Ray> rays = Rays();
    using Clock = std::chrono::steady_clock;
    double directStep = 0, engineStep = 0, directRays = 0, engineRays = 0;
    int rounds = 0;
    for (auto _ : state) {
        // Short alternating rounds spread clock-speed changes and background load over both sides.
        // A round gives each world 10 steps and one batch of rays, so their movers stay in
        // matching poses.
        for (int round = 0; round < 20; ++round, ++rounds) {
            auto t0 = Clock::now();
            for (int i = 0; i < 10; ++i) direct.Step();
            auto t1 = Clock::now();
            for (int i = 0; i < 10; ++i) engine.Step();
            auto t2 = Clock::now();
            benchmark::DoNotOptimize(direct.CastRays(rays));
            auto t3 = Clock::now();
            benchmark::DoNotOptimize(EngineWorld::CastRays(rays));
            auto t4 = Clock::now();
            directStep += std::chrono::duration<double, std::micro>(t1 - t0).count() / 10;
            engineStep += std::chrono::duration<double, std::micro>(t2 - t1).count() / 10;
            directRays += std::chrono::duration<double, std::micro>(t3 - t2).count();
            engineRays += std::chrono::duration<double, std::micro>(t4 - t3).count();
        }
    }
    state.counters["step_us_bullet"] = directStep / rounds;
    state.counters["step_us_ours"] = engineStep / rounds;
    // A ratio of totals, so the number of rounds cancels out: 2400 us against 2000 us gives 1.2.
    state.counters["step_ratio"] = engineStep / directStep;
    state.counters["rays1000_us_bullet"] = directRays / rounds;
    state.counters["rays1000_us_ours"] = engineRays / rounds;
    state.counters["ray_ratio"] = engineRays / directRays;
}

}  // namespace

BENCHMARK(BM_BulletStepDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaysDirect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsRays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsOverheadRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
