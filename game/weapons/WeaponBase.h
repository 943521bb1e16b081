#pragma once
#include <string>
#include <vector>

#include "game/combat/CombatPeers.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

/// What every weapon-system piece (launchers, projectiles, damage areas) knows about
/// who fired it and at what. Data only; each weapon reads the fields it needs.
class WeaponBase : public Component {
public:
    /// The object that fired it; a weapon never hurts its owner.
    Ref<GameObject> Owner;
    /// The object it is aimed at, when it has locked on to one.
    Ref<GameObject> Target;
    /// The weapon system's pooling component that hands out its copies.
    Ref<IObjectPool> objectPool;
    /// Tags of the objects it may aim at (lock on to, home in on).
    std::vector<std::string> TargetTag;
    /// Tags of the objects it passes through.
    std::vector<std::string> IgnoreTag;
    /// Moves as a physics body rather than by its own flight code.
    bool RigidbodyProjectile = false;
    /// How fast it spins about each of its own axes in flight.
    Vector3 TorqueSpeedAxis{};
    /// The part that spins (the whole weapon when empty).
    Ref<GameObject> TorqueObject;

protected:
    WeaponBase() = default;
};

}  // namespace qv
