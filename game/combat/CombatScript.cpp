/*
 * Turns attack and counter presses into strikes on a fighter of the current group. A press goes
 * through AttackCheck or CounterCheck, which choose lockedTarget; Attack then picks the strike
 * from the distance, and AttackType fires the animation, starts the lock and dashes the hero in.
 * The blow lands later, when the HitEvent message arrives and reads lockedTarget again, so that
 * field must stay valid from press to impact. The routines also share the movement input and the
 * global time scale, which is why an older run is stopped before a new one starts.
 */
#include "game/combat/CombatScript.h"

#include "game/combat/DamageManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyScript.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Colliders.h"
#include "platform/shake/Shaker.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace qv {
namespace {

// Attack draws its random strikes with a literal upper bound of 4, so a change in the table's
// length must be carried over there.
const std::vector<std::string>& ComboTable() {
    static const std::vector<std::string> table = {"AirKick", "AirKick2", "AirPunch", "AirKick3"};
    return table;
}

/// Farthest a preparing fighter may be for the counter to pick it (exclusive).
constexpr float kCounterSearch = 100.0f;

}  // namespace

CombatScript::CombatScript() { ReceiveMessage("HitEvent", &CombatScript::HitEvent); }

void CombatScript::OnEnable() {
    animator = GetComponent<Animator>();
    movementi = GetComponent<IHeroInput>();
}

void CombatScript::OnAttack() { AttackCheck(); }

void CombatScript::OnCounter() { CounterCheck(); }

bool CombatScript::HeroDown() const {
    const auto* health = GetComponent<DamageManager>();
    return health && health->HP <= 0;
}

void CombatScript::SetMovement(bool on) {
    // The hero's death took the stick away for good; a routine ending later must not
    // hand it back.
    if (on && HeroDown()) return;
    if (IHeroInput* input = movementi.Get()) input->SetEnabled(on);
    // The stick no longer drives the hero while he is locked; a stale run speed would
    // carry him on through the locomotion's root motion.
    if (!on) {
        // Parameters are looked up first, so an animator whose controller has no Forward or Turn
        // is left alone.
        if (Animator* a = animator.Get(); a && a->controller()) {
            if (a->controller()->FindParameter(Animator::StringToHash("Forward")) >= 0) a->SetFloat("Forward", 0.0f);
            if (a->controller()->FindParameter(Animator::StringToHash("Turn")) >= 0) a->SetFloat("Turn", 0.0f);
        }
    }
}

void CombatScript::FaceAtOnce(const Vector3& point) {
    const Vector3 own = transform()->position();
    // Closer than 0.0001 units (1e-8 squared) there is no usable direction to look along.
    if ((point - own).SqrMagnitude() < 1e-8f) return;
    transform()->LookAt(point);
}

void CombatScript::AttackCheck() {
    if (isAttackingEnemy || HeroDown()) return;
    // With nobody alive the hero strikes the air and the kick collider goes on briefly. Without a
    // director the previous lockedTarget is kept and struck again.
    if (EnemyManager* director = enemyManager.Get()) {
        if (director->AliveEnemyCount() == 0) {
            Attack(nullptr, 0.0f);
            Collider_On();
            return;
        }
        lockedTarget = director->RandomEnemy();
        // An empty first draw gets one more try; if that is empty too, Attack receives null and
        // strikes on the spot.
        if (!lockedTarget) lockedTarget = director->RandomEnemy();
    }
    EnemyScript* target = lockedTarget.Get();
    Attack(target, TargetDistance(target));
}

// A missing target counts as distance 0, which is under kReach, so Attack takes its in-reach
// branch without dashing.
float CombatScript::TargetDistance(const EnemyScript* target) const {
    if (!target) return 0.0f;
    return Vector3::Distance(transform()->position(), target->transform()->position());
}

void CombatScript::Attack(EnemyScript* target, float distance) {
    attacks = ComboTable();
    if (distance < kReach) {
        // The index advances before use: from its initial 0 the first strike is entry 1, AirKick2,
        // and after entry 3 it wraps to 0. A final blow also advances it but plays a random entry.
        animationCount = (animationCount + 1) % static_cast<int>(attacks.size());
        const std::string& strike = isLastHit() ? attacks[static_cast<std::size_t>(Random::Range(0, 4))]
                                                : attacks[static_cast<std::size_t>(animationCount)];
        if (target) FaceAtOnce(target->transform()->position());
        AttackType(strike, attackCooldown, target, kDashTime);
        return;
    }
    // Clearing the target before AttackType makes isLastHit false and leaves HitEvent nothing to
    // land on. With the default cooldown the lock is 0.8 + 1.0 = 1.8 s.
    lockedTarget = nullptr;
    AttackType(attacks[static_cast<std::size_t>(Random::Range(0, 4))], attackCooldown + 1.0f, nullptr, kDashTime);
}

void CombatScript::AttackType(const std::string& attackTrigger, float cooldown, EnemyScript* target,
                              float movementDuration) {
    if (Animator* a = animator.Get()) a->SetTrigger(attackTrigger);
    // A strike can begin while the last one is still in its recovery wait; left running, that
    // routine would hand movement back in the middle of the new strike.
    if (attackCoroutine) StopCoroutine(attackCoroutine);
    const bool last = isLastHit();
    attackCoroutine = StartCoroutine(AttackCoroutine(last ? kFinalBlowLock : cooldown));
    if (last) StartCoroutine(FinalBlowCoroutine());
    if (target) {
        target->StopMoving();
        MoveTorwardsTarget(target, movementDuration);
    }
}

// The strike lock ends kRecovery before movement returns, so a new press can chain a strike while
// the stick is still off. An ordinary lock of 0.8 s at time scale 0.9 takes about 0.89 s of real
// time.
Routine CombatScript::AttackCoroutine(float duration) {
    Time::SetTimeScale(kStrikeTimeScale);
    isAttackingEnemy = true;
    SetMovement(false);
    co_await WaitForSeconds{duration};
    isAttackingEnemy = false;
    Time::SetTimeScale(1.0f);
    co_await WaitForSeconds{kRecovery};
    SetMovement(true);
}

// Waits in real time, because a scaled wait would be stretched by its own slow motion. The 2 s at
// half speed use up 1 s of the 1.5 s lock; the other 0.5 s runs at full speed.
Routine CombatScript::FinalBlowCoroutine() {
    Time::SetTimeScale(kFinalBlowTimeScale);
    co_await WaitForSecondsRealtime{kFinalBlowRealTime};
    Time::SetTimeScale(1.0f);
}

// Asked by both Attack and AttackType for the same strike, so it must not change anything between
// the two calls.
bool CombatScript::isLastHit() {
    const EnemyScript* target = lockedTarget.Get();
    EnemyManager* director = enemyManager.Get();
    if (!target || !director) return false;
    if (director->AliveEnemyCount() != 1) return false;
    const DamageManager* health = target->dm.Get();
    return health && health->HP <= kFinalBlowHealth;
}

// The fighter's position is read once, so the dash ends at a fixed point and does not follow later
// movement. Running tweens are killed first, or two would pull at the same transform.
void CombatScript::MoveTorwardsTarget(EnemyScript* target, float duration) {
    OnTrajectory(target);
    const Vector3 at = target->transform()->position();
    m_turnTween.Kill();
    m_moveTween.Kill();
    m_turnTween = Tween::LookAt(transform(), at, kTurnTime);
    FaceAtOnce(at);
    m_moveTween = Tween::Move(transform(), TargetOffset(at), duration);
}

Vector3 CombatScript::TargetOffset(const Vector3& targetPosition) const {
    const Vector3 hero = transform()->position();
    const Vector3 back = hero - targetPosition;
    const float distance = back.Magnitude();
    // Also keeps a zero distance out of the division. From 5 units away the factor is 0.95 / 5 =
    // 0.19, so the hero travels 4.05 units.
    if (distance <= kStandOff) return hero;
    return targetPosition + back * (kStandOff / distance);
}

void CombatScript::CounterCheck() {
    if (isCountering || isAttackingEnemy || HeroDown()) return;
    EnemyManager* director = enemyManager.Get();
    if (!director || !director->AnEnemyIsPreparingAttack()) return;

    lockedTarget = ClosestCounterEnemy();
    EnemyScript* target = lockedTarget.Get();
    // Raised before the distance is judged, so listeners hear of a dodge and of a dash alike.
    OnCounterAttack(target);
    const float distance = TargetDistance(target);
    if (distance > kDodgeRange) {
        Attack(target, distance);
        return;
    }
    if (Animator* a = animator.Get()) a->SetTrigger("Dodge");
    if (target) {
        m_turnTween.Kill();
        m_moveTween.Kill();
        m_turnTween = Tween::LookAt(transform(), target->transform()->position(), kTurnTime);
        // The step starts from the hero's own position and goes one unit the way the fighter
        // faces.
        m_moveTween = Tween::Move(transform(), transform()->position() + target->transform()->forward(), kDodgeTime);
    }
    if (counterCoroutine) StopCoroutine(counterCoroutine);
    counterCoroutine = StartCoroutine(CounterCoroutine(kDodgeTime));
}

// Does not give movement back itself; the strike started by Attack does so at its end. The
// distance is measured again after the wait, since both may have moved.
Routine CombatScript::CounterCoroutine(float durationz) {
    isCountering = true;
    SetMovement(false);
    co_await WaitForSeconds{durationz};
    EnemyScript* target = lockedTarget.Get();
    Attack(target, TargetDistance(target));
    isCountering = false;
}

EnemyScript* CombatScript::ClosestCounterEnemy() const {
    const EnemyManager* director = enemyManager.Get();
    if (!director || director->allEnemies.empty()) return nullptr;
    float best = kCounterSearch;
    // Index 0 is also the fallback: when no preparing fighter is nearer than kCounterSearch, the
    // group's first entry is returned, preparing or not. On equal distances the earlier entry
    // wins.
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < director->allEnemies.size(); ++i) {
        const EnemyScript* enemy = director->allEnemies[i].enemyScript.Get();
        if (!enemy || !enemy->isPreparingAttack) continue;
        const float distance = TargetDistance(enemy);
        if (distance < best) {
            best = distance;
            bestIndex = i;
        }
    }
    return director->allEnemies[bestIndex].enemyScript.Get();
}

void CombatScript::HitEvent() {
    EnemyScript* target = lockedTarget.Get();
    EnemyManager* director = enemyManager.Get();
    if (!target || !director || director->AliveEnemyCount() == 0) return;
    UIShakeOnce();
    OnHit(target);
}

void CombatScript::UIShakeOnce() { Shaker::ShakeAll(shakePreset); }

void CombatScript::DamageEvent() {
    // A fallen hero stays down: no flinch out of the death pose.
    const bool wasDown = HeroDown();
    Animator* a = animator.Get();
    if (a && !wasDown) {
        // A hero at the wheel still loses health but keeps his driving pose.
        const bool driving = a->GetBool("DriveCar") || a->GetBool("DriveBike");
        if (!driving) a->SetTrigger("Hit");
    }
    if (auto* health = GetComponent<DamageManager>()) health->ApplyDamage(kPunchDamage);
    // The flinch was triggered before the damage was known; if this punch killed him, the pending
    // trigger would pull him out of the death animation.
    if (a && !wasDown && HeroDown()) a->ResetTrigger("Hit");
    // A second punch restarts the full reaction time instead of letting the first one's end free
    // the hero early.
    if (damageCoroutine) StopCoroutine(damageCoroutine);
    damageCoroutine = StartCoroutine(DamageCoroutine());
}

Routine CombatScript::DamageCoroutine() {
    SetMovement(false);
    co_await WaitForSeconds{kHitReaction};
    SetMovement(true);
}

void CombatScript::Collider_On() {
    const auto* character = GetComponent<ThirdPersonCharacter>();
    GameObject* kick = character ? character->superkick.Get() : nullptr;
    if (!kick) return;
    if (auto* zone = kick->GetComponent<SphereCollider>()) zone->SetEnabled(true);
    // Collider_Off finds the collider afresh, so a kick object gone by then is skipped.
    Invoke(&CombatScript::Collider_Off, kAirStrikeTime);
}

void CombatScript::Collider_Off() {
    const auto* character = GetComponent<ThirdPersonCharacter>();
    GameObject* kick = character ? character->superkick.Get() : nullptr;
    if (!kick) return;
    if (auto* zone = kick->GetComponent<SphereCollider>()) zone->SetEnabled(false);
}

}  // namespace qv
