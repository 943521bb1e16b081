#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/CombatPeers.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

class AudioSource;

/// A gun, a rocket launcher, the hero's laser or a shooter's rifle. Shoot() may be
/// called every frame: it fires only when the launcher is shown, has a round (or
/// infinite ammunition) and FireRate seconds have passed since its last shot.
///
/// One shot, in order: the cameras shake (ShakeForce, fading with the distance);
/// the shot time is kept; one round is spent (the reload starts with the last one);
/// the shot leaves from the launcher, or from the next of its outlets in turn; the
/// muzzle effect shows; NumBullet bullets go out, each turned by up to Spread
/// degrees left or right and up or down: a physics projectile (Missile) handed the
/// owner, target and tags and pushed with ForceShoot, or an instant ray (RayShoot)
/// up to Distance that hurts the first body it meets; a shell is ejected; one of
/// the gun sounds plays. The owner is never hurt by his own shots.
///
/// With AimTarget on, the shown launcher locks on to the nearest object tagged with
/// one of TargetTag within AimDirection degrees of its aim and DistanceLock metres,
/// TimeToLock seconds after it first sees it, and aims its shots there. A locked
/// target that dies, hides or leaves the cone is let go; Unlock() drops it at once.
/// While it is in use and ShowCrosshair is on, CrosshairObject is shown where the
/// launcher aims.
class WeaponLauncher : public IWeaponLauncher {
public:
    /// seconds two shots are at least apart; frame times adding up to it are allowed
    static constexpr double kTimeTolerance = 1e-6;

    // Who and what.
    /// The body that fires (never hurt by its shots); at wake, when empty, the
    /// nearest body with health above the launcher, else the launcher's root.
    Ref<GameObject> Owner;
    /// The locked-on target, or empty.
    Ref<GameObject> Target;
    /// Tags of what it locks on to and its seeking projectiles home in on.
    std::vector<std::string> TargetTag{"Enemy"};
    /// Tags of what its shots fly through.
    std::vector<std::string> IgnoreTag;
    /// The launcher is the one in use.
    bool OnActive = false;
    /// Show CrosshairObject while in use.
    bool ShowCrosshair = false;
    /// A marker placed where the launcher aims while it is in use (may be empty).
    Ref<GameObject> CrosshairObject;

    // Aim.
    /// Lock on to targets.
    bool AimTarget = false;
    /// degrees either side of the aim within which a target is locked
    float AimDirection = 30.0f;
    /// metres
    float DistanceLock = 200.0f;
    /// seconds a target must stay in sight before it is locked
    float TimeToLock = 0.0f;

    // Shots.
    /// seconds between shots
    float FireRate = 0.1f;
    /// bullets per shot
    int NumBullet = 1;
    /// degrees of random turn, left or right and up or down, of each bullet
    float Spread = 1.0f;
    /// Instant ray shots instead of projectiles.
    bool RayShoot = false;
    /// metres a ray shot reaches
    float Distance = 300.0f;
    /// health a ray shot removes
    int Damage = 10;
    /// effect where a ray shot strikes (may be empty)
    Prefab RayEffect;
    /// a line from the outlet to where a ray shot ended (a LineRenderer; may be empty)
    Prefab Tracer;
    /// the projectile template of projectile shots
    Prefab Missile;
    /// newtons pushing a physics projectile along its direction for one physics step
    float ForceShoot = 8000.0f;
    /// the points shots leave from, used in turn (the launcher itself when empty)
    std::vector<Ref<GameObject>> MissileOuter;
    /// layers shots strike
    std::uint32_t HitLayer = 0xFFFFFFFFu;

    // Ammunition.
    bool InfinityAmmo = false;
    /// rounds left
    int Ammo = 10;
    /// rounds after a reload
    int AmmoMax = 10;
    /// seconds a reload takes
    float ReloadTime = 1.0f;
    /// 0..1 through the reload in progress (1 when not reloading), for the HUD
    float ReloadingProcess = 1.0f;

    // Effects.
    Prefab Muzzle;
    Prefab Shell;
    /// where shells come out (the shot's outlet when empty); they fly along its forward
    Ref<GameObject> ShellOuter;
    /// newton-seconds given to an ejected shell
    float ShellOutForce = 0.02f;
    /// seconds a plain (unpooled) copy of an effect lasts
    float EffectLifeTime = 2.0f;
    /// one of these plays with each shot
    std::vector<std::shared_ptr<AudioClip>> SoundGun;
    /// metres of camera jitter at the gun (0: no shake)
    float ShakeForce = 0.05f;
    /// metres from the gun at which the shake has faded away
    float ShakeDistance = 30.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// Fires one shot when allowed (see the class comment); true when it fired.
    bool Shoot();
    /// True when a Shoot() now would fire.
    bool CanShoot();
    /// Drops the locked target.
    void Unlock() override;
    /// Starts a reload now (nothing while one runs or with infinite ammunition).
    void Reload();

    bool reloading() const { return m_reloading; }
    /// True once the target has been in sight for TimeToLock.
    bool locked() const { return m_locked && Target; }
    /// Where a shot fired now would go: the locked target, or what the aim ray meets.
    Vector3 AimPoint() const;
    /// Shots fired so far.
    int shotCount() const { return m_shots; }
    /// Direction of the last bullet fired.
    Vector3 lastDirection() const { return m_lastDirection; }

private:
    Transform* NextOutlet();
    Transform* AimTransform() const;
    void RefreshLock(float dt);
    void RefreshReload();
    void ShakeCameras() const;
    Vector3 Spreaded(const Vector3& direction) const;
    void FireProjectile(const Vector3& from, const Vector3& direction);
    void FireRay(const Vector3& from, const Vector3& direction);
    void EjectShell(Transform* outlet);
    void PlaySound();
    bool Passes(const GameObject* object) const;

    Ref<AudioSource> m_audio;
    double m_lastShot = -1.0e9;
    bool m_reloading = false;
    double m_reloadStart = 0.0;
    bool m_locked = false;
    float m_lockTimer = 0.0f;
    std::size_t m_nextOutlet = 0;
    int m_shots = 0;
    Vector3 m_lastDirection = Vector3::Forward();
};

}  // namespace qv
