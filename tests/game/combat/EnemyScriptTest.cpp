/*
 * Follows single fighters through attack, retreat, stun, dash lock and death. Most tests drive a
 * fighter directly with SetAttack, SetRetreat or the hero's combat events, so that the group's
 * random turns do not interfere. Those events go out to all fighters with the target as argument,
 * and each fighter has to ignore the ones meant for another. Waits are placed shortly before and
 * after a limit, and loops that wait for a state have a time limit so that a failure cannot hang
 * the run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"
#include "tests/game/combat/MeleeFixture.h"

namespace qv::test {
namespace {

using EnemyScriptTest = MeleeTest;

// Counts launch requests and fires nothing, so a test sees how often the fighter asks, whatever
// rate a real launcher would allow.
class CountingLauncher : public IFighterLauncher {
public:
    int shots = 0;
    void LaunchWeapon() override { ++shots; }
};

float HeroDistance(const EnemyScript* fighter) { return fighter->HeroDistance(); }

// One full turn: wind-up with the hint playing, run-in, punch, impact. From 6 units at 6 units/s,
// the fighter gets under 2 units about (6 - 2) / 6 = 0.67 s after the wind-up. The turn ends at
// the impact, which costs the hero 50 once.
TEST_F(EnemyScriptTest, TurnRunsInPunchesAndTheImpactHurtsTheHeroOnce) {
    EnemyManager* group = Group({{0.0f, 0.0f, 6.0f}});
    EnemyScript* fighter = Fighter(group, 0);
    ParticleSystem* hint = fighter->counterParticle.Get();
    fighter->SetAttack();
    EXPECT_TRUE(fighter->isPreparingAttack);
    EXPECT_TRUE(hint->isPlaying());
    GameSeconds(0.1);
    EXPECT_NEAR(HeroDistance(fighter), 6.0f, 0.05f) << "still winding up";
    // Run-in at 6 units/s; the punch starts under 2 units and lands at its impact frame.
    const double start = Time::time();
    while (fighter->isPreparingAttack && Time::time() - start < 3.0) Frames(1);
    EXPECT_FALSE(fighter->isPreparingAttack);
    EXPECT_FALSE(hint->isPlaying());
    EXPECT_EQ(health->HP, DamageManager::kHeroHealth - CombatScript::kPunchDamage);
    EXPECT_LT(HeroDistance(fighter), 2.0f);
    EXPECT_NEAR(fighter->transform()->position().y, 0.0f, 1e-5f);
    // One more second, in which a repeated impact event or a second punch would lower the health
    // again.
    GameSeconds(1.0);
    EXPECT_EQ(health->HP, DamageManager::kHeroHealth - CombatScript::kPunchDamage);
}

// The impact checks the hero's state at the moment it lands. A striking or countering hero keeps
// his 1000, yet the turn must end in every case, or the group would wait for this fighter without
// end.
TEST_F(EnemyScriptTest, PunchImpactWhileTheHeroStrikesOrCountersDoesNoHarmButEndsTheTurn) {
    struct Case {
        bool striking;
        bool countering;
        int hp;
    };
    for (const Case& c : {Case{false, false, 950}, Case{true, false, 1000}, Case{false, true, 1000}}) {
        SCOPED_TRACE(c.hp);
        // Gives each case a new scene by calling the fixture's steps by hand. gtest calls them as
        // well around the whole body, so both must tolerate being run again.
        SetUp();
        EnemyScript* fighter = Fighter(Group({{0.0f, 0.0f, 1.5f}}), 0);
        fighter->PrepareAttack(true);
        combat->isAttackingEnemy = c.striking;
        combat->isCountering = c.countering;
        // Calls the impact directly, so the result does not depend on animation timing.
        fighter->HitEvent();
        EXPECT_EQ(health->HP, c.hp);
        EXPECT_FALSE(fighter->isPreparingAttack);
        TearDown();
    }
}

// The decision falls when the fighter comes under 2 units: with the hero striking, it drops the
// turn and returns to Locomotion without throwing a punch.
TEST_F(EnemyScriptTest, ApproachIsAbandonedUnderTwoUnitsWhileTheHeroStrikes) {
    EnemyScript* fighter = Fighter(Group({{0.0f, 0.0f, 4.0f}}), 0);
    combat->isAttackingEnemy = true;
    fighter->SetAttack();
    const double start = Time::time();
    while (fighter->isPreparingAttack && Time::time() - start < 2.0) Frames(1);
    EXPECT_FALSE(fighter->isPreparingAttack);
    EXPECT_FALSE(fighter->isMoving);
    EXPECT_EQ(fighter->animator->GetCurrentAnimatorStateInfo(0).name, "Locomotion");
    EXPECT_EQ(health->HP, DamageManager::kHeroHealth);
}

TEST_F(EnemyScriptTest, ShooterFiresWithinFifteenUnitsAndGivesUpTwoSecondsAfterLosingRange) {
    GameObject* group = GameObject::Create("Shooters");
    // The group stays inactive until the fighter is in its list, because the director sets itself
    // up when it is enabled.
    group->SetActive(false);
    auto* director = group->AddComponent<EnemyManager>();
    FighterParts parts = FighterBuilder::Build("shooter", {0.0f, 0.0f, 14.0f}, 180.0f, FighterBuilder::GangLooks()[0],
                                               group->transform());
    auto* launcher = parts.object->AddComponent<CountingLauncher>();
    director->allEnemies.push_back({parts.script, true});
    group->SetActive(true);
    combat->enemyManager = director;
    Frames(1);
    // Both the group's turn loop and the fighter's own routines are stopped, so only the SetAttack
    // below acts. The position is then set again in case the first frame moved the fighter.
    director->StopCoroutine(director->AI_Loop_Coroutine);
    EnemyScript* fighter = parts.script;
    fighter->StopEnemyCoroutines();
    fighter->transform()->SetPosition({0.0f, 0.0f, 14.0f});

    fighter->SetAttack();
    GameSeconds(0.3);
    EXPECT_TRUE(fighter->shooter);
    EXPECT_FALSE(fighter->isMoving) << "firing stands it still";
    const int shots = launcher->shots;
    EXPECT_GT(shots, 0);
    Frames(5);
    EXPECT_EQ(launcher->shots, shots + 5) << "a launch request every frame in range";

    // Exactly 15 units is out of range.
    fighter->transform()->SetPosition({0.0f, 0.0f, 15.0f});
    // The range test is strict: 15 is not less than 15. Firing stops on the next frame, but the
    // turn itself stays open while the give-up time runs.
    Frames(1);
    EXPECT_FALSE(fighter->shooter);
    EXPECT_TRUE(fighter->isPreparingAttack);
    // 1.9 s and then 2.05 s after losing range, one on each side of the limit.
    GameSeconds(EnemyScript::kShooterGiveUp - 0.1);
    EXPECT_TRUE(fighter->isPreparingAttack);
    GameSeconds(0.15);
    EXPECT_FALSE(fighter->isPreparingAttack);

    // Dead shooters hold their fire.
    fighter->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    // Back in range with the firing flag forced on, so that only the death can explain the
    // silence.
    fighter->shooter = true;
    fighter->dm->ApplyDamage(100);
    const int before = launcher->shots;
    Frames(3);
    EXPECT_EQ(launcher->shots, before);
}

// The walk back ends when the distance is greater than 4, so exactly 4 continues and 4.01 stops
// it. Holding the fighter in place makes that exact value testable.
TEST_F(EnemyScriptTest, WalkBackEndsOnlyPastFourUnits) {
    EnemyScript* fighter = Fighter(Group({{0.0f, 0.0f, 4.0f}}), 0);
    // Motion is skipped with the controller off, so the fighter stays where it is put.
    fighter->characterController->SetEnabled(false);
    fighter->transform()->SetPosition({0.0f, 0.0f, 4.0f});
    std::vector<EnemyScript*> retreats;
    fighter->OnRetreat += [&](EnemyScript* e) { retreats.push_back(e); };
    fighter->SetRetreat();
    GameSeconds(EnemyScript::kRetreatPause - 0.1);
    EXPECT_FALSE(fighter->isMoving) << "the retreat pause";
    EXPECT_TRUE(retreats.empty());
    GameSeconds(0.2);
    ASSERT_EQ(retreats.size(), 1u);
    EXPECT_TRUE(fighter->isMoving);
    // The direction is relative to the fighter, who faces the hero: -1 on z is backwards, and a
    // value on x means circling.
    EXPECT_EQ(fighter->moveDirection, Vector3(0.0f, 0.0f, -1.0f));
    GameSeconds(0.5);
    EXPECT_EQ(fighter->moveDirection, Vector3(0.0f, 0.0f, -1.0f)) << "at exactly 4 it keeps walking";

    fighter->transform()->SetPosition({0.0f, 0.0f, 4.01f});
    Frames(2);
    EXPECT_TRUE(fighter->isMoving);
    EXPECT_EQ(fighter->moveDirection.z, 0.0f);
    // Either side is accepted, so only the size of the sideways step is checked.
    EXPECT_EQ(std::abs(fighter->moveDirection.x), 1.0f) << "circling again";
}

// The stun must not cancel the pending retreat or restart its pause. Both run side by side, so the
// retreat begins when the pause counted from SetRetreat is over.
TEST_F(EnemyScriptTest, BlowDuringTheRetreatPauseFlinchesButTheRetreatStillFollows) {
    EnemyScript* fighter = Fighter(Group({{0.0f, 0.0f, 2.0f}}), 0);
    std::vector<EnemyScript*> damaged;
    fighter->OnDamage += [&](EnemyScript* e) { damaged.push_back(e); };
    fighter->SetRetreat();
    GameSeconds(0.5);
    combat->OnHit(fighter);
    EXPECT_EQ(damaged.size(), 1u);
    EXPECT_TRUE(fighter->isStunned);
    EXPECT_EQ(fighter->dm->HP, 100 - FighterBuilder::kBlowDamage);
    Frames(2);
    EXPECT_EQ(fighter->animator->GetNextAnimatorStateInfo(0).name, "Hit");
    GameSeconds(EnemyScript::kStunTime);
    EXPECT_FALSE(fighter->isStunned);
    // The waits add up to 0.5 + stun + (pause - 0.5 - stun + 0.1) = pause + 0.1 s, plus two
    // frames, so the retreat has just begun.
    GameSeconds(EnemyScript::kRetreatPause - 0.5 - EnemyScript::kStunTime + 0.1);
    EXPECT_TRUE(fighter->isMoving);
    EXPECT_EQ(fighter->moveDirection, Vector3(0.0f, 0.0f, -1.0f));
}

// The lock stands the fighter still and also keeps the group from giving out turns. Only the
// landed blow releases it, however long the dash takes.
TEST_F(EnemyScriptTest, DashLocksTheFighterUntilABlowLands) {
    EnemyManager* group = Group({{0.0f, 0.0f, 3.0f}}, false);
    EnemyScript* fighter = Fighter(group, 0);
    GameSeconds(0.2);
    ASSERT_TRUE(fighter->isMoving) << "circling";
    combat->OnTrajectory(fighter);
    EXPECT_TRUE(fighter->isLockedTarget);
    EXPECT_FALSE(fighter->isMoving);
    const Vector3 at = fighter->transform()->position();
    // Longer than the 2 s that can pass at most between two turns, so an unheld loop would have
    // picked this fighter by now.
    GameSeconds(3.0);
    EXPECT_TRUE(fighter->isLockedTarget);
    EXPECT_FALSE(fighter->isPreparingAttack) << "the group holds its turns";
    EXPECT_LT(Vector3::Distance(at, fighter->transform()->position()), 1e-4f);
    combat->OnHit(fighter);
    EXPECT_FALSE(fighter->isLockedTarget);
}

TEST_F(EnemyScriptTest, EventsAimedAtAnotherFighterAreIgnored) {
    EnemyManager* group = Group({{0.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 0.0f}});
    EnemyScript* a = Fighter(group, 0);
    EnemyScript* b = Fighter(group, 1);
    // Puts the first fighter in a state that a trajectory, counter or hit event would change if it
    // did not compare the target with itself.
    a->PrepareAttack(true);
    combat->OnTrajectory(b);
    combat->OnCounterAttack(b);
    combat->OnHit(b);
    EXPECT_TRUE(a->isPreparingAttack);
    EXPECT_FALSE(a->isLockedTarget);
    EXPECT_EQ(a->dm->HP, 100);
    EXPECT_EQ(b->dm->HP, 100 - FighterBuilder::kBlowDamage);
}

// The death has to undo the attack in progress, report the fighter as unavailable to its group and
// leave the other fighter alone. The new life needs both the fighter and the group to be enabled
// again.
TEST_F(EnemyScriptTest, DeathStopsTheFighterForGoodAndAnotherLifeStandsItUp) {
    EnemyManager* group = Group({{0.0f, 0.0f, 3.0f}, {3.0f, 0.0f, 0.0f}});
    EnemyScript* fighter = Fighter(group, 0);
    fighter->SetAttack();
    // Five blows use up the 100 health, as each takes kBlowDamage.
    for (int i = 0; i < 5; ++i) combat->OnHit(fighter);
    EXPECT_TRUE(fighter->shooterdead);
    EXPECT_FALSE(fighter->isPreparingAttack);
    EXPECT_FALSE(fighter->characterController->enabled());
    EXPECT_FALSE(group->allEnemies[0].enemyAvailability);
    EXPECT_TRUE(group->allEnemies[1].enemyAvailability);
    EXPECT_EQ(KillCounters::fightEnemy, 1);
    combat->OnHit(fighter);
    EXPECT_EQ(KillCounters::fightEnemy, 1) << "a body dies once";
    // Gives the animator time to finish blending into the death state before its name is read.
    Frames(10);
    EXPECT_EQ(fighter->animator->GetCurrentAnimatorStateInfo(0).name, "Death");
    const Vector3 at = fighter->transform()->position();
    GameSeconds(1.0);
    EXPECT_LT(Vector3::Distance(at, fighter->transform()->position()), 0.6f) << "only the knock-back moves it";
    // Added to the second already waited, this goes past the moment when the body is hidden.
    GameSeconds(DamageManager::kBodyHideDelay);
    EXPECT_FALSE(fighter->gameObject()->activeSelf());

    // The fighter's own object was switched off by the hide, so enabling the group alone would not
    // bring it back. Cycling the group afterwards makes its members available again.
    fighter->gameObject()->SetActive(true);
    group->gameObject()->SetActive(false);
    group->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(group->allEnemies[0].enemyAvailability);
    EXPECT_FALSE(fighter->shooterdead);
    EXPECT_EQ(fighter->dm->HP, 100);
    EXPECT_EQ(fighter->animator->GetCurrentAnimatorStateInfo(0).name, "Locomotion");
}

}  // namespace
}  // namespace qv::test
