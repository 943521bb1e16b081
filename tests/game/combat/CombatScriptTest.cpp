/*
 * Exercises the hero's CombatScript through its entry points: attack and counter presses, the
 * strike's impact and a punch taken. Most tests place fighters at chosen distances, press, and
 * advance game time to just before and just after a limit to pin where a lock or recovery ends.
 * The fixture's dashes, counters and blows lists record what the script set off, while animator
 * states and the time scale show how it looked. Strikes change the time scale, so game seconds and
 * real seconds differ during a lock, and tests must wait on the right clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/combat/MeleeFixture.h"

namespace qv::test {
namespace {

using CombatScriptTest = MeleeTest;

// Waits out a strike's lock and recovery so the next press starts a fresh strike.
void AfterStrike() {
    // Measured in game time, so a strike running in slow motion simply takes more frames to wait
    // out. The extra 0.05 s carries the wait past the exact end of recovery.
    const double end = Time::time() + MeleeTest::kCooldown + CombatScript::kRecovery + 0.05;
    while (Time::time() < end) Engine::Get().Tick(kFrame);
}

TEST_F(CombatScriptTest, ComboRunsFromTheSecondStrikeAndCyclesThroughTheTable) {
    // The count goes up before the strike is chosen: the first press makes it 1 and plays
    // AirKick2, then 2 and 3 follow, and the fourth wraps to 0 and plays AirKick. The sixth strike
    // therefore leaves the count at 2.
    const std::vector<std::string> expected = {"AirKick2", "AirPunch", "AirKick3", "AirKick", "AirKick2", "AirPunch"};
    for (const std::string& strike : expected) {
        combat->OnAttack();
        // The animator needs frames to take up the strike, and it may still be blending into it,
        // so the check accepts the current or the next state.
        Frames(2);
        EXPECT_EQ(HeroStateOrNext(), strike);
        AfterStrike();
    }
    EXPECT_EQ(combat->animationCount, 2);
}

TEST_F(CombatScriptTest, TargetAtFortyUnitsIsOutOfReach) {
    struct Case {
        float distance;
        bool dashes;
        float lock;
    };
    // The limit is exclusive: 39.99 is in reach and exactly 40 is not. A strike without a dash
    // holds its lock a full second longer.
    for (const Case& c : {Case{39.99f, true, kCooldown}, Case{40.0f, false, kCooldown + 1.0f}}) {
        SCOPED_TRACE(c.distance);
        // Each case rebuilds the scene and ends with its own TearDown, because the checks on the
        // number of dashes count from an empty list.
        SetUp();
        EnemyManager* group = Group({{0.0f, 0.0f, c.distance}});
        EnemyScript* fighter = Fighter(group, 0);
        // Puts the fighter back at the exact distance, since a small drift would move it across
        // the limit being tested.
        fighter->transform()->SetPosition({0.0f, 0.0f, c.distance});
        const double start = Time::time();
        combat->OnAttack();
        EXPECT_TRUE(combat->isAttackingEnemy);
        EXPECT_EQ(dashes.size(), c.dashes ? 1u : 0u);
        EXPECT_EQ(combat->lockedTarget.Get(), c.dashes ? fighter : nullptr);
        EXPECT_EQ(fighter->isLockedTarget, c.dashes);
        // Samples the lock 0.05 s before its expected end and, after the next wait, 0.05 s past
        // it, so the length is pinned to within a tenth of a second.
        GameSeconds(c.lock - 0.05);
        EXPECT_TRUE(combat->isAttackingEnemy) << Time::time() - start;
        GameSeconds(0.1);
        EXPECT_FALSE(combat->isAttackingEnemy);
        if (c.dashes) {
            // The dash ends 0.95 short of where the fighter stood (the blow has knocked it back since).
            GameSeconds(0.5);
            const Vector3 end = hero->transform()->position();
            EXPECT_NEAR(end.z, c.distance - CombatScript::kStandOff, 1e-3f);
            EXPECT_NEAR(end.x, 0.0f, 1e-3f);
        } else {
            EXPECT_NEAR(hero->transform()->position().z, 0.0f, 1e-4f);
        }
        TearDown();
    }
}

TEST_F(CombatScriptTest, CounterDodgesWithinTwoUnitsAndDashesFromFarther) {
    // Two units exactly still counts as near, so 2.0 dodges and 2.01 dashes.
    for (const float distance : {2.0f, 2.01f}) {
        SCOPED_TRACE(distance);
        SetUp();
        EnemyManager* group = Group({{0.0f, 0.0f, distance}});
        EnemyScript* fighter = Fighter(group, 0);
        // The fighters circled for a frame before they were stood still.
        fighter->transform()->SetPosition({0.0f, 0.0f, distance});
        fighter->PrepareAttack(true);
        combat->OnCounter();
        ASSERT_EQ(counters.size(), 1u);
        EXPECT_EQ(counters[0], fighter);
        EXPECT_FALSE(fighter->isPreparingAttack);
        const bool dodge = distance <= 2.0f;
        EXPECT_EQ(combat->isCountering, dodge);
        EXPECT_EQ(combat->isAttackingEnemy, !dodge);
        EXPECT_EQ(dashes.size(), dodge ? 0u : 1u);
        EXPECT_FALSE(input->enabled());
        Frames(2);
        if (dodge) {
            EXPECT_EQ(HeroStateOrNext(), "Dodge");
        }
        // The dodge strikes back 0.2 s later: a dash and a strike lock.
        GameSeconds(CombatScript::kDodgeTime + 0.02);
        EXPECT_FALSE(combat->isCountering);
        EXPECT_TRUE(combat->isAttackingEnemy);
        // The total is one either way: the near case dashes only now, as the dodge ends, while the
        // far case dashed at the press and must not do so again.
        EXPECT_EQ(dashes.size(), 1u);
        TearDown();
    }
}

TEST_F(CombatScriptTest, CounterPicksTheNearestPreparingFighterInGroupOrder) {
    struct Case {
        const char* what;
        std::vector<Vector3> at;
        std::vector<bool> preparing;
        int picked;
    };
    // In the first case the third fighter is nearest at 2.5 but isn't preparing, and the other two
    // tie at 3, so entry 0 stays. In the last, the only preparing fighter stands at 100, which
    // isn't below the starting limit, so the result is entry 0 even though that fighter isn't
    // preparing.
    const std::vector<Case> cases = {
        {"equal distance keeps the earlier", {{3, 0, 0}, {-3, 0, 0}, {0, 0, 2.5f}}, {true, true, false}, 0},
        {"nearest preparing wins", {{5, 0, 0}, {0, 0, 4}, {0, 0, 3}}, {true, true, false}, 1},
        {"only one preparing", {{0, 0, 3}, {0, 0, 8}}, {false, true}, 1},
        {"nobody nearer than 100 falls back to entry 0", {{0, 0, 3}, {0, 0, 100}}, {false, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        EnemyManager* group = Group(c.at);
        // Sets the flag directly, so the choice is tested without starting an actual attack.
        for (std::size_t i = 0; i < c.preparing.size(); ++i) Fighter(group, i)->isPreparingAttack = c.preparing[i];
        EXPECT_EQ(combat->ClosestCounterEnemy(), Fighter(group, static_cast<std::size_t>(c.picked)));
        TearDown();
    }
}

TEST_F(CombatScriptTest, CounterPressIsIgnoredWhileStrikingCounteringOrWhenNobodyWindsUp) {
    EnemyManager* group = Group({{0.0f, 0.0f, 1.5f}, {0.0f, 0.0f, -1.5f}});
    // Fighters are in range here but none is preparing, so the press must do nothing.
    combat->OnCounter();
    EXPECT_TRUE(counters.empty());

    Fighter(group, 0)->PrepareAttack(true);
    combat->OnAttack();
    ASSERT_TRUE(combat->isAttackingEnemy);
    combat->OnCounter();
    EXPECT_TRUE(counters.empty());

    AfterStrike();
    Fighter(group, 0)->PrepareAttack(true);
    Fighter(group, 1)->PrepareAttack(true);
    combat->OnCounter();
    ASSERT_EQ(counters.size(), 1u);
    ASSERT_TRUE(combat->isCountering);
    // One of the two fighters is still winding up, as the first counter cleared only its own
    // target. The press is therefore dropped because a counter is running, not for lack of a
    // target.
    combat->OnCounter();
    EXPECT_EQ(counters.size(), 1u);
}

TEST_F(CombatScriptTest, PressDuringTheLockIsDroppedAndOneInRecoveryStrikes) {
    combat->OnAttack();
    EXPECT_EQ(combat->animationCount, 1);
    GameSeconds(kCooldown - 0.05);
    combat->OnAttack();
    EXPECT_EQ(combat->animationCount, 1);
    EXPECT_FALSE(input->enabled());

    // Goes 0.01 s past the end of the lock, well inside the 0.2 s recovery, so the next press cuts
    // into a recovery that is still running.
    GameSeconds(0.06);
    ASSERT_FALSE(combat->isAttackingEnemy);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(input->enabled()) << "recovery keeps the stick off";
    combat->OnAttack();
    EXPECT_EQ(combat->animationCount, 2);
    EXPECT_TRUE(combat->isAttackingEnemy);
    EXPECT_FLOAT_EQ(Time::timeScale(), CombatScript::kStrikeTimeScale);

    // Only the replacing strike's routine gives the stick back, 0.2 s after its lock.
    GameSeconds(kCooldown + 0.1);
    // The first strike's recovery would have ended by now. The stick being off shows that the
    // second press replaced that routine; 0.15 s later the second strike's own recovery is over.
    EXPECT_FALSE(input->enabled());
    GameSeconds(0.15);
    EXPECT_TRUE(input->enabled());
}

// Steps frames until the strike lock ends; returns {real, game} seconds it lasted.
std::pair<double, double> TimeTheLock(const CombatScript& combat) {
    // Both clocks are read because slow motion makes them drift apart. The loop gives up after 10
    // real seconds, so a lock that never ends fails a check instead of hanging the run.
    const double real = Time::realtimeSinceStartup();
    const double game = Time::time();
    while (combat.isAttackingEnemy && Time::realtimeSinceStartup() - real < 10.0) Engine::Get().Tick(kFrame);
    return {Time::realtimeSinceStartup() - real, Time::time() - game};
}

TEST_F(CombatScriptTest, LastBlowOnALoneFighterRunsAtHalfSpeedForTwoRealSeconds) {
    EnemyManager* group = Group({{0.0f, 0.0f, 1.5f}});
    EnemyScript* fighter = Fighter(group, 0);
    // Twenty is the highest health that still brings on the finisher; the next test uses 21 to
    // show the other side.
    fighter->dm->HP = 20;
    combat->OnAttack();
    EXPECT_EQ(combat->animationCount, 1) << "the random finisher still moves the combo on";
    EXPECT_FLOAT_EQ(Time::timeScale(), CombatScript::kFinalBlowTimeScale);
    Seconds(1.95);
    EXPECT_FLOAT_EQ(Time::timeScale(), CombatScript::kFinalBlowTimeScale);
    EXPECT_TRUE(combat->isAttackingEnemy);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // 1.5 s of game time: 2 s at half speed, then the last half second at full speed.
    const auto [real, game] = TimeTheLock(*combat);
    // Two real seconds at half speed use up 1.0 s of the 1.5 s lock, and the remaining 0.5 s at
    // full speed makes 2.5 real seconds. The 2.05 s already waited used 1.05 s of game time, which
    // leaves 0.45 s.
    EXPECT_NEAR(2.05 + real, 2.5, 3.0 * kFrame);
    EXPECT_NEAR(game, 0.45, 3.0 * kFrame);
    EXPECT_FALSE(fighter->IsAttackable()) << "the finisher landed";
}

TEST_F(CombatScriptTest, BlowOnALoneFighterAboveTwentyHealthIsAnOrdinaryStrike) {
    EnemyManager* group = Group({{0.0f, 0.0f, 1.5f}});
    Fighter(group, 0)->dm->HP = 21;
    combat->OnAttack();
    Frames(2);
    EXPECT_EQ(HeroStateOrNext(), "AirKick2");
    EXPECT_FLOAT_EQ(Time::timeScale(), CombatScript::kStrikeTimeScale);
    const auto [real, game] = TimeTheLock(*combat);
    // Two frames ran before the timing began, so their game time is added back here, and two
    // frames are taken off the expected real time below.
    EXPECT_NEAR(game + 2 * kFrame * 0.9, kCooldown, 2.5 * kFrame);
    EXPECT_NEAR(real, kCooldown / CombatScript::kStrikeTimeScale - 2 * kFrame, 2.5 * kFrame);
}

TEST_F(CombatScriptTest, StrikeImpactLandsTheBlowOnTheLockedFighter) {
    EnemyManager* group = Group({{0.0f, 0.0f, 1.5f}, {5.0f, 0.0f, 0.0f}});
    combat->OnAttack();
    EnemyScript* target = combat->lockedTarget.Get();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->isLockedTarget);
    GameSeconds(kCooldown);
    ASSERT_EQ(blows.size(), 1u);
    EXPECT_EQ(blows[0], target);
    EXPECT_EQ(target->dm->HP, 100 - FighterBuilder::kBlowDamage);
    EXPECT_FALSE(target->isLockedTarget);
    // Either fighter may have been chosen as the target, so the bystander is worked out from the
    // lock instead of being fixed by index.
    EnemyScript* other = Fighter(group, 0) == target ? Fighter(group, 1) : Fighter(group, 0);
    EXPECT_EQ(other->dm->HP, 100);

    // With the group out of play the impact hurts nobody.
    group->gameObject()->SetActive(false);
    combat->HitEvent();
    EXPECT_EQ(blows.size(), 1u);
}

TEST_F(CombatScriptTest, FighterPunchHurtsTheHeroAndFlinchesHimUnlessHeDrives) {
    struct Case {
        const char* driving;
        bool flinch;
    };
    for (const Case& c : {Case{"", true}, Case{"DriveCar", false}, Case{"DriveBike", false}}) {
        SCOPED_TRACE(c.driving);
        SetUp();
        // The punch costs the same health and takes the stick away in all three cases; the driving
        // flags only suppress the flinch animation.
        if (*c.driving) animator->SetBool(c.driving, true);
        combat->DamageEvent();
        EXPECT_EQ(health->HP, DamageManager::kHeroHealth - CombatScript::kPunchDamage);
        EXPECT_FALSE(input->enabled());
        Frames(2);
        EXPECT_EQ(HeroStateOrNext() == "Hit", c.flinch);
        GameSeconds(CombatScript::kHitReaction + 0.02);
        EXPECT_TRUE(input->enabled());
        TearDown();
    }
}

TEST_F(CombatScriptTest, HeroFelledByAPunchStaysDownAndStopsFighting) {
    EnemyManager* group = Group({{0.0f, 0.0f, 1.5f}});
    // Health equal to one punch makes this blow the fatal one, with nothing to spare.
    health->HP = CombatScript::kPunchDamage;
    combat->DamageEvent();
    EXPECT_LE(health->HP, 0);
    Frames(5);
    EXPECT_EQ(HeroState(), "dead");
    GameSeconds(1.0);
    EXPECT_FALSE(input->enabled()) << "the hit reaction must not hand the stick back";
    EXPECT_EQ(HeroState(), "dead");

    // Tries each way back into the fight on a dead hero: another punch, a counter with a fighter
    // winding up, and an attack. None may change his state or start a dash.
    combat->DamageEvent();
    Fighter(group, 0)->PrepareAttack(true);
    combat->OnCounter();
    combat->OnAttack();
    Frames(5);
    EXPECT_EQ(HeroState(), "dead");
    EXPECT_FALSE(combat->isAttackingEnemy);
    EXPECT_FALSE(combat->isCountering);
    EXPECT_TRUE(dashes.empty());
}

TEST_F(CombatScriptTest, StrikeWithNoTargetStaysOnTheSpot) {
    // No group at all, then a group whose fighter was destroyed.
    combat->OnAttack();
    EXPECT_TRUE(dashes.empty());
    AfterStrike();
    EnemyManager* group = Group({{0.0f, 0.0f, 3.0f}});
    // The group object remains while its only fighter goes, so target selection has to cope with
    // an entry that is no longer alive. The frame after it lets the destruction take effect.
    Engine::Get().Destroy(Fighter(group, 0)->gameObject());
    Frames(1);
    combat->OnAttack();
    EXPECT_TRUE(combat->isAttackingEnemy);
    EXPECT_TRUE(dashes.empty());
    // Both strikes advanced the combo although neither had a target.
    EXPECT_EQ(combat->animationCount, 2);
    EXPECT_NEAR(hero->transform()->position().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace qv::test
