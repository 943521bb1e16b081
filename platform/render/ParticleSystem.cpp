/*
 * Simulates particles on the CPU and hands them out for drawing. LateUpdate feeds the frame's time
 * to Simulate, which ages and moves the live particles and then lets EmitOverCycle turn elapsed
 * cycle time into bursts and steady emission; these and direct calls to Emit end in EmitOne.
 * Because emission comes last, a new particle is first aged and moved on the next step. Play
 * rewinds the cycle and the random stream, but only when the system is not already playing.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

std::uint32_t s_seedCounter = 1;

constexpr float kMinDuration = 0.01f;

}  // namespace

// The multiplier is odd, so the wrapping 32-bit product differs for each counter value and systems
// made one after another get different seeds.
ParticleSystem::ParticleSystem() : m_seed(0x9E3779B9u * s_seedCounter++) { m_random.InitState(m_seed); }

void ParticleSystem::ResetSeeds() { s_seedCounter = 1; }

ParticleSystemRenderer* ParticleSystem::renderer() const {
    if (!m_renderer) m_renderer = GetComponent<ParticleSystemRenderer>();
    return m_renderer.Get();
}

void ParticleSystem::Awake() {
    if (!GetComponent<ParticleSystemRenderer>()) m_renderer = gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    RenderWorld::Get().Add(this);
    if (m_main.playOnAwake) {
        // Play returns early while m_playing is set, so the stop has to come first for a
        // re-enabled system to start afresh.
        Stop(ParticleStopBehavior::StopEmittingAndClear);
        Play();
    }
}

void ParticleSystem::OnDisable() { RenderWorld::Get().Remove(this); }

void ParticleSystem::Play() {
    if (m_playing) return;
    m_playing = true;
    m_time = 0.0f;
    m_rateCarry = 0.0f;
    m_random.InitState(m_seed);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    m_playing = false;
    m_time = 0.0f;
    m_rateCarry = 0.0f;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) m_particles.clear();
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

bool ParticleSystem::isEmitting() const {
    return m_playing && m_emission.enabled && (m_main.looping || m_time < std::max(m_main.duration, kMinDuration));
}

void ParticleSystem::LateUpdate() { Simulate(m_main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;

    Vector3 gravity{0.0f, -kGravity * m_main.gravityModifier, 0.0f};
    if (m_main.simulationSpace == ParticleSimulationSpace::Local) {
        // Local velocities are kept in the object's axes, so world down is turned into them; the
        // particles then fall the same way however the object is rotated.
        gravity = Quaternion::Inverse(transform()->rotation()) * gravity;
    }
    std::erase_if(m_particles, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : m_particles) {
        // Velocity changes first and the move uses the new value: from rest at full gravity, a 0.1
        // s step gives -0.981 m/s and a drop of 0.0981 m.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }

    if (!m_playing) return;
    const float duration = std::max(m_main.duration, kMinDuration);
    float remaining = dt;
    while (remaining > 0.0f && (m_main.looping || m_time < duration)) {
        // A step stops at the end of the cycle so that looping replays the bursts: with duration
        // 1, time 0.9 and dt 0.3, it covers 0.9 to 1.0, rewinds, then covers 0 to 0.2.
        const float step = std::min(remaining, duration - m_time);
        EmitOverCycle(m_time, m_time + step);
        m_time += step;
        remaining -= step;
        if (m_time >= duration && m_main.looping) m_time = 0.0f;
    }
    if (!m_main.looping && m_time >= duration && m_particles.empty()) m_playing = false;
}

void ParticleSystem::EmitOverCycle(float from, float to) {
    if (!m_emission.enabled) return;
    for (const ParticleBurst& burst : m_emission.bursts) {
        // The range is half open, so a burst on the border between two steps fires once, in the
        // later one.
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    }
    m_rateCarry += std::max(m_emission.rateOverTime, 0.0f) * (to - from);
    const int whole = static_cast<int>(std::floor(m_rateCarry));
    // Keeps the fraction for later: at 10 a second, a 0.25 s step adds 2.5, emits 2 and carries
    // 0.5, so the next emits 3. Particles refused at maxParticles are taken off too and not made
    // up for.
    m_rateCarry -= static_cast<float>(whole);
    Emit(whole);
}

void ParticleSystem::EmitOne() {
    if (particleCount() >= m_main.maxParticles || !(m_main.startLifetime > 0.0f)) return;
    Vector3 position{};
    Vector3 direction = Vector3::Forward();
    if (m_shape.enabled) {
        switch (m_shape.shapeType) {
            case ParticleShapeType::Cone: {
                // A point at the rim leaves at the full cone angle; the centre goes straight out.
                const Vector2 disc = m_random.InsideUnitCircle();
                const float spread = std::tan(Mathf::Clamp(m_shape.angle, 0.0f, 89.0f) * Mathf::kDeg2Rad);
                position = Vector3{disc.x, disc.y, 0.0f} * m_shape.radius;
                direction = Vector3{disc.x * spread, disc.y * spread, 1.0f}.Normalized();
                break;
            }
            case ParticleShapeType::Sphere: {
                direction = m_random.OnUnitSphere();
                // The cube root spreads points evenly through the ball's volume: a random value of
                // 0.125 lands at half the radius, which encloses an eighth of the volume.
                position = direction * (m_shape.radius * std::cbrt(m_random.Value()));
                break;
            }
            case ParticleShapeType::Box: {
                position = m_random.PointInBox(Vector3::Zero(), m_shape.boxSize);
                break;
            }
        }
    }
    Vector3 velocity = direction * m_main.startSpeed;
    if (m_main.simulationSpace == ParticleSimulationSpace::World) {
        position = transform()->TransformPoint(position);
        velocity = transform()->TransformDirection(velocity);
    }
    m_particles.push_back({position, velocity, m_main.startSize, m_main.startColor, 0.0f, m_main.startLifetime});
}

std::vector<Particle> ParticleSystem::Particles() const {
    std::vector<Particle> out = m_particles;
    if (m_main.simulationSpace == ParticleSimulationSpace::Local) {
        const Transform* t = transform();
        for (Particle& p : out) {
            p.position = t->TransformPoint(p.position);
            p.velocity = t->TransformDirection(p.velocity);
        }
    }
    return out;
}

}  // namespace qv
