#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/RandomStream.h"
#include "platform/math/Vector3.h"

namespace qv {

class ParticleSystemRenderer;

enum class ParticleSimulationSpace {
    /// Particles move with the object (a glow around a hand).
    Local,
    /// Particles stay where they were emitted (smoke left behind a car).
    World,
};
enum class ParticleShapeType {
    /// Out of a disc of `radius` in the object's xy plane, along +z, spreading by `angle`.
    Cone,
    /// From inside a ball of `radius`, outwards.
    Sphere,
    /// From inside a box of `boxSize`, along +z.
    Box,
};
enum class ParticleStopBehavior {
    /// No new particles; the live ones finish their lives.
    StopEmitting,
    /// No new particles, and the live ones vanish at once.
    StopEmittingAndClear,
};

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
};

/// One live particle. Positions and velocities are in the system's simulation space
/// in `particles()`, and in world space in `Particles()`.
struct Particle {
    Vector3 position{};
    Vector3 velocity{};
    float size = 1.0f;
    Color color = Color::White();
    /// Seconds since it was emitted.
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// A particle effect (sparks, smoke, win confetti) simulated on the CPU, so the
/// desktop program only draws `Particles()` with the material of the object's
/// ParticleSystemRenderer (one is added at wake when missing).
///
/// Each frame, after LateUpdate: while playing and within `duration` (or looping),
/// emit `rateOverTime` particles a second plus the bursts whose time was reached;
/// then age every particle, drop the dead, pull the rest by gravity and move them.
/// The system stops playing when a non-looping run has ended and its last particle
/// died. With `playOnAwake` it starts afresh each time its object is switched on.
/// Emission draws from the system's own RandomStream, reseeded from `randomSeed` at
/// each Play from a stop, so a seed always gives the same particles.
class ParticleSystem : public Component {
public:
    /// Gravity that gravityModifier scales, metres per second squared.
    static constexpr float kGravity = 9.81f;

    struct MainModule {
        /// Seconds of one emission cycle.
        float duration = 5.0f;
        bool looping = true;
        /// Seconds each particle lives.
        float startLifetime = 5.0f;
        /// Metres per second along the shape's direction.
        float startSpeed = 5.0f;
        /// Metres across.
        float startSize = 1.0f;
        Color startColor = Color::White();
        /// 1 falls like a dropped stone, 0 floats.
        float gravityModifier = 0.0f;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        /// Emission pauses while this many particles live.
        int maxParticles = 1000;
        bool playOnAwake = true;
        /// Runs on real time, so menu effects move while the game is paused.
        bool useUnscaledTime = false;
    };
    struct EmissionModule {
        bool enabled = true;
        /// Particles per second.
        float rateOverTime = 10.0f;
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::Cone;
        /// Degrees from +z at the rim of the cone.
        float angle = 25.0f;
        /// Metres.
        float radius = 1.0f;
        Vector3 boxSize = Vector3::One();
    };

    ParticleSystem();

    MainModule& main() { return m_main; }
    const MainModule& main() const { return m_main; }
    EmissionModule& emission() { return m_emission; }
    const EmissionModule& emission() const { return m_emission; }
    ShapeModule& shape() { return m_shape; }
    const ShapeModule& shape() const { return m_shape; }

    /// Starts emitting from the beginning of a cycle; nothing when already playing.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle; playing goes on.
    void Clear();
    /// Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);

    bool isPlaying() const { return m_playing; }
    bool isEmitting() const;
    /// Not playing and no particle left.
    bool isStopped() const { return !m_playing && m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return m_time; }

    std::uint32_t randomSeed() const { return m_seed; }
    /// Takes effect at the next Play from a stop.
    void SetRandomSeed(std::uint32_t seed) { m_seed = seed; }

    /// Live particles in simulation space.
    const std::vector<Particle>& particles() const { return m_particles; }
    /// Live particles with world positions and velocities, for drawing.
    std::vector<Particle> Particles() const;

    /// The renderer on the same object (null when it was removed).
    ParticleSystemRenderer* renderer() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    /// Starts the automatic seeds again (a fresh world gives the same effects).
    static void ResetSeeds();

private:
    void Simulate(float dt);
    void EmitOverCycle(float from, float to);
    void EmitOne();

    MainModule m_main;
    EmissionModule m_emission;
    ShapeModule m_shape;

    std::vector<Particle> m_particles;
    RandomStream m_random;
    std::uint32_t m_seed;
    bool m_playing = false;
    float m_time = 0.0f;
    float m_rateCarry = 0.0f;
    int m_worldSlot = -1;
    mutable Ref<ParticleSystemRenderer> m_renderer;

    friend class RenderWorld;
};

}  // namespace qv
