/*
 * Runs one melee or shooting fighter: it circles the hero, takes a turn to attack, retreats, and
 * reacts to the hero's blows. Coroutines and hero events only set state such as moveDirection,
 * isMoving and isPreparingAttack; LateUpdate and MoveEnemy turn that state into motion each frame
 * and decide when an approach becomes a punch or a burst. A turn opens in SetAttack and usually
 * closes through PrepareAttack(false), which also halts movement. The handlers for the hero's
 * events ignore calls meant for another fighter.
 */
#include "game/combat/EnemyScript.h"

#include "game/combat/CombatScript.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyManager.h"
#include "game/core/PeerSeams.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace qv {
namespace {

constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
constexpr Vector3 kBack{0.0f, 0.0f, -1.0f};
constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
constexpr Vector3 kLeft{-1.0f, 0.0f, 0.0f};
/// seconds of damping of the locomotion parameters
constexpr float kParameterDamp = 0.2f;
/// divides the circling speed
constexpr float kCircleSlowdown = 1.5f;
/// The voice played on a blow and on death.
constexpr std::size_t kHurtSound = 0;

const int kInputMagnitude = Animator::StringToHash("InputMagnitude");
const int kStrafe = Animator::StringToHash("Strafe");
const int kStrafeDirection = Animator::StringToHash("StrafeDirection");

// Comparing with the constants is enough, because the directions set in this file are copies of
// them or zero.
bool Sideways(const Vector3& d) { return d == kRight || d == kLeft; }

}  // namespace

EnemyScript::EnemyScript() { ReceiveMessage("HitEvent", &EnemyScript::HitEvent); }

void EnemyScript::Start() {
    animator = GetComponent<Animator>();
    characterController = GetComponent<CharacterController>();
    if (!playerCombat) playerCombat = FindObjectOfType<CombatScript>();
    SubscribeToHero();
}

// The flag keeps the listeners from being added twice; a second set would make each blow of the
// hero count double.
void EnemyScript::SubscribeToHero() {
    CombatScript* hero = playerCombat.Get();
    if (!hero || m_subscribed) return;
    m_subscribed = true;
    // The fighter may go before the hero does; the listeners check it still lives.
    const Ref<EnemyScript> self(this);
    hero->OnHit += [self](EnemyScript* target) {
        if (EnemyScript* s = self.Get()) s->OnPlayerHit(target);
    };
    hero->OnCounterAttack += [self](EnemyScript* target) {
        if (EnemyScript* s = self.Get()) s->OnPlayerCounter(target);
    };
    hero->OnTrajectory += [self](EnemyScript* target) {
        if (EnemyScript* s = self.Get()) s->OnPlayerTrajectory(target);
    };
}

void EnemyScript::OnEnable() {
    MovementCoroutine = StartCoroutine(EnemyMovement());
    // LateUpdate puts the fighter back at this local height every frame, so it is taken afresh
    // wherever the fighter is enabled.
    settledheight.y = transform()->localPosition().y;
    dm = GetComponent<DamageManager>();
    // A fighter brought back for another fight gets up from where it fell.
    if (Animator* a = GetComponent<Animator>()) {
        if (a->GetCurrentAnimatorStateInfo(0).name == "Death") {
            a->ResetTrigger("Death");
            a->ResetTrigger("Hit");
            a->ResetTrigger("AirPunch");
            a->Play("Locomotion");
        }
    }
}

// Gives -1 without a hero, which would pass any "closer than" test, so the range checks for
// shooting and punching make sure of the hero first.
float EnemyScript::HeroDistance() const {
    const CombatScript* hero = playerCombat.Get();
    if (!hero) return -1.0f;
    return Vector3::Distance(transform()->position(), hero->transform()->position());
}

void EnemyScript::LateUpdate() {
    const CombatScript* hero = playerCombat.Get();
    // A fallen fighter no longer turns after the hero.
    if (hero && !shooterdead) {
        const Vector3 at = hero->transform()->position();
        const Vector3 own = transform()->position();
        const Vector3 flat{at.x - own.x, 0.0f, at.z - own.z};
        // Skips the turn when the two stand within 0.0001 units of each other on the ground plane,
        // where no direction is defined. The target takes the fighter's own height, so it stays
        // upright.
        if (flat.SqrMagnitude() > 1e-8f) transform()->LookAt({at.x, own.y, at.z});
    }
    MoveEnemy(moveDirection);
    const Vector3 local = transform()->localPosition();
    // Undoes whatever height change the controller's move caused, for example on a step or against
    // another body.
    transform()->SetLocalPosition({local.x, settledheight.y, local.z});

    if (shooter && !shooterdead && hero) {
        if (HeroDistance() < kShootRange) {
            StopMoving();
            if (IFighterLauncher* launcher = Peers::OwnForSome<IFighterLauncher>(this)) launcher->LaunchWeapon();
            // Without an end the burst would hold the turn, and with it the whole group's
            // turns, for as long as the hero stays in range.
            if (isPreparingAttack && !m_burstTimed) {
                m_burstTimed = true;
                Invoke(&EnemyScript::EndBurst, kShooterBurst);
            }
        } else {
            shooter = false;
            // The delayed waitt ends the turn if the hero stays away, as a shooter out of range
            // has no punch to finish it.
            Invoke(&EnemyScript::waitt, kShooterGiveUp);
        }
    }
    // A signal that lasts until the end of this step: EnemyMovement answers it with a new circling
    // direction, and clearing it here keeps that loop from drawing again on every pass.
    if (isWaiting) isWaiting = false;
}

// Feeds the animator even when standing, so its damped parameters can settle, and only then leaves
// if isMoving is off. Speed is units per second, scaled by the frame time at the move itself.
void EnemyScript::MoveEnemy(Vector3 direction) {
    moveSpeed = kCircleSpeed;
    if (direction == kForward) moveSpeed = kRunSpeed;
    if (direction == kBack) moveSpeed = kBackSpeed;

    const float dt = Time::deltaTime();
    CharacterController* controller = characterController.Get();
    if (Animator* a = animator.Get()) {
        // Zero while the controller has no velocity, so a blocked fighter does not run on the
        // spot.
        const float moving = controller && controller->velocity().SqrMagnitude() > 0.0f ? 1.0f : 0.0f;
        a->SetFloat(kInputMagnitude, moving * direction.z * moveSpeed / 5.0f, kParameterDamp, dt);
        a->SetBool(kStrafe, Sideways(direction));
        a->SetFloat(kStrafeDirection, direction.Normalized().x, kParameterDamp, dt);
    }
    if (!isMoving) return;

    const CombatScript* hero = playerCombat.Get();
    Vector3 toHero;
    if (hero) {
        const Vector3 d = hero->transform()->position() - transform()->position();
        toHero = Vector3{d.x, 0.0f, d.z}.Normalized();
    }
    // A quarter turn from the line to the hero gives the circling path: with the hero along
    // (0,0,1) it is (1,0,0), which kRight follows and kLeft reverses.
    const Vector3 around = Quaternion::AngleAxis(90.0f, Vector3::Up()) * toHero;
    Vector3 motion;
    if (Sideways(direction)) {
        motion = around * direction.Normalized().x;
        moveSpeed /= kCircleSlowdown;
    } else if (direction == kForward) {
        motion = toHero;
    } else if (direction == kBack) {
        motion = -transform()->forward();
    }
    if (controller && controller->enabled()) controller->Move(motion * moveSpeed * dt);

    if (isPreparingAttack && hero) {
        // The shooter is told apart by object name; setting the flag passes the rest of its turn
        // to LateUpdate.
        if (name() == kShooterName) {
            shooter = true;
        } else if (HeroDistance() < kPunchRange) {
            // Must come before Attack: with isMoving off, later frames return early, so one
            // approach throws one punch.
            StopMoving();
            if (hero->isCountering || hero->isAttackingEnemy) {
                PrepareAttack(false);
            } else {
                Attack();
            }
        }
    }
}

void EnemyScript::StopMoving() {
    isMoving = false;
    moveDirection = Vector3::Zero();
    if (CharacterController* controller = characterController.Get(); controller && controller->enabled()) {
        controller->Move(Vector3::Zero());
    }
}

void EnemyScript::PrepareAttack(bool active) {
    isPreparingAttack = active;
    ParticleSystem* hint = counterParticle.Get();
    if (active) {
        if (hint) hint->Play();
        return;
    }
    // However the turn ended, its burst is over too, and a stale end must not cut the
    // next turn short.
    shooter = false;
    if (m_burstTimed) {
        CancelInvoke(&EnemyScript::EndBurst);
        m_burstTimed = false;
    }
    StopMoving();
    if (hint) {
        hint->Clear();
        hint->Stop();
    }
}

void EnemyScript::SetAttack() {
    isWaiting = false;
    PrepareAttackCoroutine = StartCoroutine(PrepAttack());
}

// The hint plays through the wind-up and the run at the hero starts only afterwards. Closing the
// turn does not stop this routine by itself; StopEnemyCoroutines does.
Routine EnemyScript::PrepAttack() {
    PrepareAttack(true);
    co_await WaitForSeconds{kWindUp};
    moveDirection = kForward;
    isMoving = true;
}

// Lunges one unit ahead over half a second. No damage is dealt here and the turn stays open until
// the "HitEvent" message arrives.
void EnemyScript::Attack() {
    Tween::Move(transform(), transform()->position() + transform()->forward(), 0.5f);
    if (Animator* a = animator.Get()) a->SetTrigger("AirPunch");
}

void EnemyScript::HitEvent() {
    if (CombatScript* hero = playerCombat.Get()) {
        // Checked again because the hero may have begun a counter or an attack since the punch
        // started; the turn closes either way.
        if (!hero->isCountering && !hero->isAttackingEnemy) hero->DamageEvent();
    }
    PrepareAttack(false);
}

void EnemyScript::SetRetreat() {
    // Stops the circling loop first, which could otherwise change direction during the retreat;
    // PrepRetreat starts a new one when the distance is reached.
    StopEnemyCoroutines();
    RetreatCoroutine = StartCoroutine(PrepRetreat());
}

Routine EnemyScript::PrepRetreat() {
    co_await WaitForSeconds{kRetreatPause};
    OnRetreat(this);
    moveDirection = kBack;
    isMoving = true;
    co_await WaitUntil{[this] { return HeroDistance() > kRetreatDistance; }};
    isRetreating = false;
    StopMoving();
    isWaiting = true;
    MovementCoroutine = StartCoroutine(EnemyMovement());
}

Routine EnemyScript::EnemyMovement() {
    for (;;) {
        co_await WaitUntil{[this] { return isWaiting; }};
        // The integer range leaves out its upper bound, so the draw is 0 or 1 and both sides are
        // equally likely.
        moveDirection = Random::Range(0, 2) == 0 ? kRight : kLeft;
        isMoving = true;
        co_await WaitForSeconds{0.1};
    }
}

// A further blow stops this routine and starts another, so the stun ends kStunTime seconds after
// the latest hit.
Routine EnemyScript::HitCoroutine() {
    isStunned = true;
    co_await WaitForSeconds{kStunTime};
    isStunned = false;
}

void EnemyScript::StopEnemyCoroutines() {
    PrepareAttack(false);
    if (PrepareAttackCoroutine) StopCoroutine(PrepareAttackCoroutine);
    if (DamageCoroutine) StopCoroutine(DamageCoroutine);
    if (MovementCoroutine) StopCoroutine(MovementCoroutine);
    if (isRetreating && RetreatCoroutine) StopCoroutine(RetreatCoroutine);
}

// The hero has picked this fighter and is on the way: it drops its turn and stands still until the
// blow lands in OnPlayerHit.
void EnemyScript::OnPlayerTrajectory(EnemyScript* target) {
    if (target != this) return;
    StopEnemyCoroutines();
    isLockedTarget = true;
    PrepareAttack(false);
    StopMoving();
}

void EnemyScript::OnPlayerCounter(EnemyScript* target) {
    if (target != this) return;
    PrepareAttack(false);
}

void EnemyScript::OnPlayerHit(EnemyScript* target) {
    if (target != this) return;
    // Has to precede the start of HitCoroutine, since it would stop the new stun as well.
    StopEnemyCoroutines();
    DamageCoroutine = StartCoroutine(HitCoroutine());
    isLockedTarget = false;
    OnDamage(this);
    if (DamageManager* health = dm.Get()) health->ApplyDamage(damage);
    PlayVoice();
    if (Animator* a = animator.Get()) a->SetTrigger("Hit");
    // Knocks the fighter back half a unit over 0.3 s, beginning 0.1 s after the blow.
    Tween::Move(transform(), transform()->position() - transform()->forward() * 0.5f, 0.3f).SetDelay(0.1f);
    StopMoving();
}

void EnemyScript::Death() {
    shooterdead = true;
    StopEnemyCoroutines();
    if (CharacterController* controller = characterController.Get()) controller->SetEnabled(false);
    if (Animator* a = animator.Get()) a->SetTrigger("Death");
    PlayVoice();
    if (EnemyManager* director = EnemyManager::instance.Get()) director->SetEnemyAvailiability(this, false);
    // Two groups can be in play at once: the group this fighter belongs to must stop
    // giving it turns even when another director woke last.
    for (EnemyManager* group : FindObjectsOfType<EnemyManager>(true)) {
        // The director that woke last was served just above, so it is passed over here; Holds
        // leaves groups without this fighter untouched.
        if (group != EnemyManager::instance.Get() && group->Holds(this)) group->SetEnemyAvailiability(this, false);
    }
}

void EnemyScript::PlayVoice() {
    auto* audio = GetComponent<AudioSource>();
    if (!audio || deathSoundClips.size() <= kHurtSound) return;
    audio->SetClip(deathSoundClips[kHurtSound]);
    audio->Play();
}

// Clears the turn flag alone; unlike PrepareAttack(false) it neither halts movement nor clears the
// hint.
void EnemyScript::waitt() { isPreparingAttack = false; }

void EnemyScript::EndBurst() {
    // Cleared first, so PrepareAttack does not try to cancel the call that is running now.
    m_burstTimed = false;
    PrepareAttack(false);
}

// Lifts the mark Death sets. OnEnable does not touch it, and while it is set the fighter neither
// turns after the hero nor shoots.
void EnemyScript::death_on() { shooterdead = false; }

// A fighter whose health component is missing counts as not attackable.
bool EnemyScript::IsAttackable() const {
    const DamageManager* health = dm.Get();
    return health && health->HP > 0;
}

}  // namespace qv
