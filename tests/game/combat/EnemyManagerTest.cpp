/*
 * Runs groups of real fighters around a hero and checks how the director hands out attack turns.
 * WatchTurns steps the engine frame by frame and turns each rise and fall of a fighter's
 * isPreparingAttack into a Turn, which the cases then check for order, gaps and owner. Cases about
 * turns build their group with quiet set to false so that the director's loop runs. Those that
 * query the director directly use a quiet group, whose loop and fighters the fixture has stopped.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "tests/game/combat/MeleeFixture.h"

namespace qv::test {
namespace {

using EnemyManagerTest = MeleeTest;

/// One attack turn as seen from outside: who, when it began, and when the retreat
/// that ended it was ordered.
struct Turn {
    const EnemyScript* fighter;
    double start;
    // A negative value marks a turn that is still open; the last one may stay so when the watch
    // ends.
    double end = -1.0;
};

/// Steps `seconds` of game time and records every turn of the group's fighters.
std::vector<Turn> WatchTurns(EnemyManager* group, double seconds) {
    std::vector<Turn> turns;
    // Starting from false means a fighter already preparing when the watch begins is recorded as
    // starting a turn on the first frame. The size is fixed here, so the group must not grow
    // during the watch.
    std::vector<bool> was(group->allEnemies.size(), false);
    const double end = Time::time() + seconds;
    while (Time::time() < end) {
        Engine::Get().Tick(kFrame);
        for (std::size_t i = 0; i < group->allEnemies.size(); ++i) {
            const EnemyScript* e = group->allEnemies[i].enemyScript.Get();
            const bool now = e && e->isPreparingAttack;
            // Times are read after the tick, so a start or an end is known only to the frame. The
            // checks on gaps allow for that with kFrame.
            if (now && !was[i]) turns.push_back({e, Time::time()});
            if (!now && was[i]) {
                // Searching from the back finds the fighter's latest turn first, which is the one
                // still open.
                for (auto it = turns.rbegin(); it != turns.rend(); ++it) {
                    if (it->fighter == e && it->end < 0.0) {
                        it->end = Time::time();
                        break;
                    }
                }
            }
            was[i] = now;
        }
    }
    return turns;
}

TEST_F(EnemyManagerTest, TwoFightersTakeStrictlyAlternateTurnsWithTheGapsBetween) {
    // The hero never strikes back; keep him alive through the punches.
    EnemyManager* group = Group({{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -5.0f}}, false);
    health->HP = 1000000;
    const std::vector<Turn> turns = WatchTurns(group, 40.0);
    ASSERT_GE(turns.size(), 8u);
    // Compares each turn with the one before it, so only turns with a successor need an end. The
    // last may be cut off by the end of the watch.
    for (std::size_t i = 1; i < turns.size(); ++i) {
        EXPECT_NE(turns[i].fighter, turns[i - 1].fighter) << "turn " << i;
        ASSERT_GE(turns[i - 1].end, 0.0);
        // 0-0.5 s after the retreat order, then 0.5-1.5 s before the pick.
        const double gap = turns[i].start - turns[i - 1].end;
        // The rest after a retreat may be zero, so the lower bound is the shortest pick delay
        // alone. The upper bound adds both maxima, 0.5 + 1.5 = 2 s, plus two frames.
        EXPECT_GE(gap, EnemyManager::kPickMin - kFrame) << "turn " << i;
        EXPECT_LE(gap, EnemyManager::kRestMax + EnemyManager::kPickMax + 2.0 * kFrame) << "turn " << i;
    }
    EXPECT_LT(health->HP, 1000000) << "the punches landed";
}

// Leaving out the last attacker would leave nobody to pick here, so the director must let the same
// fighter go again.
TEST_F(EnemyManagerTest, ALoneFighterGetsEveryTurn) {
    EnemyManager* group = Group({{0.0f, 0.0f, 5.0f}}, false);
    health->HP = 1000000;
    const std::vector<Turn> turns = WatchTurns(group, 20.0);
    ASSERT_GE(turns.size(), 3u);
    for (const Turn& t : turns) EXPECT_EQ(t.fighter, Fighter(group, 0));
}

/// A launcher that only counts what it is asked to fire.
class ShotCounter : public IFighterLauncher {
public:
    int shots = 0;
    void LaunchWeapon() override { ++shots; }
};

// Steps one frame and returns its length, so a waiting loop can add up its own time limit.
double GameSecondsStep() {
    Engine::Get().Tick(kFrame);
    return kFrame;
}

TEST_F(EnemyManagerTest, AShooterInRangeEndsItsTurnAfterItsBurstAndTheOthersFightOn) {
    // Fighter 1 is the gang's gunman, well within firing range of the hero.
    EnemyManager* group = Group({{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 8.0f}, {5.0f, 0.0f, 0.0f}}, false);
    health->HP = 1000000;
    EnemyScript* gunman = Fighter(group, 1);
    // The object's name is what makes a fighter a gunman, so renaming it is enough.
    gunman->gameObject()->SetName(EnemyScript::kShooterName);
    auto* launcher = gunman->gameObject()->AddComponent<ShotCounter>();

    const std::vector<Turn> turns = WatchTurns(group, 40.0);
    int gunmanTurns = 0;
    for (const Turn& t : turns) {
        if (t.fighter != gunman) continue;
        ++gunmanTurns;
        ASSERT_GE(t.end, 0.0) << "the gunman's turn at " << t.start << " never ended";
        // Wind-up, the short run into range, then the burst.
        EXPECT_LE(t.end - t.start, EnemyScript::kWindUp + EnemyScript::kShooterBurst + 0.5) << t.start;
    }
    ASSERT_GE(gunmanTurns, 1) << "the gunman got no turn in 40 s";
    EXPECT_GT(launcher->shots, 0);
    EXPECT_GE(turns.size(), 8u) << "turns keep coming with a gunman in the gang";

    // Between its turns the gunman holds its fire.
    double waited = 0.0;
    while (!gunman->isPreparingAttack && waited < 30.0) waited += GameSecondsStep();
    while (gunman->isPreparingAttack) GameSecondsStep();
    // Read once the turn has ended, so shots fired up to that frame are already included.
    const int shots = launcher->shots;
    // Stops when the gunman's next turn begins, since firing is allowed again then. The inner test
    // is needed because that turn may start within the frame just stepped.
    for (int i = 0; i < 60 && !gunman->isPreparingAttack; ++i) {
        Frames(1);
        if (!gunman->isPreparingAttack) {
            EXPECT_EQ(launcher->shots, shots) << "frame " << i << " after its turn";
        }
    }
}

TEST_F(EnemyManagerTest, RandomPicksSkipUnavailableAndExcludedFighters) {
    EnemyManager* group = Group({{0, 0, 3}, {3, 0, 0}, {-3, 0, 0}});
    EnemyScript* a = Fighter(group, 0);
    EnemyScript* b = Fighter(group, 1);
    EnemyScript* c = Fighter(group, 2);
    std::set<const EnemyScript*> seen;
    // With two candidates left, 200 draws make it practically certain that both turn up, and the
    // set would also reveal a single wrong pick of b.
    for (int i = 0; i < 200; ++i) seen.insert(group->RandomEnemyExcludingOne(b));
    EXPECT_EQ(seen, (std::set<const EnemyScript*>{a, c}));

    group->SetEnemyAvailiability(a, false);
    group->SetEnemyAvailiability(c, false);
    EXPECT_EQ(group->AvailableEnemyCount(), 1);
    EXPECT_EQ(group->RandomEnemy(), b);
    // The only available fighter is also the excluded one, so there is no candidate and the result
    // is null.
    EXPECT_EQ(group->RandomEnemyExcludingOne(b), nullptr);
    EXPECT_EQ(group->enemyIndexes.size(), 0u);
    group->SetEnemyAvailiability(b, false);
    EXPECT_EQ(group->RandomEnemy(), nullptr);

    EXPECT_EQ(group->AliveEnemyCount(), 3) << "dead or not, the group in play counts its members";
    group->gameObject()->SetActive(false);
    EXPECT_EQ(group->AliveEnemyCount(), 0);
    EXPECT_EQ(group->aliveEnemyCount, 0);
}

TEST_F(EnemyManagerTest, PreparingQueryFollowsTheFightersWindUp) {
    EnemyManager* group = Group({{0, 0, 3}, {3, 0, 0}});
    EXPECT_FALSE(group->AnEnemyIsPreparingAttack());
    // The second fighter winds up, so a query that looked only at the first entry would fail.
    Fighter(group, 1)->PrepareAttack(true);
    EXPECT_TRUE(group->AnEnemyIsPreparingAttack());
}

TEST_F(EnemyManagerTest, DeadFightersGetNoTurnsAndTheLoopStopsWhenAllAreDown) {
    EnemyManager* group = Group({{0, 0, 5}, {0, 0, -5}}, false);
    // A second group woke later, so the static instance is not this fighter's director.
    EnemyManager* other = Group({{20, 0, 0}}, true, "Other");
    // Group hands each new director to the hero, so the first one has to be given back after the
    // second is built.
    combat->enemyManager = group;
    ASSERT_EQ(EnemyManager::instance.Get(), other);
    health->HP = 1000000;
    Fighter(group, 0)->dm->ApplyDamage(100);
    // The death must reach the fighter's own group even though the static instance points to the
    // other one.
    EXPECT_FALSE(group->allEnemies[0].enemyAvailability);
    std::vector<Turn> turns = WatchTurns(group, 15.0);
    ASSERT_GE(turns.size(), 2u);
    for (const Turn& t : turns) EXPECT_EQ(t.fighter, Fighter(group, 1));

    Fighter(group, 1)->dm->ApplyDamage(100);
    // These 3 s let the loop settle after the last death, and their turns are ignored. The 10 s
    // that follow are far longer than the 2 s maximum gap, so a loop still running would show.
    WatchTurns(group, 3.0);
    turns = WatchTurns(group, 10.0);
    EXPECT_TRUE(turns.empty());
    EXPECT_EQ(group->AliveEnemyCount(), 2);
    EXPECT_EQ(group->RandomEnemy(), nullptr);
}

TEST_F(EnemyManagerTest, CounterDuringTheWindUpEndsTheTurnBeforeTheFighterMovesIn) {
    EnemyManager* group = Group({{0.0f, 0.0f, 6.0f}}, false);
    EnemyScript* fighter = Fighter(group, 0);
    const double end = Time::time() + 5.0;
    while (!fighter->isPreparingAttack && Time::time() < end) Frames(1);
    ASSERT_TRUE(fighter->isPreparingAttack);
    const float before = fighter->HeroDistance();
    // Raises the hero's event directly, so the case needs no input or strike from the hero.
    combat->OnCounterAttack(fighter);
    EXPECT_FALSE(fighter->counterParticle->isPlaying());
    GameSeconds(1.0);
    EXPECT_FALSE(fighter->isPreparingAttack);
    EXPECT_NEAR(fighter->HeroDistance(), before, 0.1f) << "it never ran in";
    // Full health shows that no punch landed either.
    EXPECT_EQ(health->HP, DamageManager::kHeroHealth);
}

TEST_F(EnemyManagerTest, EnablingTheGroupAgainMakesEveryoneAvailableAndRestartsTheLoop) {
    EnemyManager* group = Group({{0, 0, 5}, {0, 0, -5}}, false);
    for (EnemyStruct& e : group->allEnemies) e.enemyScript->dm->ApplyDamage(100);
    // Switching the group off and on must undo both deaths: availability, the dead flag and health
    // are all checked below.
    group->gameObject()->SetActive(false);
    group->gameObject()->SetActive(true);
    EXPECT_EQ(group->AvailableEnemyCount(), 2);
    for (EnemyStruct& e : group->allEnemies) {
        EXPECT_FALSE(e.enemyScript->shooterdead);
        EXPECT_EQ(e.enemyScript->dm->HP, 100);
    }
    health->HP = 1000000;
    // Five seconds is more than the longest wait before a pick, so a restarted loop must show a
    // turn.
    EXPECT_FALSE(WatchTurns(group, 5.0).empty());
}

}  // namespace
}  // namespace qv::test
