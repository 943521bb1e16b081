#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The black hole's pull: while shown, every loose physics body within `radius` is
/// drawn to the core and swung round it, and whatever sits in the core is hurt every
/// `biteSeconds`. Its disk, when it has one, turns. The owner is never pulled or hurt.
class BlackHolePull : public Component {
public:
    /// The body that cast it.
    Ref<GameObject> Owner;
    /// metres within which bodies are drawn in
    float radius = 14.0f;
    /// m/s² towards the core at the rim, growing to twice that at the core
    float pull = 22.0f;
    /// m/s² round the core, making the swirl
    float swirl = 9.0f;
    /// m/s² upwards, so bodies leave the ground on their way in
    float lift = 6.0f;
    /// metres of the core, where bodies are hurt
    float coreRadius = 3.0f;
    /// health taken from each body in the core per bite
    int biteDamage = 15;
    float biteSeconds = 0.5f;
    /// degrees a second the disk turns
    float spin = 240.0f;
    /// Layers the pull reaches.
    std::uint32_t layers = 0xFFFFFFFFu;
    /// The turning accretion disk (may be empty).
    Ref<GameObject> disk;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    /// Bodies drawn in during the last physics step.
    int pulledCount() const { return m_pulled; }

private:
    void Bite();
    float m_biteTimer = 0.0f;
    int m_pulled = 0;
};

}  // namespace qv
