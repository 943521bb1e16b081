#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/combat/CombatPeers.h"
#include "game/powers/PowerPeers.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/shake/ShakePreset.h"
#include "platform/time/Routine.h"
#include "platform/tween/TweenHandle.h"

namespace qv {

class Animator;
class EnemyManager;
class EnemyScript;
class ParticleSystemScript;

/// The hero's close combat, beside the hero controller and its input.
///
/// An attack press picks a random fighter of the current group (`enemyManager`),
/// plays the next strike of the four-strike combo, dashes the hero to 0.95 units short
/// of the fighter and locks the hero for `attackCooldown` (game time runs at 0.9
/// meanwhile); the strike's impact frame (HitEvent) lands the blow. A fighter 40 or
/// more units away is not chased: the hero strikes on the spot, a second longer.
/// A counter press answers the nearest fighter winding up: within 2 units the hero
/// dodges past it and strikes back 0.2 s later, farther off it dashes at it. The last
/// blow on the last fighter of a lone-fighter group runs at half speed for 2 s of
/// real time. Fighters' punches reach the hero through DamageEvent.
///
/// Presses: an attack is dropped only during the strike lock, a counter also during
/// the counter wait and while nobody is winding up. Each routine (strike, counter,
/// hit reaction) gives movement back at its own end. A hero whose health has run out
/// neither strikes nor counters, and stays down when struck again.
class CombatScript : public ICombatAttack {
public:
    /// The group of the current fight; set by mission code.
    Ref<EnemyManager> enemyManager;
    /// The hero's movement input; off while the hero is locked in a strike, counter or hit.
    Ref<IHeroInput> movementi;
    Ref<Animator> animator;
    /// The fighter being struck or countered.
    Ref<EnemyScript> lockedTarget;
    /// seconds an ordinary strike locks the hero
    float attackCooldown = 0.8f;
    /// True while a strike's lock runs.
    bool isAttackingEnemy = false;
    /// True while the counter waits before its strike.
    bool isCountering = false;
    /// Scene references kept for the strike effects; the combat does not read them.
    Ref<GameObject> punchPosition;
    Ref<ParticleSystemScript> punchParticle;
    RoutineHandle counterCoroutine;
    RoutineHandle attackCoroutine;
    RoutineHandle damageCoroutine;
    /// The hero dashes at a fighter.
    Event<EnemyScript*> OnTrajectory;
    /// A blow lands on a fighter.
    Event<EnemyScript*> OnHit;
    /// The hero counters a fighter.
    Event<EnemyScript*> OnCounterAttack;
    /// Index of the last combo strike played.
    int animationCount = 0;
    /// The combo table; rebuilt on every strike.
    std::vector<std::string> attacks;
    std::vector<std::shared_ptr<AudioClip>> deathSoundClips;
    /// Played on every camera when a blow lands.
    ShakePreset shakePreset;

    /// units from which a target is out of reach (inclusive)
    static constexpr float kReach = 40.0f;
    /// units within which a counter dodges instead of dashing (inclusive)
    static constexpr float kDodgeRange = 2.0f;
    /// units short of the target's centre the dash ends
    static constexpr float kStandOff = 0.95f;
    /// seconds of the dash, of the look-at and of the dodge
    static constexpr float kDashTime = 0.8f;
    static constexpr float kTurnTime = 0.2f;
    static constexpr float kDodgeTime = 0.2f;
    /// seconds of game time the final blow locks the hero
    static constexpr float kFinalBlowLock = 1.5f;
    /// seconds of real time the final blow runs at half speed
    static constexpr float kFinalBlowRealTime = 2.0f;
    static constexpr float kStrikeTimeScale = 0.9f;
    static constexpr float kFinalBlowTimeScale = 0.5f;
    /// seconds between a strike's lock and movement coming back
    static constexpr float kRecovery = 0.2f;
    /// seconds the hero reels when struck
    static constexpr float kHitReaction = 0.5f;
    /// health a fighter's punch costs the hero
    static constexpr int kPunchDamage = 50;
    /// health at or under which the lone fighter's next blow is the final one
    static constexpr int kFinalBlowHealth = 20;
    /// seconds the air strike's collider stays on
    static constexpr float kAirStrikeTime = 0.1f;

    CombatScript();

    void OnEnable() override;

    /// The "combo" button.
    void OnAttack() override;
    /// The counter control.
    void OnCounter();
    /// A strike's impact frame: the blow lands on `lockedTarget`.
    void HitEvent();
    /// A fighter's punch connects.
    void DamageEvent();
    void Collider_Off();

    void AttackCheck();
    void Attack(EnemyScript* target, float distance);
    void AttackType(const std::string& attackTrigger, float cooldown, EnemyScript* target, float movementDuration);
    void MoveTorwardsTarget(EnemyScript* target, float duration);
    /// The point 0.95 units short of `targetPosition` on the way from the hero.
    Vector3 TargetOffset(const Vector3& targetPosition) const;
    float TargetDistance(const EnemyScript* target) const;
    bool isLastHit();
    void CounterCheck();
    EnemyScript* ClosestCounterEnemy() const;
    void UIShakeOnce();
    void Collider_On();

    Routine AttackCoroutine(float duration);
    Routine FinalBlowCoroutine();
    Routine CounterCoroutine(float durationz);
    Routine DamageCoroutine();

private:
    /// True once the hero's own health has run out.
    bool HeroDown() const;
    void SetMovement(bool on);
    void FaceAtOnce(const Vector3& point);

    TweenHandle m_turnTween;
    TweenHandle m_moveTween;
};

}  // namespace qv
