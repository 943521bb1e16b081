/*
 * Fires rays or projectile copies and keeps ammo, reload, target lock and crosshair up to date.
 * Shoot passes through CanShoot, pays for the shot in time and ammo, picks an outlet and an aim,
 * and then sends NumBullet shots along spread directions. A reload is only a start time, completed
 * by whichever of Update or CanShoot first finds it due. RefreshLock and Unlock keep the target,
 * the lock flag and its timer in step, and the aim of both shots and crosshair depends on them.
 */
#include "game/weapons/WeaponLauncher.h"

#include <algorithm>

#include "game/combat/DamageManager.h"
#include "game/weapons/WeaponBase.h"
#include "game/weapons/WeaponHelpers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/services/Log.h"
#include "platform/shake/Shaker.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

/// seconds of one shot's camera shake
constexpr float kShakeSeconds = 0.2f;
/// degrees of camera turn per metre of shake force
constexpr float kShakeTurnPerMetre = 20.0f;

}  // namespace

void WeaponLauncher::Awake() {
    if (!Owner) {
        // The nearest health holder upwards becomes the owner, so that its own body is spared;
        // without one it is the root of the whole hierarchy.
        auto* health = GetComponentInParent<DamageManager>(true);
        Owner = health ? health->gameObject() : transform()->root()->gameObject();
    }
    m_audio = GetComponent<AudioSource>();
    if (!m_audio) {
        auto* audio = gameObject()->AddComponent<AudioSource>();
        audio->SetPlayOnAwake(false);
        audio->SetSpatialBlend(1.0f);
        audio->SetMinDistance(3.0f);
        m_audio = audio;
    }
}

void WeaponLauncher::Start() {
    if (!RayShoot && !Missile) {
        Log::Warning("WeaponLauncher '" + name() +
                     "' has no projectile template and is not a ray launcher, so its shots carry nothing; "
                     "set Missile or RayShoot");
    }
}

void WeaponLauncher::Update() {
    RefreshReload();
    // A lock builds up only while the launcher is in use. Putting it away drops the target, so the
    // timer starts again from zero.
    if (OnActive && AimTarget) {
        RefreshLock(Time::deltaTime());
    } else if (!OnActive && Target) {
        Unlock();
    }
}

void WeaponLauncher::LateUpdate() {
    GameObject* marker = CrosshairObject.Get();
    if (!marker) return;
    const bool visible = ShowCrosshair && OnActive;
    if (marker->activeSelf() != visible) marker->SetActive(visible);
    // Placed in LateUpdate, so the marker follows the poses this frame's Update calls have left.
    if (visible) marker->transform()->SetPosition(AimPoint());
}

bool WeaponLauncher::CanShoot() {
    if (!isActiveAndEnabled()) return false;
    // A reload that is due must count even when the caller fires before this launcher's own Update
    // has run.
    RefreshReload();
    if (!InfinityAmmo && (m_reloading || Ammo <= 0)) {
        // Firing with no ammo starts the reload, but that attempt itself still fails.
        if (!m_reloading) Reload();
        return false;
    }
    // FireRate is the gap between shots in seconds, so 0.1 allows about ten shots a second. The
    // tolerance lets through a shot that rounding would leave a hair too early.
    return Time::time() - m_lastShot + kTimeTolerance >= static_cast<double>(FireRate);
}

bool WeaponLauncher::Shoot() {
    if (!CanShoot()) return false;
    // Zero time rechecks the target without moving the lock timer on, so frequent firing does not
    // lock any sooner.
    if (AimTarget) RefreshLock(0.0f);

    ShakeCameras();
    m_lastShot = Time::time();
    if (!InfinityAmmo) {
        // One call costs one round whatever NumBullet is: with 8 bullets, Ammo 5 becomes 4. The
        // last round starts the reload at once.
        Ammo -= 1;
        if (Ammo <= 0) Reload();
    }
    Transform* outlet = NextOutlet();
    const Vector3 from = outlet->position();
    Vector3 aim = outlet->forward();
    if (locked()) {
        const Vector3 toTarget = WeaponHelpers::AimPoint(Target.Get()) - from;
        // Aims from the outlet that fires, not from the launcher's centre; if the target is
        // exactly there, the outlet's forward stays.
        if (toTarget.SqrMagnitude() > 0.0f) aim = toTarget.Normalized();
    }
    WeaponHelpers::SpawnEffect(Muzzle, from, outlet->rotation(), EffectLifeTime);

    const Ref<WeaponLauncher> self(this);
    for (int i = 0; i < NumBullet && self; ++i) {
        const Vector3 direction = Spreaded(aim);
        m_lastDirection = direction;
        if (RayShoot) {
            FireRay(from, direction);
        } else {
            FireProjectile(from, direction);
        }
    }
    if (!self) return true;
    EjectShell(outlet);
    PlaySound();
    ++m_shots;
    return true;
}

void WeaponLauncher::Unlock() {
    Target = nullptr;
    m_locked = false;
    m_lockTimer = 0.0f;
}

void WeaponLauncher::Reload() {
    // Asking again during a reload does not restart its clock.
    if (InfinityAmmo || m_reloading) return;
    m_reloading = true;
    m_reloadStart = Time::time();
    ReloadingProcess = 0.0f;
}

void WeaponLauncher::RefreshReload() {
    if (!m_reloading) return;
    const double elapsed = Time::time() - m_reloadStart;
    // A ReloadTime of 0 or less finishes here, which also keeps the division below from a zero
    // divisor.
    if (ReloadTime <= 0.0f || elapsed + kTimeTolerance >= static_cast<double>(ReloadTime)) {
        m_reloading = false;
        Ammo = AmmoMax;
        ReloadingProcess = 1.0f;
        return;
    }
    // Half a second into a two second reload gives 0.25.
    ReloadingProcess = static_cast<float>(elapsed / static_cast<double>(ReloadTime));
}

// Takes the first outlet present and does not advance the turn, so lock and crosshair do not jump
// between barrels from shot to shot.
Transform* WeaponLauncher::AimTransform() const {
    for (const Ref<GameObject>& outlet : MissileOuter) {
        if (outlet) return outlet->transform();
    }
    return transform();
}

// Outlets take turns and empty entries are stepped over: with A, empty, C the shots leave from A,
// C, A. After one full round without an outlet, the launcher's own transform serves.
Transform* WeaponLauncher::NextOutlet() {
    const std::size_t count = MissileOuter.size();
    for (std::size_t tried = 0; tried < count; ++tried) {
        // The remainder keeps the index in range even if the list has become shorter since the
        // last shot.
        const Ref<GameObject>& outlet = MissileOuter[m_nextOutlet % count];
        m_nextOutlet = (m_nextOutlet + 1) % count;
        if (outlet) return outlet->transform();
    }
    return transform();
}

void WeaponLauncher::RefreshLock(float dt) {
    const Transform* aim = AimTransform();
    const Vector3 origin = aim->position();
    const Vector3 forward = aim->forward();
    // Dropping a lost target comes before the search, so a new one can be picked in the same call.
    if (Target && !WeaponHelpers::StillTargetable(Target.Get(), origin, forward, AimDirection, DistanceLock)) {
        Unlock();
    }
    if (!Target) {
        Target = WeaponHelpers::FindTarget(origin, forward, TargetTag, AimDirection, DistanceLock, Owner.Get());
        m_lockTimer = 0.0f;
        m_locked = false;
        if (!Target) return;
    } else {
        m_lockTimer += dt;
    }
    // This also runs in the call that finds the target, so a TimeToLock of 0 locks at once.
    if (m_lockTimer + static_cast<float>(kTimeTolerance) >= TimeToLock) m_locked = true;
}

void WeaponLauncher::ShakeCameras() const {
    if (ShakeForce <= 0.0f || ShakeDistance <= 0.0f) return;
    ShakePreset preset;
    preset.positionStrength = {ShakeForce, ShakeForce, 0.0f};
    // A force of 0.1 metres gives a turn strength of 2 degrees.
    preset.rotationStrength = {ShakeForce * kShakeTurnPerMetre, ShakeForce * kShakeTurnPerMetre, 0.0f};
    preset.duration = kShakeSeconds;
    preset.shape = ShakeShape::Explosion;
    Shaker::ShakeAllFromPoint(preset, transform()->position(), ShakeDistance);
}

Vector3 WeaponLauncher::Spreaded(const Vector3& direction) const {
    if (Spread <= 0.0f) return direction;
    const float pitch = Random::Range(-Spread, Spread);
    const float yaw = Random::Range(-Spread, Spread);
    // The offset is made around plain forward and then turned to the aim, so the scatter is the
    // same for every facing. Spread 2 draws pitch and yaw from -2 to 2 each, which reaches about
    // 2.8 degrees off the aim in the corners.
    return Quaternion::LookRotation(direction) * (Quaternion::Euler(pitch, yaw, 0.0f) * Vector3::Forward());
}

// The launcher is tested besides the owner because it need not hang below him.
bool WeaponLauncher::Passes(const GameObject* object) const {
    return WeaponHelpers::IsOwnedBy(object, gameObject()) || WeaponHelpers::IsOwnedBy(object, Owner.Get()) ||
           WeaponHelpers::HasTag(object, IgnoreTag);
}

void WeaponLauncher::FireProjectile(const Vector3& from, const Vector3& direction) {
    if (!Missile) return;
    GameObject* shot = Instantiate(Missile, from, Quaternion::LookRotation(direction));
    if (!shot) return;
    GameObject* owner = Owner.Get();
    for (WeaponBase* part : shot->GetComponentsInChildren<WeaponBase>(true)) {
        part->Owner = owner;
        // Only a completed lock is handed over; otherwise a seeking shot can look for its own
        // target by TargetTag.
        if (locked()) part->Target = Target;
        part->TargetTag = TargetTag;
        part->IgnoreTag = IgnoreTag;
    }
    WeaponHelpers::IgnoreOwnerCollisions(shot, owner);
    // Forces do not move a kinematic body, so such a shot relies on its own flight code.
    if (auto* body = shot->GetComponent<Rigidbody>(); body && !body->isKinematic()) {
        body->AddForce(direction * ForceShoot, ForceMode::Force);
    }
}

void WeaponLauncher::FireRay(const Vector3& from, const Vector3& direction) {
    // Full reach until something is struck, so a miss still draws its tracer out to Distance.
    Vector3 end = from + direction * Distance;
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, direction, Distance, HitLayer, QueryTriggerInteraction::Ignore)) {
        if (Passes(hit.gameObject())) continue;
        end = hit.point;
        const Vector3 normal = hit.normal;
        WeaponHelpers::DeliverDamage(hit.collider, Damage, Owner.Get());
        const Quaternion facing = normal.SqrMagnitude() > 0.0f ? Quaternion::LookRotation(normal) : Quaternion();
        WeaponHelpers::SpawnEffect(RayEffect, end, facing, EffectLifeTime);
        // The first body that does not pass takes the hit and stops the ray.
        break;
    }
    if (GameObject* line =
            WeaponHelpers::SpawnEffect(Tracer, from, Quaternion::LookRotation(direction), EffectLifeTime)) {
        if (auto* beam = line->GetComponentInChildren<LineRenderer>()) {
            // Both points are world positions; in local space the copy's own pose would be applied
            // to them as well.
            beam->SetUseWorldSpace(true);
            beam->SetPositions({from, end});
        }
    }
}

void WeaponLauncher::EjectShell(Transform* outlet) {
    if (!Shell) return;
    Transform* port = ShellOuter ? ShellOuter->transform() : outlet;
    GameObject* shell = WeaponHelpers::SpawnEffect(Shell, port->position(), port->rotation(), EffectLifeTime);
    if (!shell) return;
    if (auto* body = shell->GetComponent<Rigidbody>(); body && !body->isKinematic()) {
        // A pooled shell keeps the speed of its last flight.
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
        body->AddForce(port->forward() * ShellOutForce, ForceMode::Impulse);
    }
}

void WeaponLauncher::PlaySound() {
    if (SoundGun.empty()) return;
    AudioSource* audio = m_audio.Get();
    if (!audio || !audio->isActiveAndEnabled()) return;
    // Relies on the whole-number Range leaving out its upper end: three clips give 0 to 2.
    const auto& clip = SoundGun[static_cast<std::size_t>(Random::Range(0, static_cast<int>(SoundGun.size())))];
    if (clip) audio->PlayOneShot(clip);
}

Vector3 WeaponLauncher::AimPoint() const {
    if (locked()) return WeaponHelpers::AimPoint(Target.Get());
    const Transform* aim = AimTransform();
    const Vector3 from = aim->position();
    const Vector3 forward = aim->forward();
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, forward, Distance, HitLayer, QueryTriggerInteraction::Ignore)) {
        if (Passes(hit.gameObject())) continue;
        // The marker sits on the aim line; if the ray could hit it, it would creep towards the gun
        // frame by frame.
        if (CrosshairObject && WeaponHelpers::IsOwnedBy(hit.gameObject(), CrosshairObject.Get())) continue;
        return hit.point;
    }
    return from + forward * Distance;
}

}  // namespace qv
