#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameSettings.h"
#include "game/core/ProgressKeys.h"
#include "game/core/RewardNames.h"
#include "game/menus/Qorvan_Side_Missions_Menu.h"
#include "game/missions/QuotaMissions.h"
#include "game/powers/PowerPeers.h"
#include "game/scenes/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/services/Notices.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiNavigation.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;

/// Stands in for the rewarded videos: remembers what was asked for; the test plays
/// the reward when it likes.
class RecordedVideos : public IRewardedVideo {
public:
    std::vector<std::string> asked;
    void ShowRewardedVideo(std::string_view rewardType) override { asked.emplace_back(rewardType); }
    void GiveReward() override {}
};

struct Entry {
    const char* card;
    std::string_view reward;
    std::string_view flag;
};

const Entry kEntries[] = {
    {"Bank_Robbery", RewardNames::kRobbery, Keys::kRobbery},
    {"Gangster_Chase", RewardNames::kGangster, Keys::kGangsterChase},
    {"Police_Chase", RewardNames::kPoliceChase, Keys::kPoliceChase},
};

/// The real main menu, its language already picked; the city is a marker scene unless
/// a test asks for the real one.
class SideMissionsPanel : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Reachability::Reset();
        GameSettings::Reset();
        GameSettings::Get().language = "en";
        Notices::Clear();
        Log::SetEcho(false);
        RegisterGameScenes();
        Engine::Get().RegisterScene("GamePlayScene", [](Scene&) { GameObject::Create("CityMarker"); });
        // The reward calendar is finished, so it does not open over the menu.
        Prefs::SetInt(ProgressKeys::kFirstDay, 1);
        Prefs::SetInt(ProgressKeys::kDay, 7);
        Prefs::SetString(ProgressKeys::kLastRewarded, "0");
    }
    void TearDown() override {
        GameSettings::Reset();
        Notices::Clear();
        EngineTest::TearDown();
    }

    void OpenMenu() {
        ASSERT_TRUE(Engine::Get().LoadSceneNow("Qorvan_MainMenu"));
        Frames(2);
    }
    /// The menu's SIDE MISSIONS button, then a frame for the panel to start.
    Qorvan_Side_Missions_Menu* OpenPanel() {
        Click("Side_Missions");
        Frames(1);
        return Qorvan_Side_Missions_Menu::ins.Get();
    }
    static GameObject* Find(const std::string& name) {
        GameObject* found = nullptr;
        Engine::Get().ForEachObject(
            [&](GameObject& o) {
                if (!found && o.name() == name) found = &o;
            },
            true);
        return found;
    }
    /// Clicks the shown button of that name (several panels have a "Close").
    static bool Click(const std::string& name) {
        Button* button = nullptr;
        Engine::Get().ForEachObject([&](GameObject& o) {
            if (!button && o.name() == name) button = o.GetComponent<Button>();
        });
        return button && button->Click();
    }
    static bool LockUp(const Entry& e) { return Find(std::string(e.card) + "_Lock")->activeSelf(); }
    static RecordedVideos* PublishVideos() {
        auto* videos = GameObject::Create("Videos")->AddComponent<RecordedVideos>();
        IRewardedVideo::ins = videos;
        return videos;
    }
    static std::string SceneName() { return Engine::Get().activeScene()->name(); }
    static void SetAllFlags(int value) {
        for (const Entry& e : kEntries) Prefs::SetInt(e.flag, value);
    }
};

TEST_F(SideMissionsPanel, FlagsAreClearedWhenThePanelFirstStartsNotWhenTheMenuLoads) {
    SetAllFlags(1);
    OpenMenu();
    Frames(5);
    for (const Entry& e : kEntries) EXPECT_EQ(Prefs::GetInt(e.flag), 1) << e.flag << ": the menu alone clears nothing";
    ASSERT_NE(OpenPanel(), nullptr);
    for (const Entry& e : kEntries) EXPECT_EQ(Prefs::GetInt(e.flag), 0) << e.flag;

    // Only the first start clears: closed and opened again, the panel leaves the flags be.
    Prefs::SetInt(Keys::kRobbery, 1);
    ASSERT_TRUE(Click("Close"));
    Frames(1);
    OpenPanel();
    EXPECT_EQ(Prefs::GetInt(Keys::kRobbery), 1);
}

TEST_F(SideMissionsPanel, EachLockAsksForItsVideoAndOnlyItsRewardOpensIt) {
    for (const Entry& e : kEntries) {
        SCOPED_TRACE(e.card);
        OpenMenu();
        RecordedVideos* videos = PublishVideos();
        OpenPanel();
        for (const Entry& other : kEntries) EXPECT_TRUE(LockUp(other)) << other.card << " starts locked";

        // Under its lock the card chooses nothing, even clicked around the lock.
        EXPECT_TRUE(Click(e.card));
        Frames(2);
        EXPECT_EQ(SceneName(), "Qorvan_MainMenu");
        EXPECT_EQ(Prefs::GetInt(e.flag), 0);

        ASSERT_TRUE(Click(std::string(e.card) + "_Lock"));
        ASSERT_EQ(videos->asked, std::vector<std::string>{std::string(e.reward)});
        EXPECT_TRUE(Qorvan_Side_Missions_Menu::GiveReward(e.reward));
        for (const Entry& other : kEntries) EXPECT_EQ(LockUp(other), &other != &e) << other.card;

        ASSERT_TRUE(Click(e.card));
        Frames(2);
        EXPECT_EQ(SceneName(), "GamePlayScene");
        for (const Entry& other : kEntries) EXPECT_EQ(Prefs::GetInt(other.flag), &other == &e ? 1 : 0) << other.flag;
    }
    EXPECT_FALSE(Qorvan_Side_Missions_Menu::GiveReward(RewardNames::k1500Coins)) << "not a side-mission reward";
}

TEST_F(SideMissionsPanel, KeysAndPointerReachTheLocksNotTheCardsUnderThem) {
    OpenMenu();
    OpenPanel();
    auto reachable = [](const std::string& name) {
        for (Button* b : UiNavigation::Reachable())
            if (b->gameObject()->name() == name) return true;
        return false;
    };
    for (const Entry& e : kEntries) {
        EXPECT_TRUE(reachable(std::string(e.card) + "_Lock")) << e.card;
        EXPECT_FALSE(reachable(e.card)) << e.card << " is under its lock";
    }
    EXPECT_TRUE(reachable("Close"));
    EXPECT_FALSE(reachable("Play")) << "the panel covers the menu";
    Qorvan_Side_Missions_Menu::GiveReward(RewardNames::kGangster);
    EXPECT_TRUE(reachable("Gangster_Chase"));
    EXPECT_FALSE(reachable("Bank_Robbery"));

    // Escape is the panel's BACK, not the menu's quit question.
    TouchControls::PressButton(std::string(UiNavigation::kBack));
    Frames(1);
    TouchControls::ReleaseButton(std::string(UiNavigation::kBack));
    Frames(1);
    EXPECT_FALSE(Find("Side_Missions_Panel")->activeSelf());
    EXPECT_FALSE(Find("Quit_Panel")->activeSelf());
}

TEST_F(SideMissionsPanel, WithoutVideosALockTellsThePlayerAndStaysShut) {
    OpenMenu();
    OpenPanel();
    ASSERT_TRUE(Click("Police_Chase_Lock"));
    EXPECT_TRUE(LockUp(kEntries[2]));
    ASSERT_EQ(Notices::Posted().size(), 1u);
    EXPECT_EQ(Notices::Posted()[0], "No video to watch right now. Try again later.");
}

TEST_F(SideMissionsPanel, ARewardArrivingAfterTheMenuClosedUnlocksNothing) {
    OpenMenu();
    RecordedVideos* videos = PublishVideos();
    OpenPanel();
    ASSERT_TRUE(Click("Bank_Robbery_Lock"));
    ASSERT_EQ(videos->asked.size(), 1u);

    // The player leaves before the video pays; the menu opened again is locked as placed.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
    Frames(1);
    EXPECT_EQ(Qorvan_Side_Missions_Menu::ins.Get(), nullptr);
    EXPECT_TRUE(Qorvan_Side_Missions_Menu::GiveReward(RewardNames::kRobbery));
    OpenMenu();
    OpenPanel();
    for (const Entry& e : kEntries) EXPECT_TRUE(LockUp(e)) << e.card;
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(SideMissionsPanel, OnlyTheFirstChoiceCountsAndAChoiceBeforeThePanelsFirstFrameSurvivesIt) {
    OpenMenu();
    Prefs::SetInt(Keys::kPoliceChase, 1);
    // Opened and chosen at once: the panel's first start comes after the choice.
    ASSERT_TRUE(Click("Side_Missions"));
    Qorvan_Side_Missions_Menu* menu = Qorvan_Side_Missions_Menu::ins.Get();
    ASSERT_NE(menu, nullptr);
    menu->Robbery_Reward();
    menu->Gangster_Reward();
    ASSERT_TRUE(Click("Bank_Robbery"));
    ASSERT_TRUE(Click("Gangster_Chase"));
    Frames(2);
    EXPECT_EQ(SceneName(), "GamePlayScene");
    EXPECT_EQ(Prefs::GetInt(Keys::kRobbery), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::kGangsterChase), 0) << "a second press in the same frame is dropped";
    EXPECT_EQ(Prefs::GetInt(Keys::kPoliceChase), 0) << "the earlier flag is cleared all the same";
}

// Menu to city and back with the real gameplay scene: the chosen mission runs at once
// and its reward panel's NEXT returns to the menu, which keeps the flag until the
// panel starts again.
TEST_F(SideMissionsPanel, AChosenMissionRunsInTheCityAndItsNextComesBackToTheMenu) {
    RegisterGameScenes();
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    OpenMenu();
    Qorvan_Side_Missions_Menu* menu = OpenPanel();
    ASSERT_NE(menu, nullptr);
    menu->Police_Chase_Reward();
    ASSERT_TRUE(Click("Police_Chase"));
    Frames(3);
    ASSERT_EQ(SceneName(), "GamePlayScene");
    Club_manager* club = Club_manager::ins.Get();
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(club->kill_Start_Club_Mission);
    EXPECT_FALSE(Find("Mission_triggers")->activeSelf());
    ASSERT_NE(Bank_manager::ins.Get(), nullptr);
    EXPECT_FALSE(Bank_manager::ins->kill_Start_Bank_Mission);
    EXPECT_FALSE(Bomb_Blast_manager::ins->kill_Start_Bomb_Mission);

    club->Reward_Next_Button();
    Frames(2);
    EXPECT_EQ(SceneName(), "Qorvan_MainMenu");
    EXPECT_EQ(Prefs::GetInt(Keys::kPoliceChase), 1);
    OpenPanel();
    EXPECT_EQ(Prefs::GetInt(Keys::kPoliceChase), 0);
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

}  // namespace
}  // namespace qv::test
