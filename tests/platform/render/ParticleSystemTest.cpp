/*
 * Runs particle systems through engine frames and checks their life cycle by counting particles
 * and reading their state. Systems start to play when their object becomes active, so tests either
 * configure them on a hidden object first or stop and clear them before use. The cases cover
 * automatic play, Emit and the two kinds of stop, bursts, repeatable random seeds and simulation
 * space. The last one checks which systems RenderWorld hands out for drawing.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/RenderWorld.h"
#include "support/EngineTest.h"

namespace qv::test {
namespace {

class RenderParticles : public EngineTest {
protected:
    /// A switched-off effect object, as scenes keep them until they are needed.
    ParticleSystem* MakeHidden(const std::string& name) {
        auto* go = GameObject::Create(name);
        // Must come before AddComponent: the system then does not wake, and settings made by the
        // test are in place when the object is switched on.
        go->SetActive(false);
        return go->AddComponent<ParticleSystem>();
    }
};

TEST_F(RenderParticles, PlaysWhenItsObjectIsSwitchedOn) {
    ParticleSystem* win = MakeHidden("Win_Particles");
    win->emission().rateOverTime = 60.0f;
    EXPECT_FALSE(win->isPlaying());

    win->gameObject()->SetActive(true);
    EXPECT_TRUE(win->isPlaying());
    EXPECT_TRUE(win->isEmitting());
    ASSERT_NE(win->renderer(), nullptr) << "a renderer is added at wake";
    Seconds(0.5);
    // 60 a second for half a second gives 30; the margin of 2 allows for where frame boundaries
    // fall.
    EXPECT_NEAR(win->particleCount(), 30, 2);

    // Hiding and showing again restarts it from nothing.
    win->gameObject()->SetActive(false);
    win->gameObject()->SetActive(true);
    EXPECT_EQ(win->particleCount(), 0);
    EXPECT_TRUE(win->isPlaying());

    ParticleSystem* manual = MakeHidden("Counter_Hint");
    // Turned off while the object is still hidden, since the setting is read when the system
    // wakes.
    manual->main().playOnAwake = false;
    manual->gameObject()->SetActive(true);
    Frames(10);
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_EQ(manual->particleCount(), 0);
}

TEST_F(RenderParticles, EmitAndTheTwoWaysToStop) {
    ParticleSystem* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    // The object is active, so the system is already playing once added. Stopping and clearing
    // gives the test an empty start.
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    ps->main().startLifetime = 1.0f;
    // With no steady emission only Emit adds particles, which makes the exact counts below
    // possible.
    ps->emission().rateOverTime = 0.0f;
    ps->Emit(5);
    EXPECT_EQ(ps->particleCount(), 5) << "Emit works while stopped";
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5) << "and the particles live on";

    ps->Play();
    ps->Emit(3);
    // A plain Stop ends emission only, leaving 5 + 3 = 8 particles. Until they die the system is
    // neither playing nor stopped.
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 8) << "stopping without clear keeps the live ones";
    EXPECT_FALSE(ps->isStopped());
    // Just over the lifetime of one second, so even the three particles emitted last are gone.
    Seconds(1.1);
    EXPECT_EQ(ps->particleCount(), 0) << "they die at the end of their lifetime";
    EXPECT_TRUE(ps->isStopped());

    ps->Play();
    ps->Emit(4);
    ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());

    // The cap cuts a single Emit short: ten are asked for and three are made.
    ps->main().maxParticles = 3;
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(RenderParticles, BurstsAndAOneShotRunThatEnds) {
    ParticleSystem* ps = MakeHidden("Lightning");
    ps->main().looping = false;
    ps->main().duration = 1.0f;
    ps->main().startLifetime = 0.5f;
    ps->emission().rateOverTime = 0.0f;
    // Each burst is a time in seconds and a count: 20 at the start and 10 half a second in.
    ps->emission().bursts = {{0.0f, 20}, {0.5f, 10}};
    ps->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 20);
    // The clock is now just past 0.5 s: the first 20 have reached their lifetime of 0.5 s and the
    // 10 of the second burst have just appeared.
    Seconds(0.5);
    EXPECT_EQ(ps->particleCount(), 10) << "the first burst died, the second one lives";
    // Now past 1.1 s: the run ended at 1.0 s, and the second burst died about then as well.
    Seconds(0.6);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isPlaying()) << "a run that ended stops once its last particle died";
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(RenderParticles, SameSeedSameParticles) {
    auto run = [](std::uint32_t seed, ParticleShapeType shape) {
        // Each run starts from a fresh world, so the seed and the shape are the only things that
        // differ between runs.
        Engine::Reset();
        auto* go = GameObject::Create("Smoke");
        go->transform()->SetPosition({1, 2, 3});
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Set while the object is off, so the first particle already draws from this seed.
        ps->SetRandomSeed(seed);
        ps->shape().shapeType = shape;
        ps->main().gravityModifier = 0.5f;
        ps->emission().rateOverTime = 40.0f;
        go->SetActive(true);
        Frames(30);
        return ps->Particles();
    };
    for (ParticleShapeType shape : {ParticleShapeType::Cone, ParticleShapeType::Sphere, ParticleShapeType::Box}) {
        const auto a = run(7, shape);
        const auto b = run(7, shape);
        const auto c = run(8, shape);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.empty());
        bool differs = false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].position, b[i].position) << "particle " << i;
            // The size of c is not asserted, so the index is checked before use. One differing
            // position is enough.
            differs = differs || (i < c.size() && a[i].position != c[i].position);
        }
        EXPECT_TRUE(differs) << "another seed gives other particles";
    }
}

TEST_F(RenderParticles, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    auto make = [](ParticleSimulationSpace space) {
        auto* ps = GameObject::Create("Exhaust")->AddComponent<ParticleSystem>();
        ps->Stop(ParticleStopBehavior::StopEmittingAndClear);
        ps->main().simulationSpace = space;
        // With no speed and no shape the particle starts at the object's origin and stays put, so
        // any later change comes from moving the object or from gravity.
        ps->main().startSpeed = 0.0f;
        ps->shape().enabled = false;
        ps->Emit(1);
        return ps;
    };
    ParticleSystem* world = make(ParticleSimulationSpace::World);
    ParticleSystem* local = make(ParticleSimulationSpace::Local);
    world->transform()->SetPosition({10, 0, 0});
    local->transform()->SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_EQ(world->Particles()[0].position, Vector3::Zero()) << "left where it was emitted";
    // Particles() reports world positions even for a locally simulated system, so the object's
    // move shows up here.
    EXPECT_EQ(local->Particles()[0].position, Vector3(10, 0, 0)) << "carried along";

    // After one second of fall the speed is g and the drop about g/2. The drop gets the wider
    // tolerance because stepping frame by frame only approximates the curve, while the speed adds
    // up evenly.
    world->main().gravityModifier = 1.0f;
    Seconds(1.0);
    EXPECT_NEAR(world->Particles()[0].position.y, -0.5f * ParticleSystem::kGravity, 0.1f);
    EXPECT_NEAR(world->Particles()[0].velocity.y, -ParticleSystem::kGravity, 1e-3f);
}

TEST_F(RenderParticles, TheWorldListsPlayingSystemsWithEnabledRenderers) {
    ParticleSystem* ps = GameObject::Create("Coin_Particles")->AddComponent<ParticleSystem>();
    int visited = 0;
    auto count = [&] {
        // Reset on each call, so every result stands for one walk over the world.
        visited = 0;
        RenderWorld::Get().ForEachParticleSystem([&](const ParticleSystem& s, const ParticleSystemRenderer& r) {
            EXPECT_EQ(&s, ps);
            EXPECT_EQ(r.gameObject(), ps->gameObject());
            ++visited;
        });
        return visited;
    };
    EXPECT_EQ(count(), 1);
    ps->renderer()->SetEnabled(false);
    EXPECT_EQ(count(), 0);
    // Switched on again first, so the last zero is due to the disabled system alone.
    ps->renderer()->SetEnabled(true);
    ps->SetEnabled(false);
    EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace qv::test
