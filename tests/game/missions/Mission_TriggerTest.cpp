/*
 * Checks the trigger that starts a street fight. When the player enters, it wakes the gang and its
 * on-screen hints, gives the gang to the hero's combat and switches itself off. The first test
 * lets physics report the contact; the others call OnTriggerEnter directly, to choose who enters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/Qorvan_GameManager.h"
#include "game/missions/Mission_Trigger.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/combat/MeleeFixture.h"

namespace qv::test {
namespace {

/// A fight trigger at (0, 0, 10) waking a gang of two, with the gameplay hub holding
/// the ground hero of the combat fixture and a flying hero.
class Mission_TriggerTest : public MeleeTest {
public:
    void SetUp() override {
        MeleeTest::SetUp();
        // The hub's own start-up is not under test: it stays inactive and is published by hand.
        GameObject* hub = GameObject::Create("GameManager");
        hub->SetActive(false);
        game = hub->AddComponent<Qorvan_GameManager>();
        Qorvan_GameManager::ins = game;
        game->Ground_Hero = hero;
        flyer = GameObject::Create("Fly_Hero");
        flyer->SetTag("Player");
        flyer->SetActive(false);
        game->Fly_Hero = flyer;
        // The hero's own collider, needed for the trigger to have something to touch.
        heroBox = hero->AddComponent<BoxCollider>();

        group = FighterBuilder::BuildGang("Gang", {0.0f, 0.0f, 10.0f}, 2, 3.0f, &members);
        hint = GameObject::Create("Hand_Image");
        hint->SetActive(false);
        arrow = GameObject::Create("Arrow");
        arrow->SetActive(false);
        GameObject* zone = GameObject::Create("Fight_Trigger");
        zone->transform()->SetPosition({0.0f, 0.0f, 10.0f});
        auto* box = zone->AddComponent<BoxCollider>();
        // Spans x -2 to 2 and z 8 to 12, so the spot the hero is moved to is its centre.
        box->SetSize({4.0f, 4.0f, 4.0f});
        box->SetIsTrigger(true);
        trigger = zone->AddComponent<Mission_Trigger>();
        trigger->Mission_Enemies = group->gameObject();
        trigger->Hand_Image = hint;
        trigger->Arrow = arrow;
        for (GameObject* m : members) trigger->Enemies.emplace_back(m);
        // Cleared so that finding the group there later proves the trigger handed it over.
        combat->enemyManager = nullptr;
    }

    bool Woken() const {
        bool all = group->gameObject()->activeSelf() && hint->activeSelf() && arrow->activeSelf();
        // A fighter's own flag can be on while the gang above it is asleep, so the members are
        // checked through their parents as well.
        for (GameObject* m : members) all = all && m->activeInHierarchy();
        return all;
    }

    Qorvan_GameManager* game = nullptr;
    GameObject* flyer = nullptr;
    BoxCollider* heroBox = nullptr;
    EnemyManager* group = nullptr;
    std::vector<GameObject*> members;
    GameObject* hint = nullptr;
    GameObject* arrow = nullptr;
    Mission_Trigger* trigger = nullptr;
};

TEST_F(Mission_TriggerTest, HeroWalkingInWakesTheGangOnceAndHandsItToTheCombat) {
    // Physics has to notice this contact, so the hero gets a body; kinematic keeps gravity from
    // moving him between frames.
    hero->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Frames(2);
    // The gang must still be asleep here, or the check after the move would prove nothing.
    EXPECT_FALSE(group->gameObject()->activeSelf());
    hero->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    Frames(3);
    EXPECT_TRUE(Woken());
    EXPECT_FALSE(trigger->gameObject()->activeSelf()) << "it fires once per scene";
    EXPECT_EQ(combat->enemyManager.Get(), group);
    // The woken group fights: a fighter winds up within its first 1.5 s.
    bool turn = false;
    // At sixty frames a second this allows two seconds, half a second more than the wind-up needs,
    // and stops at the first one seen.
    for (int i = 0; i < 120 && !turn; ++i) {
        Frames(1);
        turn = group->AnEnemyIsPreparingAttack();
    }
    EXPECT_TRUE(turn);
}

TEST_F(Mission_TriggerTest, OnlyThePlayerSetsItOff) {
    GameObject* walker = GameObject::Create("Walker");
    walker->SetTag("Human");
    auto* body = walker->AddComponent<BoxCollider>();
    trigger->OnTriggerEnter(*body);
    EXPECT_FALSE(group->gameObject()->activeSelf());
    // A passer-by must not use up the trigger; it stays on for the player.
    EXPECT_TRUE(trigger->gameObject()->activeSelf());
    EXPECT_EQ(combat->enemyManager.Get(), nullptr);
}

TEST_F(Mission_TriggerTest, FlyingHeroIsBroughtDownToFight) {
    // The flying hero carries the "Player" tag too, so he is accepted, but the fight belongs to
    // the ground hero: the two swap places before the gang is handed over.
    flyer->SetActive(true);
    hero->SetActive(false);
    auto* flyerBox = flyer->AddComponent<BoxCollider>();
    trigger->OnTriggerEnter(*flyerBox);
    EXPECT_FALSE(flyer->activeSelf());
    EXPECT_TRUE(hero->activeSelf());
    EXPECT_TRUE(Woken());
    EXPECT_EQ(combat->enemyManager.Get(), group);
}

}  // namespace
}  // namespace qv::test
