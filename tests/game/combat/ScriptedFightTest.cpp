/*
 * Plays whole fights between the ground hero and a built gang, and checks single strikes, the
 * on-screen controls and the attack trail. Fight() acts as the player: it attacks on a fixed beat,
 * counters when a wind-up begins and steps frames until five are down or the limit is reached. Its
 * result depends on the seed and on a freshly built world, so two runs can be compared. The other
 * cases call the combat or press the buttons themselves and step game time between strikes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/combat/AttackTrailController.h"
#include "game/combat/CombatScript.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyScript.h"
#include "game/combat/FighterBuilder.h"
#include "game/combat/KillCounters.h"
#include "platform/physics/Colliders.h"
#include "tests/game/hero/HeroFixture.h"

namespace qv::test {
namespace {

/// A gang of five around the real ground hero, who strikes every 0.4 s and counters
/// each fighter that winds up.
class ScriptedFight : public HeroTest {
public:
    struct Result {
        bool allDown = false;
        /// frames from the first press to the last death
        int frames = 0;
        double seconds = 0.0;
        int heroHealth = 0;
        int counters = 0;
    };

    Result Fight(std::uint32_t seed) {
        // Kill counters and random state are reset before the gang is built, so nothing left by an
        // earlier run can change this one.
        KillCounters::ResetAll();
        Random::InitState(seed);
        std::vector<GameObject*> members;
        EnemyManager* gang = FighterBuilder::BuildGang("Gang", {0.0f, 0.0f, 8.0f}, 5, 5.0f, &members);
        CombatScript* combat = hero->GetComponent<CombatScript>();
        // The gang comes from BuildGang() out of play; the group object and each member have to be
        // switched on for the fight.
        gang->gameObject()->SetActive(true);
        for (GameObject* m : members) m->SetActive(true);
        combat->enemyManager = gang;

        Result result;
        const double start = Time::time();
        double nextPress = start;
        bool windingUp = false;
        int frame = 0;
        while (Time::time() - start < kFightLimit) {
            if (Time::time() >= nextPress) {
                combat->OnAttack();
                // Added to the planned time, not the current one, so frame rounding does not pile
                // up: presses aim at 0, 0.4, 0.8 s and so on.
                nextPress += kPressInterval;
            }
            const bool now = gang->AnEnemyIsPreparingAttack();
            // Counters only on the change from false to true. Readings of no, yes, yes, no, yes
            // give two counters; a second fighter who winds up before the first is done adds none.
            if (now && !windingUp) {
                combat->OnCounter();
                ++result.counters;
            }
            windingUp = now;
            Frames(1);
            ++frame;
            // Five is the gang size passed to BuildGang() above; the two must change together.
            if (KillCounters::fightEnemy == 5) {
                result.allDown = true;
                break;
            }
        }
        result.frames = frame;
        result.seconds = Time::time() - start;
        result.heroHealth = hero->GetComponent<DamageManager>()->HP;
        return result;
    }

    static constexpr double kFightLimit = 60.0;
    static constexpr double kPressInterval = 0.4;
};

TEST_F(ScriptedFight, GangFallsWithinAMinuteAndTheSameSeedReplaysFrameForFrame) {
    const Result first = Fight(77);
    EXPECT_TRUE(first.allDown) << "after " << first.seconds << " s, " << KillCounters::fightEnemy << " down";
    EXPECT_LT(first.seconds, kFightLimit);
    EXPECT_GT(first.heroHealth, 0);
    EXPECT_GT(first.counters, 0) << "the fighters wound up and were countered";

    // A second fight in one test needs the world torn down and built again, or the first gang
    // would still be there. GoogleTest runs TearDown() once more at the end, which pairs with this
    // SetUp().
    TearDown();
    SetUp();
    const Result again = Fight(77);
    EXPECT_TRUE(again.allDown);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.heroHealth, first.heroHealth);
}

TEST_F(ScriptedFight, StrikeWithTheGroupOutOfPlayKicksTheAir) {
    std::vector<GameObject*> members;
    EnemyManager* gang = FighterBuilder::BuildGang("Gang", {0.0f, 0.0f, 8.0f}, 5, 5.0f, &members);
    CombatScript* combat = hero->GetComponent<CombatScript>();
    combat->enemyManager = gang;
    auto* kick = character()->superkick->GetComponent<SphereCollider>();
    ASSERT_FALSE(kick->enabled());
    combat->OnAttack();
    EXPECT_TRUE(kick->enabled());
    EXPECT_TRUE(combat->isAttackingEnemy);
    GameSeconds(CombatScript::kAirStrikeTime + 0.02);
    EXPECT_FALSE(kick->enabled());

    // Without a group the strike switches nothing on.
    GameSeconds(2.0);
    // The two seconds let the first strike end, so the next one is judged on the missing group
    // alone.
    combat->enemyManager = nullptr;
    combat->OnAttack();
    EXPECT_FALSE(kick->enabled());
}

TEST_F(ScriptedFight, ComboAndCounterControlsDriveTheCombat) {
    std::vector<GameObject*> members;
    EnemyManager* gang = FighterBuilder::BuildGang("Gang", {0.0f, 0.0f, 4.0f}, 2, 2.5f, &members);
    gang->gameObject()->SetActive(true);
    for (GameObject* m : members) m->SetActive(true);
    CombatScript* combat = hero->GetComponent<CombatScript>();
    combat->enemyManager = gang;
    Frames(1);
    // With the turn loop and the fighters' own routines stopped, no fighter winds up until the
    // test tells it to.
    gang->StopCoroutine(gang->AI_Loop_Coroutine);
    for (EnemyStruct& e : gang->allEnemies) e.enemyScript->StopEnemyCoroutines();

    // The combo button counts only while it is on screen.
    buttons()->FireButton(weapons::kComboSlot)->SetActive(false);
    Tap("combo");
    EXPECT_FALSE(combat->isAttackingEnemy);
    buttons()->FireButton(weapons::kComboSlot)->SetActive(true);
    TouchControls::PressButton("combo");
    Frames(1);
    TouchControls::ReleaseButton("combo");
    EXPECT_TRUE(combat->isAttackingEnemy);
    EXPECT_FALSE(control()->enabled()) << "the stick is off during the strike";
    GameSeconds(2.0);
    EXPECT_TRUE(control()->enabled());

    EnemyScript* fighter = gang->allEnemies[1].enemyScript.Get();
    // The second fighter winds up, not the first, so the lock on him cannot come from simply
    // taking the first in the list.
    fighter->PrepareAttack(true);
    TouchControls::PressButton("counter");
    Frames(1);
    TouchControls::ReleaseButton("counter");
    EXPECT_FALSE(fighter->isPreparingAttack);
    EXPECT_TRUE(combat->isCountering || combat->isAttackingEnemy);
    EXPECT_EQ(combat->lockedTarget.Get(), fighter);
}

TEST_F(ScriptedFight, StrikesDrawTheirTrailOnTheStrikingLimb) {
    auto* strikes = hero->GetComponent<AttackTrailController>();
    ASSERT_NE(strikes, nullptr);
    CombatScript* combat = hero->GetComponent<CombatScript>();
    struct Case {
        const char* strike;
        const char* limb;
        // Index of the one entry in the controller's parts that must be active: 1 for the right
        // foot, 0 for the right hand. The left foot has none, and -1 matches no index in the loop
        // below.
        int part;
    };
    // The combo's order from the first press: AirKick2, AirPunch, AirKick3, AirKick.
    for (const Case& c : {Case{"AirKick2", "RightFootTip", 1}, Case{"AirPunch", "RightHandTip", 0},
                          Case{"AirKick3", "LeftFootTip", -1}, Case{"AirKick", "RightFootTip", 1}}) {
        SCOPED_TRACE(c.strike);
        combat->OnAttack();
        GameSeconds(0.5);
        GameObject* trail = strikes->trail->gameObject();
        EXPECT_TRUE(trail->activeSelf());
        EXPECT_EQ(trail->parent()->name(), c.limb);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(strikes->parts[static_cast<std::size_t>(i)]->activeSelf(), i == c.part) << i;
        }
        // Out of the lock, and long enough for the trail and sparks to go out.
        GameSeconds(1.6);
        EXPECT_FALSE(trail->activeSelf());
    }
}

}  // namespace
}  // namespace qv::test
