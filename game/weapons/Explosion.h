#pragma once
#include <cstdint>

#include "game/weapons/WeaponBase.h"

namespace qv {

/// A blast: once each time it is shown, it hurts every body within `Radius` (each
/// body once, however many of its colliders are inside) and pushes every physics
/// body there away from its centre. Its owner is never hurt or pushed; objects
/// tagged with one of IgnoreTag are left alone. It goes off in the first frame after
/// it is shown, so whoever made it can hand it its owner first.
class Explosion : public WeaponBase {
public:
    /// health removed from each body in the blast
    int Damage = 50;
    /// metres
    float Radius = 5.0f;
    /// strength of the push at the centre (falls to nothing at Radius)
    float Force = 800.0f;
    /// metres the push's centre is lowered by, so bodies are thrown upwards a little
    float UpwardsModifier = 1.0f;
    /// layers the blast reaches
    std::uint32_t HitLayer = 0xFFFFFFFFu;

    void OnEnable() override;
    void Update() override;

    /// Sets the blast off now, unless it already went off in this life.
    void Explode();
    bool exploded() const { return m_exploded; }

private:
    bool m_exploded = false;
};

}  // namespace qv
