#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// What the ground hero's movement asks of the hero's other components: the power
/// controller's shoot mode, the hand IK, the ability charge counters and the attack
/// trail. Each is found by type on the hero (or through its static pointer); while
/// one is missing the hero treats it as off and skips the call.
namespace qv {

/// The power controller's gun mode, on the hero.
class IShootMode : public Component {
public:
    /// Gun mode is on: the airborne and landing button sets keep the gun buttons.
    bool shootmode = false;

    /// Hides every weapon launcher object the power controller holds.
    virtual void HideLaunchers() = 0;

protected:
    IShootMode() = default;
};

/// The hand IK that puts the hands on a held gun, on the hero.
class IHandIk : public Component {
public:
    bool ikActive = false;

protected:
    IHandIk() = default;
};

/// The ability charge counters, counted when a roll or a super kick is used.
class IAbilityCounters : public Component {
public:
    static inline Ref<IAbilityCounters> instance;

    virtual void RollCounter() = 0;
    /// Counts at most once every 2 s, however long the kick is held.
    virtual void KickCounter() = 0;

protected:
    IAbilityCounters() = default;
};

/// The strike trail, on the hero.
class IAttackTrail : public Component {
public:
    /// Moves the trail to one of the hero's limbs (2 is the kicking foot).
    virtual void SetTrailParent(int slot) = 0;

protected:
    IAttackTrail() = default;
};

}  // namespace qv
