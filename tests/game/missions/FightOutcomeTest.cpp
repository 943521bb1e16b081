/*
 * Plays city fights to their end and checks what the player is shown and paid. Damage brings the
 * fighters down, and a frame later the outcome sees that its group has nobody left up, hides its
 * arrow, opens the message box and adds its coins to the level. The hint, box and text are shared
 * by all the fights in a test, so an outcome may hide the hint only when no other fight still
 * needs it.
 */
#include <gtest/gtest.h>

#include "game/core/levelmanager.h"
#include "game/missions/FightOutcome.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "tests/game/combat/MeleeFixture.h"

namespace qv::test {
namespace {

/// City fights as the scene wires them: a group with its outcome, the shared fight
/// hint, the fight's arrow, the message box and a level that counts coins.
class FightOutcomeTest : public MeleeTest {
public:
    // The hub is switched off before the level manager is added, so that its start-up code does
    // not run in this bare scene. For that reason the test sets the shared instance itself.
    void SetUp() override {
        MeleeTest::SetUp();
        Prefs::UseMemory();
        GameObject* hub = GameObject::Create("GameManager");
        hub->SetActive(false);
        level = hub->AddComponent<levelmanager>();
        // The single target of 1000 is the second number in the message, as in 250/1000.
        level->targetcoins = {1000};
        levelmanager::instance = level;
        hint = GameObject::Create("Fight_Hint");
        box = GameObject::Create("Fight_Result");
        box->SetActive(false);
        text = GameObject::Create("Text", box->transform())->AddComponent<Text>();
    }

    // Attaches an outcome to the group's own object, which is how switching the group off and on
    // reaches it. Each fight gets its own arrow, while the hint and the message box are the shared
    // ones.
    FightOutcome* Fight(EnemyManager* group, const std::string& arrowName, int coins) {
        auto* outcome = group->gameObject()->AddComponent<FightOutcome>();
        outcome->Hand_Image = hint;
        outcome->Arrow = GameObject::Create(arrowName);
        outcome->Message_Box = box;
        outcome->Message_Text = text;
        outcome->beatenText = "Gang beaten!";
        outcome->coins = coins;
        return outcome;
    }

    // The damage of 1000 is meant to finish a fighter in one hit. The start index lets a test skip
    // those it has already brought down.
    static void KillAll(EnemyManager* group, std::size_t from = 0) {
        for (std::size_t i = from; i < group->allEnemies.size(); ++i) Fighter(group, i)->dm->ApplyDamage(1000);
    }

    levelmanager* level = nullptr;
    GameObject* hint = nullptr;
    GameObject* box = nullptr;
    Text* text = nullptr;
};

TEST_F(FightOutcomeTest, TheLastFighterDownEndsTheFightWithAMessageAndTheLevelsCoins) {
    EnemyManager* group = Group({{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -5.0f}});
    FightOutcome* fight = Fight(group, "Arrow", 250);
    GameObject* arrow = fight->Arrow.Get();

    Fighter(group, 0)->dm->ApplyDamage(1000);
    Frames(2);
    EXPECT_FALSE(fight->beaten()) << "one of two is still up";
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_FALSE(box->activeSelf());

    KillAll(group, 1);
    Frames(1);
    EXPECT_TRUE(fight->beaten());
    EXPECT_FALSE(hint->activeSelf()) << "the COMBO banner goes with the gang";
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(text->text(), "Gang beaten!  +250 coins (250/1000)");
    EXPECT_EQ(level->coinsearned, 250);
    Frames(5);
    EXPECT_EQ(level->coinsearned, 250) << "counted once";

    // The two waits bracket the message time by a tenth of a second on either side: still open
    // just before it, closed just after.
    GameSeconds(FightOutcome::kMessageSeconds - 0.1);
    EXPECT_TRUE(box->activeSelf());
    GameSeconds(0.2);
    EXPECT_FALSE(box->activeSelf());

    // Woken again, the group is a new fight.
    group->gameObject()->SetActive(false);
    group->gameObject()->SetActive(true);
    // The fighters were beaten, so each is switched on again separately. The fight must then count
    // as open, or the second win would go unnoticed.
    for (std::size_t i = 0; i < group->allEnemies.size(); ++i) Fighter(group, i)->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_FALSE(fight->beaten());
    KillAll(group);
    Frames(1);
    EXPECT_TRUE(fight->beaten());
    // The second win adds another 250 to the first, so counting once applies per fight and not for
    // the life of the component.
    EXPECT_EQ(level->coinsearned, 500);
}

// Two groups share one hint. The first win removes its own arrow but leaves the hint, and the
// second win takes the hint away. With 0 coins the message is the beaten text alone, without the
// plus sign and the totals.
TEST_F(FightOutcomeTest, TheHintStaysWhileAnotherFightIsOnAndNoCoinsMeansNoCoinWord) {
    EnemyManager* first = Group({{0.0f, 0.0f, 5.0f}}, true, "First");
    FightOutcome* firstFight = Fight(first, "Arrow_First", 0);
    EnemyManager* second = Group({{0.0f, 0.0f, -5.0f}}, true, "Second");
    FightOutcome* secondFight = Fight(second, "Arrow_Second", 0);
    Frames(1);

    KillAll(first);
    Frames(1);
    EXPECT_TRUE(firstFight->beaten());
    EXPECT_TRUE(hint->activeSelf()) << "the other fight still needs it";
    EXPECT_FALSE(firstFight->Arrow->activeSelf());
    EXPECT_TRUE(secondFight->Arrow->activeSelf());
    EXPECT_EQ(text->text(), "Gang beaten!");
    EXPECT_EQ(level->coinsearned, 0);

    KillAll(second);
    Frames(1);
    EXPECT_FALSE(hint->activeSelf());
}

}  // namespace
}  // namespace qv::test
