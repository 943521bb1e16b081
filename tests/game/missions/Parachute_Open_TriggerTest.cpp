/*
 * Plays the parachute jump from the hero's entry to the landing and checks which objects show at
 * chosen moments. The fixture wires bare objects into the trigger; the tests then call
 * OnTriggerEnter by hand and move game time on with Seconds, so no real overlap or walking is
 * needed. Showing turns the active flags into one list whose order the timeline rows share.
 * Besides the full run, a second entry during the sequence and an entry by someone other than the
 * player are covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/core/Qorvan_GameManager.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "game/missions/Parachute_Open_Trigger.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/Colliders.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

/// The jump's stand-ins and cameras as plain objects, the ground controls on a hub, and
/// a hero with a character mover who walks in.
class ParachuteTest : public EngineTest {
protected:
    // References are filled in before the one frame at the end, so whatever the components do on
    // their first frame finds them set.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* hub = GameObject::Create("GameManager");
        hub->SetActive(false);
        game = hub->AddComponent<Qorvan_GameManager>();
        // The static instance is set by hand, so the tests do not depend on the manager
        // registering itself while its hub is inactive.
        Qorvan_GameManager::ins = game;
        controls = GameObject::Create("Game_Controller");
        game->Game_Controller = controls;

        hero = GameObject::Create("Hero");
        hero->SetTag("Player");
        character = hero->AddComponent<ThirdPersonCharacter>();
        heroBox = hero->AddComponent<BoxCollider>();
        heroCam = GameObject::Create("Player_Cam");

        trigger = GameObject::Create("Parachute_Trigger")->AddComponent<Parachute_Open_Trigger>();
        trigger->Player_Cam = heroCam;
        trigger->Parachute_Spider = Hidden("Parachute_Spider");
        trigger->Parachute_Cam = Hidden("Parachute_Cam");
        trigger->Camera_Diving = Hidden("Camera_Diving");
        trigger->Water_Impact = Hidden("Water_Impact");
        trigger->Swim_Cam = Hidden("Swim_Cam");
        trigger->Car = Hidden("Car");
        GameObject* swimmer = Hidden("Swim_Spider_Parent");
        path = swimmer->AddComponent<Animation>();
        path->AddClip(std::make_shared<AnimationClip>("Swim_Path"));
        // The path starts switched off so that the timeline test can tell when the sequence turns
        // it on.
        path->SetEnabled(false);
        trigger->Swim_Spider_Parent = swimmer;
        // The swimmer has two layers: the path clip sits on the parent and the pose animator on
        // this child, so each can be checked on its own.
        GameObject* model = GameObject::Create("Swimmer", swimmer->transform());
        auto controller = std::make_shared<AnimatorController>("Swimmer");
        controller->AddState("Swim_Idle", 1.0f, true);
        controller->AddState("Swim_Forward", 1.0f, true);
        // Treading water is the default, so Swim_Forward appears only after something asks the
        // animator for it.
        controller->SetDefaultState("Swim_Idle");
        swim = model->AddComponent<Animator>();
        swim->SetController(controller);
        trigger->Swim_Anim = swim;
        GameObject* spot = GameObject::Create("Island_Spawn_Point");
        // Place and turn both differ from those of a freshly created object, so the landing checks
        // cannot pass with a hero who was never moved.
        spot->transform()->SetPositionAndRotation({12.0f, 0.5f, -40.0f}, Quaternion::Euler({0.0f, 75.0f, 0.0f}));
        trigger->Island_Spawn_Point = spot;
        Frames(1);
    }
    // Makes an object that starts switched off, so a piece that shows later was switched on by the
    // sequence.
    static GameObject* Hidden(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object;
    }
    /// Which of the sequence's pieces show, in a fixed order.
    std::vector<bool> Showing() const {
        // The order must match the columns of the timeline in the first test. A piece added here
        // needs a column in every row there, because the lists are compared whole, length
        // included.
        return {hero->activeSelf(),
                heroCam->activeSelf(),
                controls->activeSelf(),
                trigger->Parachute_Spider->activeSelf(),
                trigger->Parachute_Cam->activeSelf(),
                trigger->Camera_Diving->activeSelf(),
                trigger->Water_Impact->activeSelf(),
                trigger->Swim_Spider_Parent->activeSelf(),
                trigger->Swim_Cam->activeSelf(),
                trigger->Car->activeSelf()};
    }

    Qorvan_GameManager* game = nullptr;
    GameObject* controls = nullptr;
    GameObject* hero = nullptr;
    ThirdPersonCharacter* character = nullptr;
    BoxCollider* heroBox = nullptr;
    GameObject* heroCam = nullptr;
    Parachute_Open_Trigger* trigger = nullptr;
    Animation* path = nullptr;
    Animator* swim = nullptr;
};

TEST_F(ParachuteTest, TheJumpPlaysItsTwentyFiveSecondsAndPutsTheHeroOnTheIsland) {
    // Set beforehand, so the check after the entry proves that the trigger cleared it.
    character->Roll = true;
    trigger->OnTriggerEnter(*heroBox);
    EXPECT_FALSE(character->Roll) << "a roll asked for on the way in is dropped";
    // The fixture leaves Player unset; the trigger has to take the hero from the collider that
    // entered.
    EXPECT_EQ(trigger->Player.Get(), hero);
    // hero, hero cam, controls, parachute, parachute cam, dive cam, splash, swimmer, swim cam, car
    const std::vector<std::tuple<double, std::vector<bool>>> timeline = {
        {0.1, {false, false, false, true, true, false, false, false, false, false}},
        {9.1, {false, false, false, true, false, true, false, false, false, false}},
        {13.1, {false, false, false, false, false, true, true, true, false, false}},
        {15.1, {false, false, false, false, false, false, true, true, true, false}},
        {25.1, {true, true, true, false, false, false, true, false, true, true}},
    };
    // Rows hold absolute times while Seconds takes a duration, so each step advances by the
    // difference: 0.1, 9, 4, 2 and 10 seconds. Sampling 0.1 s past the whole second leaves room
    // for the frame in which a change lands.
    double now = 0.0;
    for (const auto& [at, showing] : timeline) {
        Seconds(at - now);
        now = at;
        EXPECT_EQ(Showing(), showing) << "at " << at << " s";
        // Matches the 13.1 s row alone, where the swimmer is already visible but has not set off.
        if (at > 13.0 && at < 15.0) {
            EXPECT_EQ(swim->GetCurrentAnimatorStateInfo(0).name, "Swim_Idle");
            EXPECT_FALSE(path->enabled()) << "the swimmer treads water before he swims";
        }
        // Matches the 15.1 s row alone; by 25.1 s the swimmer is hidden again.
        if (at > 15.0 && at < 25.0) {
            EXPECT_EQ(swim->GetCurrentAnimatorStateInfo(0).name, "Swim_Forward");
            EXPECT_TRUE(path->enabled());
        }
    }
    EXPECT_EQ(hero->transform()->position(), Vector3(12.0f, 0.5f, -40.0f));
    // The turn is compared by angle with a small tolerance, since rounding can alter a
    // quaternion's parts without a visible difference.
    EXPECT_LT(Quaternion::Angle(hero->transform()->rotation(), Quaternion::Euler({0.0f, 75.0f, 0.0f})), 0.01f);
    EXPECT_FALSE(character->Roll);
}

TEST_F(ParachuteTest, WalkingInAgainStartsTheSequenceOver) {
    trigger->OnTriggerEnter(*heroBox);
    // Eight seconds stops short of the dive camera, which the timeline shows at 9.1 s, so the
    // second entry falls in the parachute stage.
    Seconds(8.0);
    trigger->OnTriggerEnter(*heroBox);
    Seconds(8.0);
    // Had the first run kept going, its dive camera would have come on long before this point.
    EXPECT_FALSE(trigger->Camera_Diving->activeSelf()) << "16 s after the first entry, 8 s after the second";
    EXPECT_TRUE(trigger->Parachute_Cam->activeSelf());
    // Now 9.2 s after the second entry, just past the switch to the dive camera.
    Seconds(1.2);
    EXPECT_TRUE(trigger->Camera_Diving->activeSelf());
    // Brings the second run to 25.2 s, past the landing that gives the hero back.
    Seconds(16.0);
    EXPECT_TRUE(hero->activeSelf());
}

TEST_F(ParachuteTest, OnlyThePlayerOpensIt) {
    GameObject* walker = GameObject::Create("Walker");
    walker->SetTag("Human");
    trigger->OnTriggerEnter(*walker->AddComponent<BoxCollider>());
    // A second is plenty: for the player, the hero is hidden and the parachute out by 0.1 s.
    Seconds(1.0);
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_FALSE(trigger->Parachute_Spider->activeSelf());
}

}  // namespace
}  // namespace qv::test
