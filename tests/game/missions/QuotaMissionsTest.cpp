/*
 * Drives the bank, club and bomb blast missions from start through kill quota and payout to the
 * next button. The three managers name the same things differently, so AllQuotas wraps each one in
 * a row of accessors and the shared tests loop over those rows. Deaths reach the missions through
 * static counters, which carry over from one row to the next, so the loops set back what they
 * depend on first. The order within a run matters: Start_Mission, then deaths, then a frame in
 * which the manager notices them, then Reward_Next_Button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/ProgressKeys.h"
#include "platform/services/Log.h"
#include "tests/game/core/FakeAdvertManager.h"
#include "tests/game/missions/StoryMissionFixture.h"

namespace qv::test {
namespace {

using QuotaMissions = StoryMissionTest;
namespace Keys = ProgressKeys;

/// One quota mission seen through its own names.
struct Quota {
    const char* name;
    QuotaMissionManager* manager;
    // Returns a reference to a static counter, so this accessor needs no manager and captures
    // nothing.
    std::function<int&()> counter;
    std::function<bool()> running;
    std::function<GameObject*()> briefing;
    // Looked up on each call instead of stored, because a replay can replace the gang object.
    std::function<GameObject*()> gang;
    // The one preference key that makes this mission's next button open the menu. The view does
    // not own its text, so the key constant has to outlive the row.
    std::string_view sideFlag;
};

// The lambdas copy the raw manager pointers, so the rows stay usable after this returns, but not
// beyond the life of the mission set's managers.
std::vector<Quota> AllQuotas(const MissionSet& set) {
    Bank_manager* bank = set.bank;
    Club_manager* club = set.club;
    Bomb_Blast_manager* bomb = set.bombBlast;
    return {
        {"bank", bank, []() -> int& { return Bank_manager::kill_Count_Bank_Mission; },
         [bank] { return bank->kill_Start_Bank_Mission; }, [bank] { return bank->Bomb_Blast_Image.Get(); },
         [bank] { return bank->Enem_Manager.Get(); }, Keys::kRobbery},
        {"club", club, []() -> int& { return Club_manager::kill_Count_Club_Mission; },
         [club] { return club->kill_Start_Club_Mission; }, [club] { return club->Club_Image.Get(); },
         [club] { return club->Enem_Manager.Get(); }, Keys::kPoliceChase},
        {"bomb blast", bomb, []() -> int& { return Bomb_Blast_manager::kill_Count_Bomb_Mission; },
         [bomb] { return bomb->kill_Start_Bomb_Mission; }, [bomb] { return bomb->Bomb_Blast_Image.Get(); },
         [bomb] { return bomb->Enemy_Manager.Get(); }, Keys::kGangsterChase},
    };
}

TEST_F(QuotaMissions, EveryDeathAdvancesTheCountersItOwes) {
    struct Case {
        const char* tag;
        int civilians;
        int fighters;
    };
    // Expected steps per death. Each tag moves the civilian count, while the fighter, bank, club,
    // bomb and wrestler counts move for "Enemyfighter" alone: two fighters give 2 everywhere, two
    // dinos give 2 civilians and 0 elsewhere.
    const Case cases[] = {{"Enemyfighter", 1, 1}, {"Human", 1, 0}, {"Vehicle", 1, 0}, {"Enemy", 1, 0}, {"Dino", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The counters are static; without the reset the second row would read 4 civilians instead
        // of 2.
        KillCounters::ResetAll();
        Death(c.tag);
        Death(c.tag);
        EXPECT_EQ(Kill_Civilians_Manager::kill_Count, 2 * c.civilians);
        EXPECT_EQ(FightEnemy_Manager::kill_Count, 2 * c.fighters);
        EXPECT_EQ(Bomb_Blast_manager::kill_Count_Bomb_Mission, 2 * c.fighters);
        EXPECT_EQ(Bank_manager::kill_Count_Bank_Mission, 2 * c.fighters);
        EXPECT_EQ(Club_manager::kill_Count_Club_Mission, 2 * c.fighters);
        EXPECT_EQ(KillCounters::wrestlers, 2 * c.fighters);
    }
}

TEST_F(QuotaMissions, StartResetsTheCountAndTheFifthFighterDownPaysFiveHundredOnce) {
    for (const Quota& q : AllQuotas(set)) {
        SCOPED_TRACE(q.name);
        // Set again for each row, so the payout check is always 40 + 500 = 540.
        Prefs::SetInt(Keys::kCash, 40);
        TimeController::starttimer = false;
        // Shown first, so that finding the markers hidden below proves the start did it.
        markers->SetActive(true);
        // Three early deaths leave a nonzero count behind. If the start kept it, two more deaths
        // would already reach the quota of five.
        for (int i = 0; i < 3; ++i) Death("Enemyfighter");
        q.briefing()->SetActive(true);
        q.manager->Start_Mission();
        EXPECT_EQ(q.counter(), 0) << "deaths before the start do not count";
        EXPECT_TRUE(q.running());
        EXPECT_TRUE(TimeController::starttimer);
        EXPECT_FALSE(markers->activeSelf());
        EXPECT_FALSE(q.briefing()->activeSelf());
        EXPECT_TRUE(q.manager->Mission->activeSelf());
        EXPECT_TRUE(q.manager->Target_Destination->activeSelf());
        EXPECT_TRUE(ButtonsShown());
        // The first child of Mission is the start point, and the hero is moved onto it.
        const Transform* start = q.manager->Mission->GetChild(0)->transform();
        EXPECT_LT((hero->transform()->position() - start->position()).Magnitude(), 0.01f);
        Frames(2);
        EXPECT_TRUE(q.gang()->activeInHierarchy()) << "the gang wakes with its area";
        EXPECT_EQ(combat->enemyManager->gameObject(), q.gang());

        // Four deaths are one short of the quota, so the panel must still be closed; the fifth
        // opens it on the next frame.
        for (int i = 0; i < 4; ++i) Death("Enemyfighter");
        Frames(1);
        EXPECT_FALSE(q.manager->Reward_Panel->activeSelf());
        Death("Enemyfighter");
        Frames(1);
        EXPECT_TRUE(q.manager->Reward_Panel->activeSelf());
        EXPECT_EQ(Prefs::GetInt(Keys::kCash), 540);
        EXPECT_FALSE(q.running());
        EXPECT_TRUE(Log::Contains("kill=5"));
        EXPECT_TRUE(game->Win_Particles->activeSelf());
        // These deaths land after the mission has stopped running, so the cash stays at 540. The
        // 2.1 s wait also covers the timed hiding of the win particles.
        for (int i = 0; i < 3; ++i) Death("Enemyfighter");
        GameSeconds(2.1);
        EXPECT_EQ(Prefs::GetInt(Keys::kCash), 540) << "paid once per start";
        EXPECT_FALSE(game->Win_Particles->activeSelf());

        q.manager->Reward_Next_Button();
        EXPECT_FALSE(q.manager->Reward_Panel->activeSelf());
        EXPECT_TRUE(markers->activeSelf());
        EXPECT_FALSE(q.manager->Mission->activeSelf());
        EXPECT_FALSE(q.gang()->activeSelf());
    }
}

TEST_F(QuotaMissions, ReplayingAfterTheGangWasBeatenBringsAFreshGang) {
    set.bank->Start_Mission();
    Frames(2);
    GameObject* first = set.bank->Enem_Manager.Get();
    for (DamageManager* fighter : first->GetComponentsInChildren<DamageManager>()) fighter->ApplyDamage(1000);
    Frames(2);
    EXPECT_TRUE(set.bank->Reward_Panel->activeSelf());
    set.bank->Reward_Next_Button();
    set.bank->Start_Mission();
    Frames(3);
    // Read again from the manager, since the replay puts a new object in this reference.
    GameObject* second = set.bank->Enem_Manager.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->activeInHierarchy());
    const auto fighters = second->GetComponentsInChildren<DamageManager>();
    EXPECT_EQ(fighters.size(), static_cast<std::size_t>(Missions::kQuotaGangSize));
    for (DamageManager* fighter : fighters) EXPECT_GT(fighter->HP, 0);
}

TEST_F(QuotaMissions, NextButtonGoesBackToTheMenuOnlyForItsOwnSideMission) {
    // Another mission's flag leaves the player in the city.
    Prefs::SetInt(Keys::kPoliceChase, 1);
    set.bank->Reward_Next_Button();
    // MenuOpened runs one frame itself, so a scene switch requested by the button would show here.
    EXPECT_FALSE(MenuOpened());

    // The scene switch happens at the end of the frame, so every case is looked at
    // before the one frame that opens the menu.
    for (const Quota& q : AllQuotas(set)) {
        for (std::string_view flag : {Keys::kRobbery, Keys::kPoliceChase, Keys::kGangsterChase}) {
            SCOPED_TRACE(std::string(q.name) + " with " + std::string(flag));
            // Leaves exactly one flag set per case. A flag kept from the previous pass could open
            // the menu for the wrong mission.
            Prefs::DeleteAll();
            Prefs::SetInt(flag, 1);
            markers->SetActive(false);
            q.manager->Reward_Panel->SetActive(true);
            q.manager->Reward_Next_Button();
            // Three missions by three flags give nine cases, three of them matching. Bank with
            // kRobbery keeps its panel and leaves the markers hidden; bank with kPoliceChase
            // closes the panel and shows them.
            const bool own = flag == q.sideFlag;
            EXPECT_EQ(q.manager->Reward_Panel->activeSelf(), own) << "the menu takes over from the panel";
            EXPECT_EQ(markers->activeSelf(), !own);
        }
    }
    EXPECT_TRUE(MenuOpened());
}

TEST_F(QuotaMissions, BombBlastNextShowsAnInterstitialAndOpensEveryMarkerOnceStarted) {
    auto* ads = GameObject::Create("Ads")->AddComponent<FakeAdvertManager>();
    set.bombBlast->mediation = ads;
    // Only marker 20 is left on, which is the gated state that a started bomb blast mission has to
    // lift.
    for (int i = 0; i < markers->childCount(); ++i) markers->GetChild(i)->SetActive(i == 20);
    set.bombBlast->Start_Mission();
    EXPECT_EQ(Prefs::GetInt(Keys::kFirstPlayM1), 1);
    set.bombBlast->Reward_Next_Button();
    // Comparing the whole list also rules out any other advert call.
    EXPECT_EQ(ads->calls, std::vector<std::string>{"ShowInterstitial"});
    for (int i = 0; i < markers->childCount(); ++i) EXPECT_TRUE(markers->GetChild(i)->activeSelf()) << i;

    // From the side-mission menu the advert still comes first.
    Prefs::SetInt(Keys::kGangsterChase, 1);
    set.bombBlast->Reward_Next_Button();
    EXPECT_EQ(ads->calls.size(), 2u);
    EXPECT_TRUE(MenuOpened());
}

// No Start_Mission here, so the first-play flag stays 0 and the next button must leave the markers
// as they were, while also coping with a null mediation.
TEST_F(QuotaMissions, BombBlastNextWithoutAdvertsOrAStartKeepsTheGating) {
    set.bombBlast->mediation = nullptr;
    for (int i = 0; i < markers->childCount(); ++i) markers->GetChild(i)->SetActive(i == 20);
    set.bombBlast->Reward_Next_Button();
    EXPECT_FALSE(markers->GetChild(0)->activeSelf()) << "First_Play_M1 is still 0";
    EXPECT_TRUE(markers->GetChild(20)->activeSelf());
}

}  // namespace
}  // namespace qv::test
