#pragma once
#include <memory>
#include <vector>

#include "game/combat/CombatPeers.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/time/Routine.h"

namespace qv {

class Animator;
class CharacterController;
class CombatScript;
class DamageManager;
class ParticleSystem;

/// One street fighter of an enemy group.
///
/// While it waits for its turn it faces the hero and circles him. Its turn (given by
/// the group's EnemyManager) is a wind-up of 0.2 s with the counter hint playing, a run
/// at the hero at 6 units/s and, under 2 units, a punch whose impact frame hurts the
/// hero unless he is striking or countering. A fighter named "shooter" instead stands
/// and fires its launcher once within 15 units; its burst lasts kShooterBurst seconds and
/// ends its turn, as a punch ends a melee fighter's. After the turn the director sends it
/// back: a 1.4 s pause, then it walks away until it is more than 4 units off and
/// circles again in a fresh direction.
///
/// It answers the hero's combat events aimed at it: a dash locks it in place, a
/// counter ends its wind-up, a blow stuns it, costs `damage` health and knocks it
/// back half a unit. Its height never changes: every late step puts it back on the
/// height it had when it was enabled.
class EnemyScript : public IEnemyFighter {
public:
    Ref<Animator> animator;
    /// The hero's combat component, found when the fighter first runs.
    Ref<CombatScript> playerCombat;
    Ref<CharacterController> characterController;
    /// units per second of the current late step
    float moveSpeed = 1.0f;
    /// Movement intent in the fighter's own terms: zero, forward, back, right or left.
    Vector3 moveDirection;
    /// Its turn is running: wind-up, approach and punch.
    bool isPreparingAttack = false;
    bool isMoving = false;
    /// Never set; the director's wait on it passes at once.
    bool isRetreating = false;
    /// The hero has dashed at it and no blow has landed since.
    bool isLockedTarget = false;
    /// For 0.5 s after each blow taken.
    bool isStunned = false;
    /// Lets the circling routine choose a direction.
    bool isWaiting = true;
    /// The counter hint shown during the wind-up and the approach.
    Ref<ParticleSystem> counterParticle;
    RoutineHandle PrepareAttackCoroutine;
    RoutineHandle RetreatCoroutine;
    RoutineHandle DamageCoroutine;
    RoutineHandle MovementCoroutine;
    /// Raised with the fighter when it takes a blow.
    Event<EnemyScript*> OnDamage;
    /// Never raised; kept for listeners set in the scene.
    Event<EnemyScript*> OnStopMoving;
    /// Raised with the fighter when it starts to walk back.
    Event<EnemyScript*> OnRetreat;
    /// Health lost per blow of the hero.
    int damage = 20;
    /// Only y is used: the local height recorded when the fighter was enabled.
    Vector3 settledheight;
    Ref<DamageManager> dm;
    /// In firing mode (shooters only).
    bool shooter = false;
    /// Set on death; stops firing.
    bool shooterdead = false;

    /// seconds of wind-up before the run-in
    static constexpr float kWindUp = 0.2f;
    /// units under which the run-in becomes a punch
    static constexpr float kPunchRange = 2.0f;
    /// units under which a shooter stands and fires
    static constexpr float kShootRange = 15.0f;
    /// seconds a shooter's turn lasts after it lost range
    static constexpr float kShooterGiveUp = 2.0f;
    /// seconds a shooter fires on its turn before the turn ends
    static constexpr float kShooterBurst = 3.0f;
    /// seconds of the pause before walking back
    static constexpr float kRetreatPause = 1.4f;
    /// units from the hero at which the walk back ends (exclusive)
    static constexpr float kRetreatDistance = 4.0f;
    static constexpr float kStunTime = 0.5f;
    /// units per second: circling (before the 1.5 division), running in, walking back
    static constexpr float kCircleSpeed = 2.0f;
    static constexpr float kRunSpeed = 6.0f;
    static constexpr float kBackSpeed = 3.0f;
    /// Name that makes a fighter a shooter.
    static constexpr const char* kShooterName = "shooter";

    EnemyScript();

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    void SetAttack();
    void SetRetreat();
    void Death() override;
    /// The punch's impact frame.
    void HitEvent();
    void OnPlayerHit(EnemyScript* target);
    void OnPlayerCounter(EnemyScript* target);
    void OnPlayerTrajectory(EnemyScript* target);
    void PrepareAttack(bool active);
    void StopMoving();
    /// The punch: a one-unit lunge and "AirPunch".
    void Attack();
    /// A shooter's turn ends (2 s after it lost range).
    void waitt();
    /// A shooter's burst is over: it holds its fire and its turn ends.
    void EndBurst();
    void death_on();
    void MoveEnemy(Vector3 direction);
    void StopEnemyCoroutines();

    bool IsAttackable() const;
    bool IsPreparingAttack() const { return isPreparingAttack; }
    bool IsRetreating() const { return isRetreating; }
    bool IsLockedTarget() const { return isLockedTarget; }
    bool IsStunned() const { return isStunned; }

    Routine EnemyMovement();
    Routine PrepAttack();
    Routine PrepRetreat();
    Routine HitCoroutine();

    /// Distance to the hero, or -1 when there is no hero.
    float HeroDistance() const;

private:
    void PlayVoice();
    void SubscribeToHero();

    bool m_subscribed = false;
    /// EndBurst is scheduled for the running turn.
    bool m_burstTimed = false;
};

}  // namespace qv
