#pragma once
#include <string>
#include <vector>

#include "game/combat/CombatPeers.h"
#include "game/weapons/WeaponLauncher.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qv {

/// The launcher set of an armed enemy (a "shooter" fighter): its launchers are the
/// ones on its active child objects, gathered each time it is enabled. The fighter
/// asks it to fire every frame while the hero is in range; each launcher's own fire
/// rate decides when a shot actually leaves.
class WeaponController1 : public IFighterLauncher {
public:
    /// Tags its launchers may target.
    std::vector<std::string> TargetTag{"Enemy"};
    /// The launchers among its active child objects, in hierarchy order.
    std::vector<Ref<WeaponLauncher>> WeaponLists;
    /// Index of the launcher in use.
    int CurrentWeapon = 0;
    /// Copied into each launcher at start.
    bool ShowCrosshair = false;
    /// On a switch, hide the renderers of the launchers not in use.
    bool HideNoUse = false;
    /// The animation controller of the same object, when it has one.
    Ref<Animator> charanim;

    void OnEnable() override;
    void Start() override;

    /// Marks the current launcher in use and fires it.
    void LaunchWeapon() override;
    /// Makes launcher `index` the current one and fires it, if there is one there.
    void LaunchWeapon(int index);
    /// Steps to the next launcher, wrapping round, and marks only it in use.
    void SwitchWeapon();
    /// Shows or hides every renderer inside `weapon`.
    void HideWeapon(GameObject* weapon, bool show);
    /// The launcher at CurrentWeapon, or null when the index is outside the list or
    /// the entry is empty.
    WeaponLauncher* GetCurrentWeapon() const;
};

}  // namespace qv
