/*
 * Checks who may open a mission by stepping onto its marker and what the briefing then does. The
 * fixture supplies the hub, the markers and the six missions. Most tests call a trigger's
 * OnTriggerEnter directly with a collider, while one moves the hero and lets frames deliver the
 * contact. Results are read from the briefing objects that a trigger shares with its manager, and
 * from the hero's action buttons, which are hidden while he is being briefed.
 */
#include <gtest/gtest.h>

#include "platform/services/Log.h"
#include "tests/game/missions/StoryMissionFixture.h"

namespace qv::test {
namespace {

using StoryTriggers = StoryMissionTest;

// Returns the component that opens a mission on this marker, or null for a plain one. Quota
// triggers are caught through their common base, but the three timed ones are named singly, so a
// new trigger outside that base must be added here or its marker counts as plain.
Component* TriggerOn(GameObject* marker) {
    for (Component* c : marker->GetComponents<Component>()) {
        if (dynamic_cast<QuotaMissionTrigger*>(c) || dynamic_cast<Fight_Enemy_Trigger*>(c) ||
            dynamic_cast<Kill_Civilians_Trigger*>(c) || dynamic_cast<CheckPoint_Trigger*>(c))
            return c;
    }
    return nullptr;
}

TEST_F(StoryTriggers, EachMissionSitsOnItsMarkerAndTheOthersStayPlain) {
    EXPECT_NE(markers->GetChild(Missions::kBankTrigger)->GetComponent<Bank_Trigger>(), nullptr);
    EXPECT_NE(markers->GetChild(Missions::kClubTrigger)->GetComponent<Club_Trigger>(), nullptr);
    EXPECT_NE(markers->GetChild(20)->GetComponent<Bomb_Blast_Trigger>(), nullptr);
    EXPECT_NE(markers->GetChild(Missions::kFightEnemyTrigger)->GetComponent<Fight_Enemy_Trigger>(), nullptr);
    EXPECT_NE(markers->GetChild(Missions::kKillCiviliansTrigger)->GetComponent<Kill_Civilians_Trigger>(), nullptr);
    EXPECT_NE(markers->GetChild(Missions::kCheckPointTrigger)->GetComponent<CheckPoint_Trigger>(), nullptr);
    int missions = 0;
    // Counts markers rather than components, so two triggers on one marker would add one. Six of
    // the 21 answer and 15 stay plain.
    for (int i = 0; i < markers->childCount(); ++i) missions += TriggerOn(markers->GetChild(i)) ? 1 : 0;
    EXPECT_EQ(missions, 6);
    ASSERT_NE(set.bank, nullptr);
    ASSERT_NE(set.checkPoint, nullptr);
    EXPECT_NE(set.checkPoint->Countdown(), nullptr);
    // One child for each of the two positions the fixture passes to Missions::Build.
    EXPECT_EQ(set.checkPoint->Check_points->childCount(), 2);
}

TEST_F(StoryTriggers, QuotaBriefingShowsSevenSecondsAfterEntryAndASecondEntryQueuesASecondShow) {
    auto* trigger = markers->GetChild(20)->GetComponent<Bomb_Blast_Trigger>();
    GameObject* image = trigger->Bomb_Blast_Image.Get();
    GameObject* demo = trigger->Bomb_Blast_Demo.Get();
    ASSERT_TRUE(image && demo);
    EXPECT_EQ(image, set.bombBlast->Bomb_Blast_Image.Get()) << "trigger and manager share the briefing";
    EXPECT_EQ(demo, set.bombBlast->Demo_Scene.Get());

    trigger->OnTriggerEnter(*heroBox);
    EXPECT_TRUE(demo->activeSelf());
    EXPECT_TRUE(ButtonsHidden());
    // The second entry comes at 3 s, while the first show is still pending for 7 s.
    GameSeconds(3.0);
    trigger->OnTriggerEnter(*heroBox);
    GameSeconds(3.9);
    EXPECT_FALSE(image->activeSelf()) << "6.9 s after the first entry";
    GameSeconds(0.2);
    EXPECT_TRUE(image->activeSelf());

    // The player skips; the call queued by the second entry still shows the image again.
    set.bombBlast->Skip_Mission();
    EXPECT_FALSE(image->activeSelf());
    EXPECT_FALSE(demo->activeSelf());
    EXPECT_TRUE(ButtonsShown());
    // 3.0 + 3.9 + 0.2 + 3.0 makes 10.1 s, just past the second entry's show at 3 + 7 = 10 s.
    GameSeconds(3.0);
    EXPECT_TRUE(image->activeSelf());
}

TEST_F(StoryTriggers, TimedBriefingsShowAtOnce) {
    struct Case {
        int marker;
        GameObject* image;
    };
    const Case cases[] = {
        {Missions::kFightEnemyTrigger, set.fightEnemy->Fight_Enemy_Manager.Get()},
        {Missions::kKillCiviliansTrigger, set.killCivilians->Kill_Civilians_Image.Get()},
        {Missions::kCheckPointTrigger, set.checkPoint->Check_Point_Image.Get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        // The case before hid the buttons. Without showing them again, ButtonsHidden would pass
        // even if this trigger did nothing.
        buttons->Buttons_On();
        ASSERT_NE(c.image, nullptr);
        c.image->SetActive(false);
        TriggerOn(markers->GetChild(c.marker))->OnTriggerEnter(*heroBox);
        EXPECT_TRUE(c.image->activeSelf());
        EXPECT_TRUE(ButtonsHidden());
    }
    EXPECT_EQ(Log::CountContaining("nsdbchadjbvdkvndkjbc"), 1u) << "only the fight marker writes its line";
}

TEST_F(StoryTriggers, OnlyThePlayerOpensAMission) {
    GameObject* walker = GameObject::Create("Walker");
    walker->SetTag("Human");
    auto* body = walker->AddComponent<BoxCollider>();
    for (int index : {Missions::kBankTrigger, Missions::kFightEnemyTrigger, 20}) {
        TriggerOn(markers->GetChild(index))->OnTriggerEnter(*body);
    }
    // Longer than the 7 s delay of a quota briefing, so a show queued by the walker would have
    // happened by now.
    GameSeconds(8.0);
    EXPECT_FALSE(set.bombBlast->Bomb_Blast_Image->activeSelf());
    EXPECT_FALSE(set.bombBlast->Demo_Scene->activeSelf());
    EXPECT_FALSE(set.fightEnemy->Fight_Enemy_Manager->activeSelf());
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(StoryTriggers, AMarkerShownAgainAroundTheHeroWaitsUntilHeHasLeftIt) {
    GameObject* marker = markers->GetChild(Missions::kFightEnemyTrigger);
    GameObject* briefing = set.fightEnemy->Fight_Enemy_Manager.Get();
    const Vector3 at = marker->transform()->position();
    const auto walkTo = [this](Vector3 p) {
        // The trigger is not called here: entering and leaving must come from the frames that
        // follow the move.
        hero->transform()->SetPosition(p);
        Frames(3);
    };

    walkTo(at);
    ASSERT_TRUE(briefing->activeSelf()) << "walking in opens the briefing";
    EXPECT_TRUE(ButtonsHidden());

    // The fight is played where the hero stands; its NEXT shows the markers around him.
    set.fightEnemy->Start_Mission();
    EXPECT_FALSE(markers->activeSelf());
    // With no time left, one frame is enough for the manager to open the reward panel.
    set.fightEnemy->Countdown()->timeToCompleteLevel = 0.0f;
    Frames(1);
    ASSERT_TRUE(set.fightEnemy->Reward_Panel->activeSelf());
    set.fightEnemy->Reward_Next_Button();
    Frames(5);
    EXPECT_TRUE(markers->activeSelf());
    EXPECT_FALSE(briefing->activeSelf()) << "the marker fired again under the hero";
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(marker->GetComponent<Fight_Enemy_Trigger>()->waitingForExit());

    // Out and back in: the marker answers again.
    walkTo(at + Vector3(12.0f, 0.0f, 0.0f));
    // Stepping out only arms the marker again; the briefing needs a fresh entry.
    EXPECT_FALSE(briefing->activeSelf());
    walkTo(at);
    EXPECT_TRUE(briefing->activeSelf());
    EXPECT_TRUE(ButtonsHidden());
}

// The flyer enters the marker but the ground hero plays the mission, so the trigger swaps the two
// bodies. The hero takes over the flyer's exact position, height included: y stays 12 and is not
// dropped to 0.
TEST_F(StoryTriggers, AFlyingHeroIsLandedWhereItFlew) {
    flyer->SetActive(true);
    flyer->transform()->SetPosition({7.0f, 12.0f, -3.0f});
    hero->SetActive(false);
    auto* flyerBox = flyer->AddComponent<BoxCollider>();
    markers->GetChild(Missions::kClubTrigger)->GetComponent<Club_Trigger>()->OnTriggerEnter(*flyerBox);
    EXPECT_FALSE(flyer->activeSelf());
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_LT((hero->transform()->position() - Vector3(7.0f, 12.0f, -3.0f)).Magnitude(), 0.01f);
    EXPECT_TRUE(set.club->Demo_Scene->activeSelf());
}

}  // namespace
}  // namespace qv::test
