#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/combat/CombatPeers.h"
#include "game/hero/HeroPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

class Animator;
class FreeLookCam;
class ICombatAttack;
class IKHandler;
class Rigidbody;
class WeaponLauncher;
class weapons;

/// The ground hero's powers and guns. Every frame it reads the action buttons and, in
/// this order of priority:
///   1. "WeaponShoot" held fires the launcher in use, else "WeaponSwitch" held steps to
///      the next launcher, else a "Laser" press starts the laser;
///   2. the laser fires once its beam is up and the hero stands in the "laser" pose;
///   3. a "Laser" release ends the laser (and spends a laser charge);
///   4. "gunshoot" held fires the gun in hand, its release stops the gun's animation;
///   5. "Rock" held casts the rock smash, else a "Shooton" press toggles gun mode, else
///      "Fly", "combo", "carspawn", "wleft", "wright" presses, first match only.
/// The raycast powers (rock smash, black hole, summoned car) aim along the aiming
/// camera's forward, up to 200 m, and end silently on a miss. A timed power hides the
/// other buttons and puts the normal layout back 3 s later. The charges are counted
/// by the ability counters; this controller never refuses a power.
///
/// Launchers are the hero's active children at wake, in hierarchy order: entry 0 is
/// the laser, entry g + 1 the launcher of gun g. They are put away at start.
class WeaponController : public IShootMode {
public:
    /// metres the aiming ray of the raycast powers reaches
    static constexpr float kAimDistance = 200.0f;
    /// seconds a rock smash, a black hole and a summoned car's arrival take
    static constexpr float kPowerSeconds = 3.0f;
    /// seconds after a combo before the view swings back behind the hero
    static constexpr float kRotationResetDelay = 1.0f;
    /// Slots of the action buttons this controller shows and hides.
    static constexpr int kLaserSlot = 0;
    /// The gun set; 14 is "Shooton" itself, the way back to the normal set.
    static constexpr int kGunModeSlots[7] = {5, 6, 9, 10, 14, 15, 16};
    static constexpr int kGunOnlySlots[3] = {10, 15, 16};
    static constexpr int kRockSlot = 7;
    static constexpr int kHoleSlot = 8;
    static constexpr int kComboSlot = 11;
    static constexpr int kPunchSlot = 5;
    static constexpr int kCarSlot = 13;

    /// Tags the launchers may target; copied into every launcher at wake and at start.
    std::vector<std::string> TargetTag{"Enemy"};
    std::vector<Ref<WeaponLauncher>> WeaponLists;
    int CurrentWeapon = 0;
    /// Copied into every launcher at start.
    bool ShowCrosshair = false;
    /// When switching launchers, hide the renderers of the ones not in use.
    bool HideNoUse = false;
    /// The rock-smash effect: a portal whose rocks do the damage.
    Ref<GameObject> portalrocks;
    /// The rocks inside portalrocks.
    Ref<GameObject> rocks;
    Ref<GameObject> blackhole;
    Ref<Animator> charanim;
    /// The laser may fire; set by laser() once the beam is up, never cleared.
    bool beam = false;
    Ref<ICombatAttack> combatsys;
    /// The animation controllers inside the gun in hand; run while it fires.
    std::vector<Ref<Component>> Animatorz;
    /// The car the hero summons (the chosen car of the car list).
    Prefab playercar;
    /// The summoned car now in the world; at most one.
    Ref<GameObject> tempcar;
    /// The lightning of the last summon.
    Ref<GameObject> Temp_Partilces;
    Ref<weapons> weaponz;
    int totalbtn = 0;
    int totalguns = 0;
    int gunselected = 0;
    /// The aiming camera.
    Ref<GameObject> cam;
    /// Layers the rock-smash and black-hole rays hit.
    std::uint32_t targetstoattack = 0xFFFFFFFFu;
    /// Layers the car-summon ray hits.
    std::uint32_t carspawning = 0xFFFFFFFFu;
    /// Played where a car is summoned.
    Prefab Lightning_Particles;

    /// The controller that woke most recently.
    static inline Ref<WeaponController> ins;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void HideLaunchers() override;

    void gunshooton();
    void carspawned();
    void laser();
    void holesmash();
    void lasershoot();
    void LaunchWeapon();
    void LaunchWeapon(int index);
    WeaponLauncher* GetCurrentWeapon() const;
    void SwitchWeapon();
    /// Enables or disables every renderer inside `weapon`.
    static void HideWeapon(GameObject* weapon, bool show);
    void Rocksmash();

    void portalclose();
    void blackholeclose();
    void Lightning_False();
    void rotationreset();

private:
    void LaserEnd();
    void gunshoot();
    void StopGunAnimation();
    void Combo();
    void PreviousGun();
    void NextGun();
    void HoldSelectedGun();
    /// The gun-mode-off layout: every slot but the gun-only ones.
    void NormalLayout();
    void ShowSlot(int slot, bool shown) const;
    void ShowAllSlots(bool shown) const;
    void ShowLauncher(int index, bool shown) const;
    void HideGuns() const;
    bool Aim(std::uint32_t mask, RaycastHit& hit) const;
    void PlayRage();
    void FaceView();
    FreeLookCam* Camera() const;
    Rigidbody* Body() const;
    IKHandler* Hands() const;
    GameObject* Gun(int index) const;
    WeaponLauncher* Launcher(int index) const;
};

/// Publishes the hero's launcher in use to the weapon system (the wreck of a vehicle
/// drops the lock of the launcher that shot it); sits beside WeaponController.
class WeaponControllerLink : public IWeaponController {
public:
    IWeaponLauncher* CurrentLauncher() const override;
};

}  // namespace qv
