/*
 * Checks the intro from the arena fight to the drive into the city. Wrestling_Script counts deaths
 * in two groups: the arena's lead to a door cut-scene, the island's to a black screen and a move
 * to the city spawn point. Island_Trigger and Park_Car carry the hero between stages, and the
 * parking area stores the progress flag and reloads the gameplay scene. The steps are timed calls,
 * so tests advance game time to just before and just after each one. Static pointers to the
 * script, the buttons and the hub link the pieces and are published in set-up and cleared
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameplayPeers.h"
#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/SceneNames.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "game/missions/IntroBuilder.h"
#include "game/missions/Island_Trigger.h"
#include "game/missions/Pickups.h"
#include "game/missions/Wrestler_Trigger_Jump.h"
#include "game/missions/Wrestling_Script.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/store/Prefs.h"
#include "tests/game/combat/MeleeFixture.h"

namespace qv::test {
namespace {

/// The hero's button set as the intro sees it: numbered slots and the punch-only call.
class StandInButtons : public IHeroButtons {
public:
    void Buttons_On() override {}
    // Only counted, so tests can tell how often the script asked for the punch-only layout.
    void Punch_Button_True() override { ++punchCalls; }
    void Enter_Heli_Function() override {}
    void Exit_Heli() override {}
    // Returns null for a slot outside the list, negative ones included, so a caller may ask for a
    // number this set does not have.
    GameObject* FireButton(int slot) const override {
        return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slot)].Get()
                                                                  : nullptr;
    }
    std::vector<Ref<GameObject>> slots;
    int punchCalls = 0;
};

GameObject* Hidden(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);
    return object;
}

/// The intro's script with every piece it switches as a plain object, the combat
/// fixture's hero as the hub's ground hero, two real wrestlers plus a third
/// "Enemyfighter" elsewhere, and a beach gang of five tagged "Enemy".
class Wrestling_ScriptTest : public MeleeTest {
public:
    // Builds everything the script switches before the script itself wakes. Pieces the intro is
    // expected to show start hidden and those it should hide start shown, so a later check sees a
    // real change.
    void SetUp() override {
        MeleeTest::SetUp();
        Prefs::UseMemory();
        // The hub's own start-up is not under test: it stays inactive and is published by hand.
        GameObject* hub = GameObject::Create("GameManager");
        hub->SetActive(false);
        game = hub->AddComponent<Qorvan_GameManager>();
        Qorvan_GameManager::ins = game;
        game->Ground_Hero = hero;
        game->Game_Controller = GameObject::Create("Game_Controller");
        game->Enviornment = Hidden("Environment");
        game->qvMiniMap = Hidden("MiniMap");
        game->Enviornment_Vehicles.emplace_back(Hidden("Parked_Car"));

        GameObject* buttonHost = GameObject::Create("Buttons");
        buttons = buttonHost->AddComponent<StandInButtons>();
        // Twelve slots, so that the one the city move hides exists and there are others to compare
        // it with.
        for (int i = 0; i < 12; ++i) buttons->slots.emplace_back(GameObject::Create("Slot_" + std::to_string(i)));
        IHeroButtons::ins = buttons;

        // Fills the list of fighters as well as returning the gang's manager; the tests kill
        // through the list and compare the manager with the hero's combat target.
        arena = FighterBuilder::BuildGang("Arena", {0.0f, 0.0f, 4.0f}, 2, 1.5f, &wrestlers);
        // Carries the arena tag but belongs to no gang, so its death raises the wrestler count
        // without being one of the two opponents.
        stray = FighterBuilder::Build("Stray", {30.0f, 0.0f, 0.0f}, 0.0f, FighterBuilder::GangLooks()[0]).object;
        beach = FighterBuilder::BuildGang("Beach", {0.0f, 0.0f, 40.0f}, 5, 3.0f, &islanders);
        for (GameObject* m : islanders) {
            // The tag decides which counter a death goes to. Retagged, these five count for the
            // island and leave the wrestler count alone.
            m->SetTag("Enemy");
            m->SetActive(true);
        }

        GameObject* host = GameObject::Create("Intro");
        // Kept inactive while its fields are filled in, so the script's start-up does not run on
        // half-wired references.
        host->SetActive(false);
        crowd = host->AddComponent<AudioSource>();
        intro = host->AddComponent<Wrestling_Script>();
        intro->Mission_Enemies = arena->gameObject();
        intro->Enemy_Manager_Beach = beach->gameObject();
        for (GameObject* w : wrestlers) intro->Enemies.emplace_back(w);
        GameObject* door = GameObject::Create("Door");
        doorClip = door->AddComponent<Animation>();
        // Off from the start, so an enabled clip later means that the script opened the door.
        doorClip->SetEnabled(false);
        intro->Door = door;
        intro->Arrow = Hidden("Arrow");
        intro->Cut_Scene_Cam = Hidden("Cut_Scene_Cam");
        intro->Player_Cam = GameObject::Create("Player_Cam");
        intro->Check_Points = Hidden("Check_Points");
        intro->Colliders = GameObject::Create("Colliders");
        intro->Buttons.emplace_back(GameObject::Create("Car_Button"));
        // One more than leaving the car removes, so the test can see that the third is spared.
        for (int i = 0; i < 3; ++i) intro->Door_Colliders.emplace_back(GameObject::Create("Door_Collider"));
        spawn = GameObject::Create("City_Spawn_Point");
        spawn->transform()->SetPosition({200.0f, 0.15f, -50.0f});
        // Turned by 90 degrees, so that the move has to copy the rotation as well as the position
        // to pass.
        spawn->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
        intro->City_Spawn_Point = spawn;
        intro->Car_2 = Hidden("Car_2");
        intro->Baseball_Bat = Hidden("Baseball_Bat");
        intro->Particles = GameObject::Create("Particles");
        intro->Particles2 = Hidden("Particles2");
        intro->Black_Screen = Hidden("Black_Screen");

        // Counters left over from earlier play must not count.
        KillCounters::wrestlers = 7;
        KillCounters::island = 9;
        // The script wakes here with every reference set, and the frame after it lets the start-up
        // finish before a test looks.
        host->SetActive(true);
        Frames(1);
    }
    // These statics outlive a single test. They are cleared before the base tear-down, so the next
    // test does not begin with pointers to this one's objects.
    void TearDown() override {
        Wrestling_Script::instance = nullptr;
        IHeroButtons::ins = nullptr;
        Qorvan_GameManager::ins = nullptr;
        MeleeTest::TearDown();
    }

    static void Kill(GameObject* body) { body->GetComponent<DamageManager>()->ApplyDamage(1000); }
    // False for a missing object as well as for a hidden one, so a negated check also passes on an
    // empty reference. It reads the object's own switch and ignores a hidden parent.
    bool Shown(const Ref<GameObject>& object) const { return object.Get() && object->activeSelf(); }
    /// The cut-scene is on screen: the door camera instead of the player's, no controls.
    bool InCutScene() const {
        return Shown(intro->Cut_Scene_Cam) && !Shown(intro->Player_Cam) && !game->Game_Controller->activeSelf();
    }
    // Not the plain opposite of InCutScene: with both cameras off, or both on, neither holds. A
    // half-finished switch therefore fails whichever of the two is expected.
    bool BackInControl() const {
        return !Shown(intro->Cut_Scene_Cam) && Shown(intro->Player_Cam) && game->Game_Controller->activeSelf();
    }
    /// Both wrestlers down, fed to the health component as blows.
    void WinArena(double gap = 0.0) {
        Kill(wrestlers[0]);
        GameSeconds(gap);
        Kill(wrestlers[1]);
    }

    Qorvan_GameManager* game = nullptr;
    StandInButtons* buttons = nullptr;
    EnemyManager* arena = nullptr;
    EnemyManager* beach = nullptr;
    std::vector<GameObject*> wrestlers;
    std::vector<GameObject*> islanders;
    GameObject* stray = nullptr;
    GameObject* spawn = nullptr;
    AudioSource* crowd = nullptr;
    Animation* doorClip = nullptr;
    Wrestling_Script* intro = nullptr;
};

TEST_F(Wrestling_ScriptTest, StartShowsTheArenaAndHandsItToTheHeroTwoSecondsLater) {
    EXPECT_EQ(Wrestling_Script::instance.Get(), intro);
    EXPECT_EQ(Wrestling_Script::Wrestler_Count, 0);
    EXPECT_EQ(Wrestling_Script::Island_Count, 0);
    EXPECT_TRUE(arena->gameObject()->activeSelf());
    for (GameObject* w : wrestlers) EXPECT_TRUE(w->activeInHierarchy());
    EXPECT_FALSE(beach->gameObject()->activeSelf());
    // Set-up never fills Canvas, so the script must have taken it from the hub during start-up.
    EXPECT_EQ(intro->Canvas.Get(), game->Game_Controller.Get());
    EXPECT_EQ(buttons->punchCalls, 1);
    // Emptied by hand, so the arena found there after 2.1 s can only come from the delayed
    // hand-over and not from something set earlier.
    combat->enemyManager = nullptr;
    GameSeconds(1.9);
    EXPECT_EQ(combat->enemyManager.Get(), nullptr);
    GameSeconds(0.2);
    EXPECT_EQ(combat->enemyManager.Get(), arena);
}

TEST_F(Wrestling_ScriptTest, TwoArenaDeathsInOneSecondStartTheCutSceneOnceASecondAfterTheSecond) {
    // The first wrestler falls at 0 s and the second at 0.5 s. The wait counts from the second:
    // nothing shows at 1.45 s, and the cut-scene is on at 1.55 s.
    WinArena(0.5);
    EXPECT_EQ(Wrestling_Script::Wrestler_Count, 2);
    GameSeconds(0.95);
    EXPECT_FALSE(InCutScene());
    EXPECT_FALSE(Shown(intro->Arrow));
    GameSeconds(0.1);
    EXPECT_TRUE(InCutScene());
    EXPECT_TRUE(Shown(intro->Arrow));
    EXPECT_FALSE(doorClip->enabled());
    // The door opens a second into the cut-scene and the arena sound stops with it.
    GameSeconds(1.0);
    EXPECT_TRUE(doorClip->enabled());
    EXPECT_FALSE(crowd->enabled());
    EXPECT_TRUE(InCutScene());
    // About five seconds after the cut-scene began, the cameras and the controls are back with the
    // player.
    GameSeconds(4.0);
    EXPECT_TRUE(BackInControl());
    // Had the cut-scene been queued more than once, it would take the controls again.
    GameSeconds(8.0);
    EXPECT_TRUE(BackInControl());
    EXPECT_TRUE(intro->Killed);
}

TEST_F(Wrestling_ScriptTest, AThirdArenaDeathChangesNothing) {
    WinArena();
    // Long enough for the whole sequence: a second of waiting and about five of cut-scene. The
    // third death therefore meets a finished intro stage.
    GameSeconds(7.0);
    ASSERT_TRUE(BackInControl());
    Kill(stray);
    // The counter still rises to 3, so it is the script that must ignore the extra death; a test
    // for two or more would start the cut-scene again.
    EXPECT_EQ(Wrestling_Script::Wrestler_Count, 3);
    GameSeconds(8.0);
    EXPECT_TRUE(BackInControl());
    EXPECT_FALSE(Shown(intro->Black_Screen));
}

TEST_F(Wrestling_ScriptTest, ArenaSoundAndDoorWaitWhileOneWrestlerStands) {
    Kill(wrestlers[0]);
    // Well past the one-second wait and the door's opening, so a sequence started by a single
    // death would have shown itself.
    GameSeconds(10.0);
    EXPECT_FALSE(intro->Killed);
    EXPECT_TRUE(BackInControl());
    EXPECT_FALSE(doorClip->enabled());
    EXPECT_TRUE(crowd->enabled());
}

TEST_F(Wrestling_ScriptTest, TheMoveToTheCityWaitsForExactlyFourIslandDeaths) {
    const Vector3 onIsland{0.0f, 0.0f, 36.0f};
    hero->transform()->SetPosition(onIsland);
    // Called directly here; in play the island's trigger zone releases the gang.
    intro->Beach_Enemies();
    EXPECT_TRUE(beach->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(intro->Baseball_Bat));
    EXPECT_EQ(combat->enemyManager.Get(), beach);

    for (int i = 0; i < 3; ++i) Kill(islanders[static_cast<std::size_t>(i)]);
    // Longer than the three-second black screen, so a move started after three deaths would be
    // complete by now.
    GameSeconds(5.0);
    EXPECT_EQ(Wrestling_Script::Island_Count, 3);
    EXPECT_FALSE(Shown(intro->Black_Screen));
    EXPECT_FALSE(intro->I_killed);
    // The slack allows for a little movement during the frames. The spawn point lies more than 200
    // units away, so the two places cannot be confused.
    EXPECT_LT((hero->transform()->position() - onIsland).Magnitude(), 0.5f) << "three leave him on the island";

    Kill(islanders[3]);
    Frames(1);
    EXPECT_TRUE(Shown(intro->Black_Screen)) << "the screen goes black at once";
    // The city is still hidden just before the three seconds are up and shown just after, at 2.9 +
    // 0.2 = 3.1 s plus the one frame.
    GameSeconds(2.9);
    EXPECT_FALSE(game->Enviornment->activeSelf());
    GameSeconds(0.2);
    EXPECT_FALSE(Shown(intro->Black_Screen));
    EXPECT_LT((hero->transform()->position() - spawn->transform()->position()).Magnitude(), 0.01f);
    EXPECT_NEAR(hero->transform()->eulerAngles().y, 90.0f, 0.5f);
    EXPECT_TRUE(game->Enviornment->activeSelf());
    EXPECT_TRUE(game->qvMiniMap->activeSelf());
    EXPECT_TRUE(game->Enviornment_Vehicles[0]->activeSelf());
    EXPECT_TRUE(Shown(intro->Car_2));
    EXPECT_TRUE(Shown(intro->Particles2));
    EXPECT_FALSE(Shown(intro->Baseball_Bat));
    // One slot goes and another stays, which tells hiding a single button apart from hiding the
    // whole set.
    EXPECT_FALSE(buttons->slots[Wrestling_Script::kHiddenSlot]->activeSelf());
    EXPECT_TRUE(buttons->slots[5]->activeSelf());

    // A fifth death does not send him back through the black screen.
    Kill(islanders[4]);
    // Again longer than the black screen, with the count now at 5. The move belongs to the fourth
    // death, not to every count from four upwards.
    GameSeconds(4.0);
    EXPECT_EQ(Wrestling_Script::Island_Count, 5);
    EXPECT_FALSE(Shown(intro->Black_Screen));
}

TEST_F(Wrestling_ScriptTest, CarEntryAndExitSwitchTheRouteAndButtons) {
    intro->Sit_in_Car();
    EXPECT_TRUE(Shown(intro->Check_Points));
    EXPECT_FALSE(Shown(intro->Colliders));
    EXPECT_FALSE(Shown(intro->Particles));
    EXPECT_FALSE(Shown(intro->Buttons[0]));
    // Sitting in the car has just hidden this button, so it is shown by hand to prove that getting
    // out hides it as well.
    intro->Buttons[0]->SetActive(true);
    // Start-up has already asked for the punch button, so the check compares against the count so
    // far instead of a fixed number.
    const int punches = buttons->punchCalls;
    intro->Get_out_Car();
    EXPECT_FALSE(Shown(intro->Check_Points));
    EXPECT_FALSE(Shown(intro->Buttons[0]));
    EXPECT_FALSE(Shown(intro->Door_Colliders[0]));
    EXPECT_FALSE(Shown(intro->Door_Colliders[1]));
    EXPECT_TRUE(Shown(intro->Door_Colliders[2])) << "only the first two are removed";
    EXPECT_EQ(buttons->punchCalls, punches + 1);
}

TEST_F(Wrestling_ScriptTest, DisablingCancelsTheTimedSteps) {
    WinArena();
    // Just after the cut-scene starts and before the door opens, so both the door and the return
    // of the controls are still pending.
    GameSeconds(1.1);
    ASSERT_TRUE(InCutScene());
    intro->gameObject()->SetActive(false);
    // Would cover both pending steps if they were still queued. The door stays shut and the
    // cut-scene stays up, so whoever disables the script in the middle has to restore the controls
    // separately.
    GameSeconds(6.0);
    EXPECT_FALSE(doorClip->enabled());
    EXPECT_TRUE(InCutScene()) << "the controls come back only through the script";
}

TEST_F(Wrestling_ScriptTest, IslandTriggerReleasesTheBeachGangOnlyForThePlayer) {
    GameObject* zone = GameObject::Create("Island_Trigger");
    auto* trigger = zone->AddComponent<Island_Trigger>();
    GameObject* walker = GameObject::Create("Walker");
    walker->SetTag("Enemyfighter");
    // The fighter is tagged as an enemy; the gang must stay hidden for it, so the later release
    // can be put down to the hero.
    trigger->OnTriggerEnter(*walker->AddComponent<BoxCollider>());
    EXPECT_FALSE(beach->gameObject()->activeSelf());
    trigger->OnTriggerEnter(*hero->AddComponent<BoxCollider>());
    EXPECT_TRUE(beach->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(intro->Baseball_Bat));
    EXPECT_EQ(combat->enemyManager.Get(), beach);
}

/// The parking area ends the intro: the flag is stored and the gameplay scene is
/// loaded again (here a stand-in scene under the same name).
class Wrestling_ParkingTest : public Wrestling_ScriptTest {};

TEST_F(Wrestling_ParkingTest, ParkingAreaStoresTheFlagAndReloadsTheGameplayScene) {
    int builds = 0;
    // Counts how often the scene is built, which is how the test sees the number of reloads. The
    // counter is captured by reference and must outlive the load.
    SceneManager::RegisterScene(std::string(SceneNames::kGamePlay), [&builds](Scene&) {
        ++builds;
        GameObject::Create("Reloaded");
    });
    GameObject* zone = GameObject::Create("Intro_Parking");
    auto* park = zone->AddComponent<Park_Car>();
    GameObject* walker = GameObject::Create("Walker");
    walker->SetTag("Human");
    park->OnTriggerEnter(*walker->AddComponent<BoxCollider>());
    // Gives a requested load a frame to happen, so zero builds means that none was asked for.
    Frames(1);
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kFirstPlayWrestling), 0);

    auto* heroBox = hero->AddComponent<BoxCollider>();
    park->OnTriggerEnter(*heroBox);
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kFirstPlayWrestling), 1);
    EXPECT_TRUE(intro->I_killed);
    // Steps in again before a frame has run, while the first load is still waiting. The second
    // entry must not queue another.
    park->OnTriggerEnter(*heroBox);
    Frames(1);
    EXPECT_EQ(builds, 1) << "one reload, however often the hero steps in";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), SceneNames::kGamePlay);
    EXPECT_NE(GameObject::Find("Reloaded"), nullptr);
    // The reload destroys the script's object, so the shared pointer has to read as null instead
    // of pointing at it.
    EXPECT_EQ(Wrestling_Script::instance.Get(), nullptr) << "the intro went with the old scene";
}

// The parking area acts only on behalf of a running intro. With the script off and its pointer
// cleared, even the hero's entry must leave the flag at 0, or the intro would count as finished
// without having been played.
TEST_F(Wrestling_ParkingTest, WithoutARunningIntroTheParkingAreaDoesNothing) {
    intro->gameObject()->SetActive(false);
    Wrestling_Script::instance = nullptr;
    GameObject* zone = GameObject::Create("Intro_Parking");
    auto* park = zone->AddComponent<Park_Car>();
    park->OnTriggerEnter(*hero->AddComponent<BoxCollider>());
    Frames(1);
    EXPECT_EQ(Prefs::GetInt(ProgressKeys::kFirstPlayWrestling), 0);
}

TEST(Wrestler_Trigger_JumpTest, ThePlayerLosesTheParachuteAndRolls) {
    // No fixture here, so the test clears the engine itself, both before it builds its objects and
    // after it is done.
    Engine::Reset();
    GameObject* parachute = GameObject::Create("Parachute");
    GameObject* zone = GameObject::Create("Jump_Trigger");
    auto* trigger = zone->AddComponent<Wrestler_Trigger_Jump>();
    trigger->Parachute = parachute;

    GameObject* other = GameObject::Create("Fighter");
    other->SetTag("Enemyfighter");
    // Given a mover of its own, so the check proves that the roll was withheld by tag and not
    // because there was nothing to set it on.
    auto* otherMover = other->AddComponent<ThirdPersonCharacter>();
    trigger->OnTriggerEnter(*other->AddComponent<BoxCollider>());
    EXPECT_TRUE(parachute->activeSelf());
    EXPECT_FALSE(otherMover->Roll);

    GameObject* hero = GameObject::Create("Hero");
    hero->SetTag("Player");
    auto* mover = hero->AddComponent<ThirdPersonCharacter>();
    trigger->OnTriggerEnter(*hero->AddComponent<BoxCollider>());
    EXPECT_FALSE(parachute->activeSelf());
    EXPECT_TRUE(mover->Roll);
    Engine::Reset();
}

}  // namespace
}  // namespace qv::test
