#pragma once
#include "game/combat/CombatPeers.h"

namespace qv {

/// Marks an effect (muzzle flash, spark, shell, blast) as one the weapon system may
/// keep and reuse: instead of being destroyed, a copy hides itself `LifeTime`
/// seconds after each time it is shown, and the pool hands the hidden copy out again.
class ObjectPool : public IObjectPool {
public:
    /// seconds a shown copy stays before it hides itself (0 or less: it stays until hidden)
    float LifeTime = 2.0f;

    void OnEnable() override;

    /// Hides the copy so the pool can hand it out again.
    void Return();
};

}  // namespace qv
