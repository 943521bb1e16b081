#pragma once
#include <memory>
#include <vector>

#include "game/vehicles/VehiclePeers.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

class NavMeshAgent;

/// What a body's death asks of the components around it: the fighter and pedestrian
/// behaviours, a vehicle's traffic state, driving and handling components, the hero's
/// input and launchers, and the weapon system's pools. Each of those components
/// derives from its interface here; the health component finds them by type (or
/// through the static pointer) and skips a step whose component is missing.

/// A street fighter or island enemy, on the fighter's own object.
class IEnemyFighter : public Component {
public:
    /// Death sounds; the health component plays entry 1.
    std::vector<std::shared_ptr<AudioClip>> deathSoundClips;

    /// The fighter stops fighting and plays its fall.
    virtual void Death() = 0;

protected:
    IEnemyFighter() = default;
};

/// A pedestrian's walking behaviour, on the pedestrian's own object.
class IPedestrian : public Component {
public:
    /// Death sounds; the health component plays entry 1.
    std::vector<std::shared_ptr<AudioClip>> deathSoundClips;

    /// The agent that walks the pedestrian, or null when it has none.
    virtual NavMeshAgent* agent() const = 0;

protected:
    IPedestrian() = default;
};

/// The hero's movement input, on the hero object; disabled when the hero dies.
class IHeroInput : public Component {
protected:
    IHeroInput() = default;
};

/// A fighter's own launcher ("shooter" fighters fire it while the hero is in range).
class IFighterLauncher : public Component {
public:
    /// Fires the current weapon; the launcher's own rate of fire limits the shots.
    virtual void LaunchWeapon() = 0;

protected:
    IFighterLauncher() = default;
};

/// The coins a spawned enemy pays when it dies (the weapon system's reward component).
class IEnemyReward : public Component {
public:
    int MoneyPlus = 0;

protected:
    IEnemyReward() = default;
};

/// One of the hero's launchers.
class IWeaponLauncher : public Component {
public:
    /// Drops the target it has locked on to.
    virtual void Unlock() = 0;

protected:
    IWeaponLauncher() = default;
};

/// The hero's launcher set.
class IWeaponController : public Component {
public:
    /// The live launcher set; empty while the scene has none.
    static inline Ref<IWeaponController> ins;

    /// The launcher in use, or null.
    virtual IWeaponLauncher* CurrentLauncher() const = 0;

protected:
    IWeaponController() = default;
};

/// The weapon system's pooling component on a body or effect object.
class IObjectPool : public Component {
protected:
    IObjectPool() = default;
};

/// The weapon system's shared pool of reusable effect copies.
class IWeaponPool : public Component {
public:
    /// The live pool; empty while the scene has none.
    static inline Ref<IWeaponPool> Pool;

    /// A pooled copy of `effect` placed at the pose, or null when that template is
    /// not pooled (the caller then makes a plain copy).
    virtual GameObject* Spawn(const Prefab& effect, const Vector3& position, const Quaternion& rotation) = 0;

protected:
    IWeaponPool() = default;
};

}  // namespace qv
