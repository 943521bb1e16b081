/*
 * Opens the game's real gameplay scene without a window and checks that its parts are wired
 * together: hub objects, targets, fights, light beams and panel buttons. Most cases write progress
 * to an in-memory store, open the scene, and then act on the objects found by name among its
 * roots. The last part plays the end-to-end scripts through ScriptRunner, once per script and
 * seed, with a frame driver that only ticks the engine. All scene cases rely on SetUp for a fresh
 * store and the real scene builders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/runner/AdvertCover.h"
#include "app/runner/FrameDriver.h"
#include "app/runner/GameSession.h"
#include "app/runner/Script.h"
#include "app/runner/ScriptRunner.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyScript.h"
#include "game/combat/FighterBuilder.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelTarget.h"
#include "game/core/LevelTargetPlacer.h"
#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/levelmanager.h"
#include "game/heli/HeliPeers.h"
#include "game/missions/FightOutcome.h"
#include "game/missions/Mission_Trigger.h"
#include "game/missions/Pickups.h"
#include "game/scenes/GameScenes.h"
#include "game/services/CreateAdvertManager.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Random.h"
#include "platform/render/LightBeam.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;

// The real gameplay scene, opened once per case on a fresh store.
class GamePlayRealScene : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        GameSettings::Reset();
        Reachability::Reset();
        Log::SetEcho(false);
        RegisterGameScenes();
        // Each script plays as a fresh program would: the gold coins' count lives as long as one.
        Gold_Coins::G_Coins = 0;
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }
    // Stored flags must be written before this call, since the scene and its first frame read
    // them. Returns null when no controller is alive. Calling it again in one case loads the scene
    // afresh.
    Qorvan_GameManager* Open() {
        EXPECT_TRUE(Engine::Get().LoadSceneNow("GamePlayScene"));
        Frames(1);
        return Qorvan_GameManager::ins.Get();
    }
    // Searches only the top level of the active scene and returns the first match, or null.
    static GameObject* Root(const std::string& name) {
        for (GameObject* root : Engine::Get().activeScene()->GetRootGameObjects()) {
            if (root->name() == name) return root;
        }
        return nullptr;
    }
};

TEST_F(GamePlayRealScene, HubHoldsEveryObjectTheControllerAndLevelSetupUse) {
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    Qorvan_GameManager* game = Open();
    ASSERT_NE(game, nullptr);
    levelmanager* level = levelmanager::instance.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(game->gameObject(), level->gameObject());
    // A Ref tests false when it is unset or its object is gone, so this catches both a forgotten
    // field and a destroyed object.
    for (const Ref<GameObject>* field :
         {&game->successpanel,   &game->failpanel,     &game->pausedpanel,        &game->timeuppanel,
          &game->Fly_Hero,       &game->FlyCam,        &game->FlyCanvas,          &game->Ground_Hero,
          &game->Ground_Cam,     &game->Heli_Cam,      &game->Game_Controller,    &game->Mission_triggers,
          &game->Coin_Particles, &game->Win_Particles, &game->Enviornment,        &game->Target_Arrow,
          &game->Pause_Button,   &game->Coin_Bar,      &game->Wrestling_Tutorial, &game->Wrestling_Level,
          &game->Warp,           &game->qvMiniMap,     &game->blankImage}) {
        EXPECT_TRUE(*field);
    }
    EXPECT_TRUE(game->Coin_Text);
    // First_Play_M3 opens index 20, so fewer than 21 children would leave it without a trigger.
    EXPECT_GE(game->Mission_triggers->childCount(), 21);
    // The flying models, players, avatars and prefabs are all matched by hero index, so the counts
    // must stay equal at five.
    EXPECT_EQ(game->Fly_Hero->childCount(), 5);
    EXPECT_EQ(level->players.size(), 5u);
    EXPECT_EQ(level->Fly_players_Avatar.size(), 5u);
    EXPECT_EQ(game->playerPrefab.size(), 5u);
    // Index 0 is the city sky and index 1 the intro sky.
    EXPECT_EQ(game->Sky_Box.size(), 2u);
    EXPECT_FALSE(game->Enviornment_Vehicles.empty());
    EXPECT_FALSE(game->Spawn_Points.empty());
    // One entry for each of the 40 levels.
    EXPECT_EQ(level->targetcoins.size(), 40u);
    EXPECT_GT(level->remaintargets, 0);
    EXPECT_GT(game->Enviornment->GetComponentsInChildren<Renderer>().size(), 10u) << "the city was built";
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(GamePlayRealScene, FirstPlayOpensTheIntroAndSlowsDownTwoSecondsIn) {
    Qorvan_GameManager* game = Open();
    // Unlike activeSelf, activeInHierarchy also needs every parent to be active, so the image is
    // really on show.
    EXPECT_TRUE(game->blankImage->activeInHierarchy());
    EXPECT_FALSE(game->Enviornment->activeSelf());
    EXPECT_TRUE(game->Wrestling_Level->activeSelf());
    // Past both intro steps, the hero's placing at about 1 s and the slow prompt at about 2 s.
    Seconds(2.1);
    EXPECT_FALSE(game->blankImage->activeInHierarchy());
    EXPECT_TRUE(game->Wrestling_Tutorial->activeInHierarchy());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    // The hero is a physical body standing on the ring's mat: it rests within a hair of the spot.
    EXPECT_LT(
        Vector3::Distance(game->Ground_Hero->transform()->position(), game->Spawn_Points[0]->transform()->position()),
        0.01f);
}

TEST_F(GamePlayRealScene, StrikingEveryTargetWinsTheLevel) {
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    Prefs::SetInt(Keys::kSelectedLevel, 4);
    // Selected and unlocked are both 4, so this is the newest level and the win must open level 5.
    Prefs::SetInt(Keys::kUnlockedLevels, 4);
    Qorvan_GameManager* game = Open();
    GameObject* hero = game->Ground_Hero.Get();
    GameObject* targets = Root("Level_Targets");
    ASSERT_NE(targets, nullptr);
    ASSERT_EQ(targets->childCount(), LevelTargetPlacer::CountFor(4));
    EXPECT_EQ(levelmanager::instance->remaintargets, targets->childCount());
    // A struck target stays a child of its parent, so the index and the count hold for the whole
    // loop.
    for (int i = 0; i < targets->childCount(); ++i) {
        GameObject* target = targets->GetChild(i);
        const Vector3 at = target->transform()->position();
        // Walking up to it does nothing; a strike breaks it.
        hero->transform()->SetPosition(at + Vector3(0.0f, 0.0f, -1.1f));
        // The hero stands 1.1 units back along z, and a yaw of 0 faces +z, straight at the target.
        hero->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
        Frames(20);
        EXPECT_FALSE(target->GetComponent<LevelTarget>()->hit()) << "target " << i;
        // Held for one frame as a tap; the 40 frames after the release give the blow time to land.
        TouchControls::PressButton("combo");
        Frames(1);
        TouchControls::ReleaseButton("combo");
        Frames(40);
        EXPECT_TRUE(target->GetComponent<LevelTarget>()->hit()) << "target " << i;
    }
    EXPECT_EQ(levelmanager::instance->remaintargets, 0);
    // The success panel does not come with the last strike but within about 2 s of it.
    Seconds(2.1);
    EXPECT_TRUE(game->successpanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt(Keys::kUnlockedLevels), 5);
    // The store began without cash, so this is the 1000 paid for one win.
    EXPECT_EQ(Prefs::GetInt(Keys::kCash), 1000);
}

// Walks all the fight rings and checks that each trigger's enemy group has a director and an
// outcome, and that the outcome has a message and a reward to give.
TEST_F(GamePlayRealScene, EveryCityFightRingWakesAGroupThatEndsWithAWordOfTheWin) {
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    ASSERT_NE(Open(), nullptr);
    GameObject* rings = Root("Fight_Triggers");
    ASSERT_NE(rings, nullptr);
    int gangs = 0;
    int loners = 0;
    for (int i = 0; i < rings->childCount(); ++i) {
        GameObject* ring = rings->GetChild(i);
        SCOPED_TRACE(ring->name());
        auto* trigger = ring->GetComponent<Mission_Trigger>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_NE(ring->transform()->Find("Ring"), nullptr) << "every fight has its red ring";
        GameObject* group = trigger->Mission_Enemies.Get();
        ASSERT_NE(group, nullptr);
        auto* director = group->GetComponent<EnemyManager>();
        auto* outcome = group->GetComponent<FightOutcome>();
        ASSERT_TRUE(director && outcome);
        // Trigger and outcome must point at the same hand and arrow; with two different ones, the
        // outcome would act on objects the trigger does not use.
        EXPECT_EQ(outcome->Hand_Image.Get(), trigger->Hand_Image.Get());
        EXPECT_EQ(outcome->Arrow.Get(), trigger->Arrow.Get());
        ASSERT_NE(outcome->Message_Box.Get(), nullptr);
        EXPECT_EQ(outcome->Message_Box->name(), "Fight_Result");
        EXPECT_NE(outcome->Message_Text.Get(), nullptr);
        EXPECT_GT(outcome->coins, 0);
        // Group size decides the kind: one fighter counts as a loner, more as a gang. The totals
        // below fix the city at two gangs and three loners.
        if (director->allEnemies.size() == 1) {
            ++loners;
            // The only fighter of its group: its last blow is the slow-motion one.
            EXPECT_LT(director->allEnemies[0].enemyScript->damage, FighterBuilder::kBlowDamage) << "a sturdier thug";
        } else {
            ++gangs;
        }
    }
    EXPECT_EQ(gangs, 2);
    EXPECT_EQ(loners, 3);
}

TEST_F(GamePlayRealScene, TargetsSpreadOverTheCityAndMoveOnWithTheLevel) {
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    // Overwritten by each call of spots, so after the three calls it holds the hero's position
    // from the last one.
    Vector3 start;
    auto spots = [&](int level) {
        Prefs::SetInt(Keys::kSelectedLevel, level);
        Open();
        start = levelmanager::instance->SelectedPlayer()->transform()->position();
        std::vector<Vector3> at;
        GameObject* targets = Root("Level_Targets");
        // When the root is not found the list stays empty, and the size checks further down report
        // it.
        for (int i = 0; targets && i < targets->childCount(); ++i) {
            // Positions are copied out because the next call replaces the scene and its targets.
            at.push_back(targets->GetChild(i)->transform()->position());
        }
        return at;
    };
    // Level 1 is opened twice to show that placing depends on the level and not on a fresh random
    // draw.
    const std::vector<Vector3> first = spots(1);
    const std::vector<Vector3> again = spots(1);
    const std::vector<Vector3> next = spots(2);
    // The size is asserted because front() on an empty vector is undefined.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first, again) << "a retry plays the same level";
    ASSERT_FALSE(next.empty());
    EXPECT_NE(first.front(), next.front()) << "the next level is another one";
    for (const Vector3& at : first) {
        EXPECT_GT(Vector3::Distance(at, start), 60.0f) << "no target stands by the start";
    }
}

TEST_F(GamePlayRealScene, BeamsMarkWhereToGoInTheCityOnly) {
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    // With this flag at 0 the start would leave only trigger 20 active, while the loop below
    // expects a drawn beam on every trigger.
    Prefs::SetInt(Keys::kFirstPlayM1, 1);
    Open();
    Frames(1);
    // Gives null both for a missing object and for one without a Beam child, so callers need a
    // single check.
    auto beamOf = [](GameObject* marked) {
        Transform* beam = marked ? marked->transform()->Find("Beam") : nullptr;
        return beam ? beam->gameObject()->GetComponent<LightBeam>() : nullptr;
    };
    // Gathers mission triggers, fights, targets and the helicopter, so one loop holds them all to
    // the same rule.
    std::vector<GameObject*> marked;
    for (const char* root : {"Mission_triggers", "Fight_Triggers", "Level_Targets"}) {
        GameObject* parent = Root(root);
        ASSERT_NE(parent, nullptr) << root;
        for (int i = 0; i < parent->childCount(); ++i) marked.push_back(parent->GetChild(i));
    }
    GameObject* heli = Root("Helicopter");
    marked.push_back(heli);
    for (GameObject* object : marked) {
        const LightBeam* beam = beamOf(object);
        ASSERT_NE(beam, nullptr) << object->name();
        EXPECT_TRUE(beam->IsDrawn()) << object->name();
        // Seen over the tallest towers.
        EXPECT_GT(beam->height(), 150.0f) << object->name();
    }
    // Colours tell the kinds apart.
    EXPECT_NE(beamOf(marked.front())->color(), beamOf(heli)->color());
    EXPECT_NE(beamOf(Root("Level_Targets")->GetChild(0))->color(),
              beamOf(Root("Fight_Triggers")->GetChild(0))->color());

    // The helicopter's beam stays off while it is flown.
    auto* flight = heli->GetComponent<IDroneFlight>();
    ASSERT_NE(flight, nullptr);
    // Enabling the flight component is what counts as flying here; no one has to board. The frame
    // after it lets the beam notice.
    flight->SetEnabled(true);
    Frames(1);
    EXPECT_FALSE(beamOf(heli)->IsDrawn());
    flight->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(beamOf(heli)->IsDrawn());
}

TEST_F(GamePlayRealScene, NoBeamLightsTheIntroIsland) {
    Open();
    // After the hero has been placed at about 1 s and before the prompt slows time at about 2 s.
    Seconds(1.5);
    for (const LightBeam* beam : LightBeam::Active())
        EXPECT_FALSE(beam->IsDrawn()) << beam->gameObject()->parent()->name();
    // With no beams at all the loop would pass without checking anything.
    EXPECT_FALSE(LightBeam::Active().empty());
}

// Fires the buttons' own onClick events instead of calling Paused and Resume, so a button left
// unconnected in the real scene fails here.
TEST_F(GamePlayRealScene, PanelButtonsCallTheController) {
    Prefs::SetInt(Keys::kFirstPlayWrestling, 1);
    Qorvan_GameManager* game = Open();
    game->Pause_Button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(game->pausedpanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // Resume is looked up by name among the buttons under the pause panel, which the step before
    // has just opened.
    GameObject* resume = nullptr;
    for (Button* b : game->pausedpanel->GetComponentsInChildren<Button>()) {
        if (b->name() == "Resume") resume = b->gameObject();
    }
    ASSERT_NE(resume, nullptr);
    resume->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(game->pausedpanel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

// Ticks the engine like the headless program (not under a full-screen advert), with no
// picture to save.
class HeadlessFrames : public FrameDriver {
public:
    bool RunFrame() override {
        // Step takes the frame while an advert covers the screen, and then the engine must not
        // tick, so the game stands still behind it. Otherwise the game moves on by 1/60 s.
        if (!AdvertCover::Step(1.0 / 60.0)) Engine::Get().Tick(1.0 / 60.0);
        return true;
    }
    std::string stopReason() const override { return {}; }
    double frameTime() const override { return 1.0 / 60.0; }
    Vector2 screenSize() const override { return {1280.0f, 720.0f}; }
    bool CanScreenshot() const override { return false; }
    // Reports failure with a reason instead of pretending to save, in line with CanScreenshot.
    bool Screenshot(const std::string&, std::string& error) override {
        error = "headless";
        return false;
    }
};

// Every script in tests/e2e, so a new one plays without being listed here.
std::vector<std::string> E2eScripts() {
    std::vector<std::string> names;
    // Runs when the parameterised cases are registered, before any SetUp. directory_iterator
    // throws if the folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QORVAN_TEST_DIR) / "e2e")) {
        if (entry.path().extension() == ".qvs") names.push_back(entry.path().filename().string());
    }
    // The directory is read in no fixed order, so sorting keeps the order of the cases the same
    // from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Each script on a fresh store, with the default seed and a few others: a script that
// only holds for one seed's fights or traffic fails here.
class GamePlayScripts : public GamePlayRealScene,
                        public testing::WithParamInterface<std::tuple<std::string, std::uint32_t>> {};

TEST_P(GamePlayScripts, PlaysToTheEnd) {
    // Seeded before the script opens a scene, so the random draws made while it plays follow from
    // this seed.
    Random::InitState(std::get<1>(GetParam()));
    const std::filesystem::path path = std::filesystem::path(QORVAN_TEST_DIR) / "e2e" / std::get<0>(GetParam());
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    std::stringstream source;
    source << file.rdbuf();
    const Script script = Script::Parse(source.str());
    // The launch's advert manager, as the program makes it for a script.
    GameSession::OpenAdverts(true);
    HeadlessFrames driver;
    std::ostringstream out;
    ScriptRunner runner(script, driver, out);
    const RunOutcome outcome = runner.Run();
    // On failure the runner's message and everything it printed are shown, which is the only trace
    // of where the script stopped.
    EXPECT_EQ(outcome.code, ExitCode::Success) << outcome.message << "\n" << out.str();
}

// An empty list would play nothing and pass: the folder must be the one the scripts are in.
TEST(GamePlayE2eList, FindsTheScriptsFolder) {
    const std::vector<std::string> names = E2eScripts();
    EXPECT_NE(std::find(names.begin(), names.end(), "hero_jump.qvs"), names.end());
}

// Each script is paired with each of the four seeds, so adding one script adds four cases.
INSTANTIATE_TEST_SUITE_P(GamePlayE2e, GamePlayScripts,
                         testing::Combine(testing::ValuesIn(E2eScripts()),
                                          testing::Values(RandomStream::kDefaultSeed, 1u, 2u, 3u)),
                         [](const testing::TestParamInfo<GamePlayScripts::ParamType>& tested) {
                             // Turns the pair into a case name: hero_jump.qvs with seed 1 becomes
                             // hero_jump_seed1. Only the part before the first dot is kept, so
                             // script names must differ there, as GoogleTest needs unique names.
                             std::string name = std::get<0>(tested.param);
                             name = name.substr(0, name.find('.'));
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so a dash, for example, becomes an underscore.
                             for (char& c : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name + "_seed" + std::to_string(std::get<1>(tested.param));
                         });

}  // namespace
}  // namespace qv::test
