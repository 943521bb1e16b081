/*
 * Runs Qorvan_GameManager against a small built scene and checks what it leaves behind: which
 * objects are active, the time scale, the stored progress, the log and the calls noted by the stub
 * peers. A case first writes the stored flags, then opens the fixture, because the start picks the
 * intro or the city path from them. It then calls the controller as a button would and steps time
 * to just before and just after a delay. Cases that loop over a table reset the engine, the store
 * and the scene themselves, since SetUp runs once per case and not per row.
 */
#include <gtest/gtest.h>

#include "game/core/ProgressKeys.h"
#include "platform/input/TouchControls.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Platform.h"
#include "tests/game/core/GamePlayFixtureTest.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;

// Common ground for the controller cases: progress in memory, default network state and a quiet
// log. The scene's pointers are filled in by its Open, so they mean nothing before that.
class GamePlayController : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Reachability::Reset();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
        GamePlayFixtureScene::Restore();
    }
    // Opens the fixture and runs the first frame, in which the controller starts.
    void Open(bool withPeers = true, bool withAds = false) {
        scene.Open(withPeers, withAds);
        Frames(1);
    }
    // Must run before Open, as the start reads both flags. With firstPlayM1 at 0 the start leaves
    // only trigger 20 active; with 1 it leaves all the triggers as they were built.
    static void CityPath(int firstPlayM1 = 0) {
        Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
        Prefs::SetInt(Keys::kFirstPlayM1, firstPlayM1);
    }

    GamePlayFixtureScene scene;
};

// No flag is written here, and the empty store is what selects the intro path.
TEST_F(GamePlayController, IntroPathRunsBlackThenSpawnThenSlowPrompt) {
    Open();
    Qorvan_GameManager* game = scene.game;
    EXPECT_EQ(Qorvan_GameManager::ins.Get(), game);
    EXPECT_TRUE(Log::Contains("Is comes first time in this line?"));
    EXPECT_TRUE(game->blankImage->activeSelf());
    EXPECT_TRUE(game->Wrestling_Level->activeSelf());
    EXPECT_FALSE(game->Enviornment->activeSelf());
    EXPECT_FALSE(game->Coin_Bar->activeSelf());
    EXPECT_TRUE(game->Pause_Button->activeSelf());
    EXPECT_FALSE(game->qvMiniMap->activeSelf());
    for (const auto& car : game->Enviornment_Vehicles) EXPECT_FALSE(car->activeSelf());
    // The fixture puts the city sky at index 0 and the intro sky at index 1.
    EXPECT_EQ(RenderSettings::skybox(), game->Sky_Box[1]);
    EXPECT_EQ(Time::targetFrameRate(), 300);
    // The river scene is looked for one frame after the start, and it must not replace the fixture
    // scene.
    Frames(1);
    EXPECT_NE(Engine::Get().FindScene("RiverDemo"), nullptr) << "the river is added beside the gameplay scene";
    EXPECT_NE(Engine::Get().FindScene("GamePlayFixture"), nullptr);

    // Just before 1 s nothing has moved; at 1 s the chosen hero stands at spawn point 0.
    Seconds(0.9);
    EXPECT_TRUE(game->blankImage->activeSelf());
    Seconds(0.15);
    EXPECT_FALSE(game->blankImage->activeSelf());
    // Hero 0 is the one chosen when the store holds no choice. The spawn point has a yaw of 90
    // degrees, which the hero must take over along with the position.
    GameObject* hero = scene.level->players[0].Get();
    EXPECT_EQ(game->Ground_Hero.Get(), hero);
    EXPECT_EQ(hero->transform()->position(), game->Spawn_Points[0]->transform()->position());
    EXPECT_NEAR(hero->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(scene.ActiveTriggers(), 0);
    // Punch_Button_True in the stub leaves just slots 5 and 11 active out of 17, so this pattern
    // shows that the controller made that call.
    for (int slot = 0; slot < 17; ++slot) {
        EXPECT_EQ(scene.buttons->slots[slot]->activeSelf(), slot == 5 || slot == 11) << "slot " << slot;
    }
    // The stub creates each slot's Animator disabled, so an enabled one was switched on by the
    // controller.
    EXPECT_TRUE(scene.buttons->slots[11]->GetComponent<Animator>()->enabled());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    // The waits add up to 0.9 + 0.15 + 1.0 = 2.05 s, just past the second step of the intro. That
    // step hides slot 5 again and slows the game to 0.01 instead of stopping it.
    Seconds(1.0);
    EXPECT_TRUE(game->Wrestling_Tutorial->activeSelf());
    EXPECT_FALSE(scene.buttons->slots[5]->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);

    game->Wrestling_Tutorial_False();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(game->Wrestling_Tutorial->activeSelf());
}

// The first flag is 1 and the M1 flag is 0: the player has done the intro but no mission, so one
// trigger out of 21 stays open.
TEST_F(GamePlayController, CityPathOpensMinimapSkyVehiclesAndOnlyTriggerTwentyUntilFirstMission) {
    CityPath(0);
    Open();
    Qorvan_GameManager* game = scene.game;
    EXPECT_TRUE(Log::Contains("Is else"));
    EXPECT_TRUE(game->qvMiniMap->activeSelf());
    EXPECT_TRUE(game->Enviornment->activeSelf());
    EXPECT_FALSE(game->blankImage->activeSelf());
    EXPECT_EQ(RenderSettings::skybox(), game->Sky_Box[0]);
    for (const auto& car : game->Enviornment_Vehicles) EXPECT_TRUE(car->activeSelf());
    EXPECT_EQ(scene.ActiveTriggers(), 1);
    EXPECT_TRUE(scene.Trigger(20)->activeSelf());
    // Comparing the whole list also rules out a stray Punch_Button_True, which belongs to the
    // intro.
    EXPECT_EQ(scene.buttons->calls, std::vector<std::string>{"Buttons_On"});
    // The intro acts at about 1 s and 2 s, so after 3 s a wrongly queued step would have shown
    // itself.
    Seconds(3.0);
    EXPECT_FALSE(game->Wrestling_Tutorial->activeSelf()) << "no intro on the city path";
    EXPECT_EQ(Engine::Get().FindScene("RiverDemo"), nullptr);
}

// Calls each gating method directly on a scene where all the triggers are still active, so a
// change in the count comes from that call.
TEST_F(GamePlayController, TriggerGatingFollowsTheFlags) {
    struct Case {
        const char* name;
        int wrestling;
        void (Qorvan_GameManager::*call)();
        int onlyActive;  // -1: every trigger active; -2: left as it was (all active)
    };
    // M1 and M3 act only in the city and leave the triggers alone in the intro, while M2 opens
    // trigger 10 in both.
    const Case cases[] = {
        {"M1 city", 1, &Qorvan_GameManager::First_Play_M1, 0},
        {"M1 intro", 0, &Qorvan_GameManager::First_Play_M1, -2},
        {"M2 city", 1, &Qorvan_GameManager::First_Play_M2, 10},
        {"M2 intro", 0, &Qorvan_GameManager::First_Play_M2, 10},
        {"M3 city", 1, &Qorvan_GameManager::First_Play_M3, 20},
        {"M3 intro", 0, &Qorvan_GameManager::First_Play_M3, -2},
        {"all", 0, &Qorvan_GameManager::All_Triggers_Active, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Prefs::UseMemory();
        Prefs::SetInt(Keys::kFirstPlayM1, 1);  // start leaves the triggers alone
        // This is the scene's own Open, without the extra frame that the fixture class adds.
        scene.Open();
        // Written after the scene is open, so the row's value can only reach the controller if the
        // method reads the store when it is called.
        Prefs::SetInt(Keys::kFirstPlayWrestling, c.wrestling);
        (scene.game->*c.call)();
        // The count and the index are both needed: one active trigger could be the wrong one, and
        // the right one could be active among others.
        if (c.onlyActive >= 0) {
            EXPECT_EQ(scene.ActiveTriggers(), 1);
            EXPECT_TRUE(scene.Trigger(c.onlyActive)->activeSelf());
        } else {
            // Both -1 and -2 expect the full 21, as nothing was closed beforehand.
            EXPECT_EQ(scene.ActiveTriggers(), GamePlayFixtureScene::kTriggers);
        }
    }
}

TEST_F(GamePlayController, MissingTriggerIsLoggedNotCrashed) {
    CityPath(1);
    Open();
    // Children are removed from the end, so the first five keep indices 0 to 4 while First_Play_M3
    // asks for 20. DestroyImmediate lowers childCount at once, which the loop condition depends
    // on.
    GameObject* triggers = scene.game->Mission_triggers.Get();
    while (triggers->childCount() > 5) Engine::Get().DestroyImmediate(triggers->GetChild(triggers->childCount() - 1));
    scene.game->First_Play_M3();
    // The remaining triggers are still closed although the wanted one is not there.
    EXPECT_EQ(scene.ActiveTriggers(), 0);
    EXPECT_TRUE(Log::Contains("cannot be opened"));
}

// Counts direct children by their own flag, so the result is the same when the parent itself is
// inactive.
int ActiveChildren(GameObject* parent) {
    int n = 0;
    for (int i = 0; i < parent->childCount(); ++i) n += parent->GetChild(i)->activeSelf() ? 1 : 0;
    return n;
}

TEST_F(GamePlayController, FlyAndLandSwapPlacesAndEachSwitchTogglesFlightOnce) {
    CityPath(1);
    Open();
    Qorvan_GameManager* game = scene.game;
    GameObject* ground = game->Ground_Hero.Get();
    // A pose unlike the spawn point's, so the flyer can only match it by copying the ground hero.
    ground->transform()->SetPositionAndRotation({12.0f, 3.0f, -7.0f}, Quaternion::Euler({0.0f, 135.0f, 0.0f}));

    game->Fly_Button();
    EXPECT_TRUE(game->Fly_Hero->activeSelf());
    EXPECT_TRUE(game->FlyCam->activeSelf());
    EXPECT_TRUE(game->FlyCanvas->activeSelf());
    EXPECT_FALSE(ground->activeSelf());
    EXPECT_FALSE(game->Ground_Cam->activeSelf());
    EXPECT_FALSE(game->Game_Controller->activeSelf());
    EXPECT_FALSE(game->Pause_Button->activeSelf());
    EXPECT_EQ(game->Fly_Hero->transform()->position(), Vector3(12.0f, 3.0f, -7.0f));
    EXPECT_NEAR(game->Fly_Hero->transform()->eulerAngles().y, 135.0f, 1e-3f);
    EXPECT_EQ(scene.cameras->flying, std::vector<bool>{true});
    EXPECT_EQ(scene.map->player, game->Fly_Hero.Get());
    EXPECT_EQ(ActiveChildren(game->Fly_Hero.Get()), 1) << "level set-up shows the chosen hero's flying model";

    // The flight toggle follows the button by about 1 s: none by 0.9 s, one by 1.1 s.
    Seconds(0.9);
    EXPECT_EQ(scene.flight->toggles, 0);
    Seconds(0.2);
    EXPECT_EQ(scene.flight->toggles, 1);

    // The flyer moves before landing, so the ground hero must take the new pose and not return to
    // where it took off.
    game->Fly_Hero->transform()->SetPositionAndRotation({40.0f, 25.0f, 8.0f}, Quaternion::Euler({0.0f, 20.0f, 0.0f}));
    game->No_Fly();
    EXPECT_FALSE(game->Fly_Hero->activeSelf());
    EXPECT_TRUE(ground->activeSelf());
    EXPECT_TRUE(game->Ground_Cam->activeSelf());
    EXPECT_TRUE(game->Game_Controller->activeSelf());
    EXPECT_TRUE(game->Pause_Button->activeSelf());
    EXPECT_EQ(ground->transform()->position(), Vector3(40.0f, 25.0f, 8.0f));
    EXPECT_NEAR(ground->transform()->eulerAngles().y, 20.0f, 1e-3f);
    EXPECT_EQ(scene.map->player, ground);
    // The outer parentheses keep the comma in the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<bool>{true, false}), scene.cameras->flying);
    Seconds(1.1);
    EXPECT_EQ(scene.flight->toggles, 2) << "the landing toggles flight off on the now hidden flyer";
    // A repeating call would have raised the count during these three seconds.
    Seconds(3.0);
    EXPECT_EQ(scene.flight->toggles, 2);

    // The player switched flight off by hand before a mission brought the ground hero
    // back: the landing's toggle must not switch it on again on the hidden flyer.
    game->Fly_Button();
    Seconds(1.1);
    // Must hold for the next step to mean anything: the manual toggle has to switch flight off,
    // not on.
    ASSERT_TRUE(scene.flight->flying);
    scene.flight->FlyToggle();
    game->No_Fly();
    Seconds(1.1);
    EXPECT_FALSE(scene.flight->flying);
    // Two toggles from the first round trip, one from this take-off and one by hand make four; the
    // landing adds none because IsFlying is already false.
    EXPECT_EQ(scene.flight->toggles, 4);
    game->Fly_Button();
    Seconds(1.1);
    EXPECT_TRUE(scene.flight->flying) << "the next take-off flies";
}

// Without the button, camera and map stubs the controller has no peers to call. The helicopter is
// entered straight from flight, and leaving it must still bring back the ground hero.
TEST_F(GamePlayController, ModeSwitchesWithoutPeersStillMoveTheHeroes) {
    CityPath(1);
    Open(false);
    scene.game->Fly_Button();
    scene.game->Enter_Heli();
    scene.game->Exit_Heli();
    EXPECT_TRUE(scene.game->Ground_Hero->activeSelf());
    EXPECT_FALSE(scene.game->Heli_Cam->activeSelf());
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(GamePlayController, HelicopterShowsAnInterstitialOnlyWhenOnline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        Engine::Reset();
        Prefs::UseMemory();
        CityPath(1);
        // Set in each round before the scene opens, since SetUp resets the network state only once
        // for both rounds.
        Reachability::Set(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable);
        Open(true, true);
        Qorvan_GameManager* game = scene.game;
        game->Enter_Heli();
        EXPECT_EQ(scene.ads->interstitials, online ? 1 : 0);
        EXPECT_FALSE(game->Ground_Hero->activeSelf());
        EXPECT_FALSE(game->Ground_Cam->activeSelf());
        EXPECT_TRUE(game->Heli_Cam->activeSelf());
        game->Exit_Heli();
        EXPECT_TRUE(game->Ground_Hero->activeSelf());
        EXPECT_TRUE(game->Ground_Cam->activeSelf());
        EXPECT_FALSE(game->Heli_Cam->activeSelf());
        // The first Buttons_On comes from the city start and the rest from the helicopter trip.
        // Order matters in this comparison.
        EXPECT_EQ(scene.buttons->calls,
                  (std::vector<std::string>{"Buttons_On", "Enter_Heli_Function", "Buttons_On", "Exit_Heli"}));
    }
}

// A win on the newest unlocked level opens the next one: 7 of 7 gives 8. Replaying 3 of 7 changes
// nothing, and 40 is the ceiling, so 39 gives 40 and 40 stays.
TEST_F(GamePlayController, SuccessUnlocksOnlyFromTheFrontierPaysAndFreezesFourSecondsLater) {
    struct Case {
        int selected;
        int unlocked;
        int unlockedAfter;
    };
    for (const Case c : {Case{7, 7, 8}, Case{3, 7, 7}, Case{40, 40, 40}, Case{39, 39, 40}}) {
        SCOPED_TRACE("level " + std::to_string(c.selected) + " of " + std::to_string(c.unlocked));
        Engine::Reset();
        Prefs::UseMemory();
        // Without this the unlock message from the first row would still be found in the second,
        // which expects none.
        Log::ClearKept();
        CityPath(1);
        Prefs::SetInt(Keys::kSelectedLevel, c.selected);
        Prefs::SetInt(Keys::kUnlockedLevels, c.unlocked);
        Prefs::SetInt(Keys::kCash, 250);
        Open();
        scene.game->Success();
        EXPECT_EQ(Prefs::GetInt(Keys::kUnlockedLevels), c.unlockedAfter);
        // Every row pays 1000 on top of the stored 250, even when no level is unlocked.
        EXPECT_EQ(Prefs::GetInt(Keys::kCash), 1250);
        EXPECT_EQ(Log::Contains("Unlocked level!!!"), c.unlockedAfter != c.unlocked);
        if (c.unlockedAfter != c.unlocked) {
            EXPECT_TRUE(Log::Contains(" Unlocked Levels is " + std::to_string(c.unlockedAfter)));
        }
        EXPECT_TRUE(scene.game->successpanel->activeSelf());
        // The freeze comes about 4 s after Success: the scale is still 1 at 3.9 s and 0 at 4.1 s.
        Seconds(3.9);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        Seconds(0.2);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    }
}

TEST_F(GamePlayController, FailedShowsThePanelAndFreezesLater_TimeupFreezesAtOnce) {
    CityPath(1);
    Open();
    scene.game->Failed();
    EXPECT_TRUE(scene.game->failpanel->activeSelf());
    EXPECT_TRUE(Log::Contains("failllllllllll"));
    Seconds(3.9);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

    // The scale is put back by hand so that the following 0 can only come from Timeup, with no
    // time stepped in between.
    Time::SetTimeScale(1.0f);
    scene.game->Timeup();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(scene.game->timeuppanel->activeSelf());
}

TEST_F(GamePlayController, PauseAndResume) {
    CityPath(1);
    Open();
    scene.game->Paused();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(scene.game->pausedpanel->activeSelf());
    // Frames still run at time scale 0, and Resume has to work after some of them.
    Frames(10);
    scene.game->Resume();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(scene.game->pausedpanel->activeSelf());
}

// The pause control (Esc) opens the pause panel and closes it; from the quit question it
// goes back to the panel; it does nothing over a result panel. Quit asks first.
TEST_F(GamePlayController, PauseControlTogglesThePanelAndQuitAsksFirst) {
    CityPath(1);
    Open();
    Qorvan_GameManager* game = scene.game;
    // Holds the control for one frame and gives the release a frame of its own, so that two calls
    // in a row count as two presses.
    auto press = [] {
        TouchControls::PressButton(Qorvan_GameManager::kPauseControl);
        Frames(1);
        TouchControls::ReleaseButton(Qorvan_GameManager::kPauseControl);
        Frames(1);
    };
    game->Fly_Button();
    EXPECT_FALSE(game->Pause_Button->activeSelf()) << "flying hides the pause button";
    press();
    EXPECT_TRUE(game->pausedpanel->activeSelf()) << "the control pauses while the button is hidden";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    press();
    EXPECT_FALSE(game->pausedpanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

    press();
    game->Quit();
    EXPECT_TRUE(game->quitConfirmPanel->activeSelf());
    EXPECT_FALSE(game->pausedpanel->activeSelf());
    EXPECT_FALSE(Platform::QuitRequested()) << "Quit only asks";
    press();
    EXPECT_FALSE(game->quitConfirmPanel->activeSelf()) << "Esc backs out of the question";
    EXPECT_TRUE(game->pausedpanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "still paused";
    // Quit_Cancel must lead to the same place as the control did: back to the pause panel.
    game->Quit();
    game->Quit_Cancel();
    EXPECT_TRUE(game->pausedpanel->activeSelf());
    game->Quit();
    game->Quit_Confirm();
    EXPECT_TRUE(Platform::QuitRequested());
    // Clears the quit request so that it does not outlast this check.
    Platform::Reset();

    // Leaves the question and then the pause, so Failed starts from a running game and its panel
    // is the only one up.
    game->Quit_Cancel();
    game->Resume();
    game->Failed();
    press();
    EXPECT_FALSE(game->pausedpanel->activeSelf()) << "no pause over a result panel";
}

// Next1 moves the selected level on by one and stops at 40: 7 gives 8, 39 gives 40, 40 stays.
TEST_F(GamePlayController, NextLevelStopsAtTheLastLevel) {
    for (const auto& [before, after] : {std::pair{7, 8}, std::pair{39, 40}, std::pair{40, 40}}) {
        SCOPED_TRACE(before);
        Engine::Reset();
        Prefs::UseMemory();
        CityPath(1);
        Prefs::SetInt(Keys::kSelectedLevel, before);
        Open();
        scene.game->Next1();
        EXPECT_EQ(Prefs::GetInt(Keys::kSelectedLevel), after);
    }
}

TEST_F(GamePlayController, HomeReachesTheMenuFromAFrozenResultPanel) {
    CityPath(1);
    Open();
    scene.game->Success();
    Seconds(4.1);
    // Checked first because the case is about leaving while frozen; a load that waited on scaled
    // time would never finish.
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    scene.game->Home();
    // Allows up to ten frames for the load and stops as soon as the menu's marker exists.
    for (int i = 0; i < 10 && !GameObject::Find("MenuMarker"); ++i) Frames(1);
    EXPECT_NE(GameObject::Find("MenuMarker"), nullptr);
    EXPECT_EQ(Engine::Get().FindScene("GamePlayFixture"), nullptr);
    EXPECT_FALSE(Qorvan_GameManager::ins) << "the controller died with its scene";
}

TEST_F(GamePlayController, NextOpensTheMenu) {
    CityPath(1);
    Open();
    scene.game->Next();
    Frames(1);
    EXPECT_NE(GameObject::Find("MenuMarker"), nullptr);
}

// The store is changed behind the controller's back after the start; one frame later both the text
// and totalcash must follow it.
TEST_F(GamePlayController, CoinCounterShowsTheStoredCash) {
    CityPath(1);
    Prefs::SetInt(Keys::kCash, 1234);
    Open();
    EXPECT_EQ(scene.game->Coin_Text->text(), "1234");
    Prefs::SetInt(Keys::kCash, 99);
    Frames(1);
    EXPECT_EQ(scene.game->Coin_Text->text(), "99");
    EXPECT_EQ(scene.game->totalcash, 99);
}

TEST_F(GamePlayController, DisablingCancelsEveryPendingCallAndTheMenuLoad) {
    Open();  // intro path: First_Play_Wrestling is pending
    Qorvan_GameManager* game = scene.game;
    // Success queues the freeze, Fly_Button queues the flight toggle and Home starts the menu
    // load. No frame runs before the controller is disabled, so all of them are still waiting.
    game->Success();
    game->Fly_Button();
    game->Home();
    game->SetEnabled(false);
    EXPECT_FALSE(game->IsInvoking());
    // Six seconds outlast the longest delay, the 4 s freeze.
    Seconds(6.0);
    EXPECT_TRUE(game->blankImage->activeSelf()) << "the intro never began";
    EXPECT_FALSE(game->Wrestling_Tutorial->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "no freeze after the cancelled success";
    EXPECT_EQ(scene.flight->toggles, 0);
    EXPECT_EQ(GameObject::Find("MenuMarker"), nullptr) << "the menu load routine was stopped";
}

}  // namespace
}  // namespace qv::test
