/*
 * Checks the three missions that run against a countdown: start, counting of deaths, payout when
 * the time is up, and clean-up on the reward panel's Next button. Deaths are produced by the
 * fixture's Death, which kills a tagged body through its health component, and the managers pick
 * them up by tag. The kill counts, the timer flag and the stored preferences are shared state, so
 * tests set or reset them before relying on them. Time is usually cut short by writing the
 * countdown's remaining seconds directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "game/core/ProgressKeys.h"
#include "game/powers/WeaponController.h"
#include "platform/services/Log.h"
#include "tests/game/missions/StoryMissionFixture.h"

namespace qv::test {
namespace {

using TimedMissions = StoryMissionTest;
namespace Keys = ProgressKeys;

/// One timed mission seen through its own names.
struct Timed {
    // The managers share a base but name their start method and text fields differently, so this
    // row lets one loop drive them all. The tag is one whose deaths the mission counts, not
    // necessarily the sole one: the drive counts other bodies too.
    const char* name;
    TimedMissionManager* manager;
    std::function<void()> start;
    float seconds;
    const char* countedTag;
    Text* live;
    Text* total;
    Text* coins;
};

// The lambdas capture the manager pointers by value, so the rows stay usable after this function
// returns, for as long as the managers themselves exist.
std::vector<Timed> AllTimed(const MissionSet& set) {
    FightEnemy_Manager* fight = set.fightEnemy;
    Kill_Civilians_Manager* civilians = set.killCivilians;
    CheckPoint_Manager* drive = set.checkPoint;
    return {
        {"fight enemies", fight, [fight] { fight->Start_Mission(); }, 40.0f, "Enemyfighter",
         fight->Kill_counter_Text.Get(), fight->TotalKills.Get(), fight->Kill_Reward_Text.Get()},
        {"kill civilians", civilians, [civilians] { civilians->Start_Mission(); }, 60.0f, "Human",
         civilians->Kill_counter_Text.Get(), civilians->TotalKills.Get(), civilians->Kill_Reward_Text.Get()},
        {"checkpoint drive", drive, [drive] { drive->Start_Mission(); }, 120.0f, "Vehicle",
         drive->Check_Point_Counter.Get(), drive->TotalCheckPoints.Get(), drive->CheckPoint_Reward_Text.Get()},
    };
}

TEST_F(TimedMissions, TheFrameAfterTheTimeRunsOutPaysFiftyACountedDeath) {
    for (const Timed& t : AllTimed(set)) {
        // No deaths must still end the mission and pay 0, leaving the balance at 10; three pay 3 *
        // 50 = 150 and leave 160.
        for (int deaths : {0, 3}) {
            SCOPED_TRACE(std::string(t.name) + ", deaths " + std::to_string(deaths));
            Prefs::SetInt(Keys::kCash, 10);
            // Dies before the start, so it must not be paid. If the start kept old counts, the
            // live text below would read one too many.
            Death(t.countedTag);
            t.start();
            TimeController* countdown = t.manager->Countdown();
            ASSERT_NE(countdown, nullptr);
            EXPECT_FLOAT_EQ(countdown->timeToCompleteLevel, t.seconds);
            EXPECT_TRUE(countdown->enabled());
            EXPECT_TRUE(TimeController::starttimer);
            EXPECT_TRUE(t.manager->Timer->activeSelf());
            EXPECT_FALSE(markers->activeSelf());
            for (int i = 0; i < deaths; ++i) Death(t.countedTag);
            Frames(1);
            EXPECT_EQ(t.live->text(), std::to_string(deaths)) << "the start reset the count";

            // Most of the countdown is skipped; the last frames run as they would.
            countdown->timeToCompleteLevel = 0.05f;
            while (countdown->timeToCompleteLevel > 0.0f) Frames(1);
            EXPECT_FALSE(t.manager->Reward_Panel->activeSelf()) << "the time reached 0 in this frame";
            Frames(1);
            EXPECT_TRUE(t.manager->Reward_Panel->activeSelf());
            // The flag and the countdown both go off with the payout; the frames run further down
            // would otherwise be able to pay again.
            EXPECT_FALSE(t.manager->kill_Start);
            EXPECT_FALSE(countdown->enabled());
            EXPECT_EQ(t.total->text(), std::to_string(deaths));
            EXPECT_EQ(t.coins->text(), std::to_string(50 * deaths));
            EXPECT_EQ(t.manager->Reward_Count, 50 * deaths);
            EXPECT_EQ(Prefs::GetInt(Keys::kCash), 10 + 50 * deaths);
            Frames(3);
            EXPECT_EQ(Prefs::GetInt(Keys::kCash), 10 + 50 * deaths) << "paid once";
            // Undoes what the payout and the start left behind, since the next round expects a
            // hidden panel and checks that the start hides the markers.
            t.manager->Reward_Panel->SetActive(false);
            markers->SetActive(true);
        }
    }
}

// Both missions run at once, so a single death can count in each. Of the four bodies the drive
// takes all and the fight takes just the "Enemyfighter".
TEST_F(TimedMissions, TheDriveCountsEveryBodyAndTheFightOnlyFighters) {
    set.fightEnemy->Start_Mission();
    set.checkPoint->Start_Mission();
    for (const char* tag : {"Human", "Vehicle", "Enemyfighter", "Dino"}) Death(tag);
    Frames(1);
    EXPECT_EQ(set.checkPoint->Check_Point_Counter->text(), "4");
    EXPECT_EQ(set.fightEnemy->Kill_counter_Text->text(), "1");
}

TEST_F(TimedMissions, FightStartRingsTheHeroWithTheGangAndHandsItToTheCombat) {
    // Away from the origin, so a gang root left at its default place would fail the position
    // check.
    hero->transform()->SetPosition({12.0f, 0.0f, 4.0f});
    set.fightEnemy->Fight_Enemy_Manager->SetActive(true);
    set.fightEnemy->Start_Mission();
    EXPECT_FALSE(set.fightEnemy->Fight_Enemy_Manager->activeSelf());
    EXPECT_TRUE(set.fightEnemy->Kill_Text->activeSelf());
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(ButtonsShown());
    GameObject* root = set.fightEnemy->Enemy_manager.Get();
    EXPECT_TRUE(root->activeSelf());
    EXPECT_LT((root->transform()->position() - Vector3(12.0f, 0.0f, 4.0f)).Magnitude(), 0.01f);
    EXPECT_EQ(combat->enemyManager->gameObject(), set.fightEnemy->Mission_Enemies.Get());
    for (const Ref<GameObject>& e : set.fightEnemy->Enemies) EXPECT_TRUE(e->activeInHierarchy());

    // Called directly instead of waiting for the countdown. The fighters and the hint go at the
    // reward, and the gang's root is checked after Next.
    set.fightEnemy->Reward();
    for (const Ref<GameObject>& e : set.fightEnemy->Enemies) EXPECT_FALSE(e->activeSelf());
    EXPECT_FALSE(hint->activeSelf());
    set.fightEnemy->Reward_Next_Button();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(markers->activeSelf());
}

TEST_F(TimedMissions, KillCiviliansMarksItsFirstPlayAndLeavesTheButtonsToTheGunMode) {
    game->Target_Arrow->SetActive(true);
    // Hidden beforehand, so finding them hidden after the start shows that the mission left them
    // alone.
    buttons->Buttons_off();
    set.killCivilians->Start_Mission();
    EXPECT_EQ(Prefs::GetInt(Keys::kFirstPlayM3), 1);
    EXPECT_FALSE(game->Target_Arrow->activeSelf());
    EXPECT_TRUE(ButtonsHidden()) << "no gun-mode controller here, and the mission does not show the buttons";
    EXPECT_FALSE(Log::Contains("ashbdhabfa"));

    // The second start finds the flyer active, which is the case that writes the log line and
    // switches the flyer off.
    flyer->SetActive(true);
    set.killCivilians->Start_Mission();
    EXPECT_TRUE(Log::Contains("ashbdhabfa"));
    EXPECT_FALSE(flyer->activeSelf());
}

// Start and Next each flip the mode instead of setting it. Beginning with true, the start gives
// false and Next gives true again, so the hero ends in the mode he came with.
TEST_F(TimedMissions, KillCiviliansTogglesTheGunModeOnStartAndBackOnNext) {
    auto* power = GameObject::Create("Power")->AddComponent<WeaponController>();
    ASSERT_EQ(WeaponController::ins.Get(), power);
    power->shootmode = true;
    set.killCivilians->Start_Mission();
    EXPECT_FALSE(power->shootmode) << "already in gun mode: the start turns it off";
    set.killCivilians->Reward_Panel->SetActive(true);
    set.killCivilians->Reward_Next_Button();
    EXPECT_TRUE(power->shootmode);
    EXPECT_FALSE(set.killCivilians->Reward_Panel->activeSelf());
    EXPECT_TRUE(markers->activeSelf());
}

TEST_F(TimedMissions, DriveNextNarrowsTheMarkersUntilKillCiviliansWasStarted) {
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    // All markers begin shown, so those found hidden after Next were hidden by it.
    for (int i = 0; i < markers->childCount(); ++i) markers->GetChild(i)->SetActive(true);
    set.checkPoint->Start_Mission();
    set.checkPoint->Reward();
    EXPECT_FALSE(set.checkPoint->Check_points->activeSelf());
    set.checkPoint->Reward_Next_Button();
    EXPECT_TRUE(markers->activeSelf());
    EXPECT_FALSE(set.checkPoint->Timer->activeSelf());
    EXPECT_FALSE(set.checkPoint->CheckPoint_Text->activeSelf());
    for (int i = 0; i < markers->childCount(); ++i) EXPECT_EQ(markers->GetChild(i)->activeSelf(), i == 20) << i;

    // The same flag that Kill_Civilians_Manager's start stores, set by hand here. All markers are
    // then shown again, so the second Next is checked for leaving them as they are.
    Prefs::SetInt(Keys::kFirstPlayM3, 1);
    game->All_Triggers_Active();
    set.checkPoint->Reward_Next_Button();
    for (int i = 0; i < markers->childCount(); ++i) EXPECT_TRUE(markers->GetChild(i)->activeSelf()) << i;
}

TEST_F(TimedMissions, DisablingAManagerCancelsItsParticleCall) {
    set.fightEnemy->Reward();
    EXPECT_TRUE(game->Win_Particles->activeSelf());
    set.fightEnemy->SetEnabled(false);
    GameSeconds(2.5);
    EXPECT_TRUE(game->Win_Particles->activeSelf()) << "the pending hide went with the disable";
}

TEST_F(TimedMissions, PayoutsStopAtTheCoinLimitLikeEveryOtherCoinSource) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // A timed payout whose count times fifty is past the limit, onto a balance near it.
    Prefs::SetInt(Keys::kCash, kMax - 100);
    set.fightEnemy->Start_Mission();
    // Written after the start, which resets the count. With a 32-bit int this is 214748364, and
    // times fifty that is over ten billion, so the product itself has to be capped before it
    // reaches the balance.
    FightEnemy_Manager::kill_Count = kMax / 10;
    set.fightEnemy->Countdown()->timeToCompleteLevel = 0.0f;
    Frames(1);
    ASSERT_TRUE(set.fightEnemy->Reward_Panel->activeSelf());
    EXPECT_EQ(set.fightEnemy->Reward_Count, kMax);
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), kMax);

    // A quota mission's 500 onto a balance 100 short of the limit.
    Prefs::SetInt(Keys::kCash, kMax - 100);
    // The fight's start hid the markers; they are put back before the next mission begins.
    markers->SetActive(true);
    set.bank->Start_Mission();
    // Five fighter deaths complete the bank mission. Its 500 would pass the limit by 400, so the
    // balance stops at kMax.
    for (int i = 0; i < 5; ++i) Death("Enemyfighter");
    Frames(1);
    ASSERT_TRUE(set.bank->Reward_Panel->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), kMax);
}

}  // namespace
}  // namespace qv::test
