/*
 * Checks how a side mission flag in Prefs becomes a running mission when the gameplay scene opens.
 * Each test writes its flags first and then calls StartScene, which adds a starter and gives it
 * one frame to act on them. The outcome is read from the missions and the map markers that the
 * story fixture provides.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "game/core/ProgressKeys.h"
#include "game/missions/Side_Missions.h"
#include "tests/game/missions/StoryMissionFixture.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;

class SideMissionStarter : public StoryMissionTest {
protected:
    /// A starter made now, as a freshly opened gameplay scene has one, after its first frame.
    void StartScene() {
        GameObject::Create("Side_Missions")->AddComponent<Side_Missions>();
        Frames(1);
    }
    // Reads true as running: despite its name, the kill_Start flag is what the tests expect to be
    // set once a mission has started.
    bool BankRunning() const { return set.bank->kill_Start_Bank_Mission; }
    bool BombRunning() const { return set.bombBlast->kill_Start_Bomb_Mission; }
    bool ClubRunning() const { return set.club->kill_Start_Club_Mission; }
};

TEST_F(SideMissionStarter, EachFlagStartsItsOwnMissionAtOnce) {
    ASSERT_NE(set.sideMissions, nullptr) << "the missions come with their starter";
    // One row per flag, with the expected state of all three missions, so a flag that also starts
    // a neighbour fails.
    struct Case {
        std::string_view flag;
        bool bank, bomb, club;
    };
    const Case cases[] = {
        {Keys::kRobbery, true, false, false},
        {Keys::kGangsterChase, false, true, false},
        {Keys::kPoliceChase, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // All rows share one fixture, so prefs, mission flags and markers are put back by hand;
        // otherwise the bank mission of the first row would still read as running in the second.
        Prefs::DeleteAll();
        set.bank->kill_Start_Bank_Mission = set.bombBlast->kill_Start_Bomb_Mission = set.club->kill_Start_Club_Mission =
            false;
        markers->SetActive(true);
        // Without this mark the starter holds the mission back, as the last test shows.
        Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
        Prefs::SetInt(c.flag, 1);
        StartScene();
        EXPECT_EQ(BankRunning(), c.bank);
        EXPECT_EQ(BombRunning(), c.bomb);
        EXPECT_EQ(ClubRunning(), c.club);
        EXPECT_FALSE(markers->activeSelf()) << "the markers hide while the mission runs";
        EXPECT_TRUE(ButtonsShown());
    }
}

TEST_F(SideMissionStarter, WithNoFlagSetNothingStarts) {
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    Prefs::SetInt(Keys::kRobbery, 2);  // only 1 means a side mission
    StartScene();
    EXPECT_FALSE(BankRunning());
    EXPECT_FALSE(BombRunning());
    EXPECT_FALSE(ClubRunning());
    // The markers stay visible, as no mission has taken over the map.
    EXPECT_TRUE(markers->activeSelf());
}

TEST_F(SideMissionStarter, TheIntroComesFirstAndTheFlagWaitsForTheCity) {
    Prefs::SetInt(Keys::kGangsterChase, 1);
    StartScene();
    EXPECT_FALSE(BombRunning()) << "no mission in the middle of the intro";
    // A start that is held back must leave the flag in place, or the mission would be lost once
    // the intro is won.
    EXPECT_EQ(Prefs::GetInt(Keys::kGangsterChase), 1);

    // Winning the intro opens the scene again, on the city this time.
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    // The flag is not written again; the new starter has to find the one left from before the
    // intro.
    StartScene();
    EXPECT_TRUE(BombRunning());
    EXPECT_EQ(Prefs::GetInt(Keys::kFirstPlayM1), 1);
}

}  // namespace
}  // namespace qv::test
