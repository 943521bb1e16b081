/*
 * Feeds the hero's kick contact with cars, pedestrians, fighters and unrelated objects and checks
 * what a hit changes on them. The fixture puts a kickhit on the superkick zone, and the tests then
 * call OnTriggerEnter by hand with a chosen collider, except for the last one, which presses the
 * touch button and lets the engine report the contact. Two things link the steps of a test:
 * hittedobj, which holds the last person struck, and a five-second timer that hides whatever
 * hittedobj refers to when it runs out.
 */
#include <gtest/gtest.h>

#include "game/hero/kickhit.h"
#include "platform/audio/ClipSynth.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/game/hero/HeroFixture.h"

namespace qv::test {
namespace {

/// The hero facing +z with the kick contact on its "superkick" trigger, which is on
/// as while a kick lasts.
class Kick : public HeroTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because character() and its superkick zone are read
        // straight after it.
        HeroTest::SetUp();
        zone = character()->superkick.Get();
        kick = zone->AddComponent<kickhit>();
        sphere = zone->GetComponent<SphereCollider>();
        // Switched on by hand, since no kick is running here. The car test needs it on to see the
        // hit turn it off, and the test of other tags to see it stay on.
        sphere->SetEnabled(true);
        Frames(1);
    }

    // Pointers to the parts of one built victim. Walker is set for the "Human" tag, fighter and
    // mover for any other, so a test must check walker before using either group.
    struct Victim {
        GameObject* object = nullptr;
        CapsuleCollider* collider = nullptr;
        DamageManager* health = nullptr;
        Rigidbody* limb = nullptr;
        BoxCollider* limbCollider = nullptr;
        Animator* animator = nullptr;
        AudioSource* voice = nullptr;
        StubPedestrian* walker = nullptr;
        StubFighter* fighter = nullptr;
        CharacterController* mover = nullptr;
    };

    /// A pedestrian ("Human") or a street fighter ("Enemyfighter") a few metres away,
    /// tough enough to live through a kick, with limbs held still until it goes limp.
    static Victim MakeVictim(const std::string& name, const std::string& tag, float x) {
        Victim v;
        Engine::Get().BeginBatch();
        v.object = GameObject::Create(name);
        v.object->SetTag(tag);
        v.object->transform()->SetPosition({x, 0.0f, 30.0f});
        v.collider = v.object->AddComponent<CapsuleCollider>();
        v.collider->SetIsTrigger(true);
        v.health = v.object->AddComponent<DamageManager>();
        v.animator = v.object->AddComponent<Animator>();
        v.voice = v.object->AddComponent<AudioSource>();
        v.voice->SetPlayOnAwake(false);
        GameObject* limb = GameObject::Create("Spine", v.object->transform());
        limb->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        v.limb = limb->AddComponent<Rigidbody>();
        // The limb starts kinematic with its collider off, the opposite of the limp state, so the
        // fall test can tell that the hit released it.
        v.limb->SetIsKinematic(true);
        v.limbCollider = limb->AddComponent<BoxCollider>();
        v.limbCollider->SetEnabled(false);
        if (tag == "Human") {
            v.walker = v.object->AddComponent<StubPedestrian>();
            v.walker->walker = v.object->AddComponent<NavMeshAgent>();
            v.walker->walker->SetSpeed(3.0f);
            v.walker->deathSoundClips = {ClipSynth::Tone("Cry0", 440.0f, 0.3f), ClipSynth::Tone("Cry1", 330.0f, 0.3f)};
        } else {
            v.fighter = v.object->AddComponent<StubFighter>();
            v.mover = v.object->AddComponent<CharacterController>();
        }
        Engine::Get().EndBatch();
        // Waking restores a fighter's full health; this one is tougher than that.
        v.health->HP = 300;
        return v;
    }

    GameObject* zone = nullptr;
    kickhit* kick = nullptr;
    SphereCollider* sphere = nullptr;
};

TEST_F(Kick, AKickedCarStopsIsThrownForwardAndUpAndIsNotRemoved) {
    // As in the city, the hero and the car sit under containers; the hero faces +x.
    GameObject* players = GameObject::Create("Players");
    // Players itself stays unrotated while the hero under it turns, so the hero's forward axis and
    // the container's point different ways.
    hero->transform()->SetParent(players->transform());
    hero->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject* cars = GameObject::Create("Traffic");
    GameObject* car = GameObject::Create("TrafficCar", cars->transform());
    car->SetTag("Vehicle");
    car->transform()->SetPosition({5.0f, 1.0f, 0.0f});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(1500.0f);
    car->AddComponent<BoxCollider>()->SetSize({1.8f, 1.2f, 4.0f});
    auto* traffic = car->AddComponent<StubVehicleState>();
    // The car starts under AI control at speed 12 so that the resets checked after the hit are
    // real changes.
    traffic->vehicleStatus = VehicleStatus::AI;
    traffic->vehicleSpeed = 12.0f;
    auto* driving = car->AddComponent<StubDriving>();
    driving->driving = true;
    auto* centre = car->AddComponent<StubCentre>();
    GameObject* bodywork = GameObject::Create("Bodywork", car->transform());
    // The struck collider belongs to this tagged child, while the body, traffic state and driving
    // flag are on its parent. The kick has to climb from Bodywork to TrafficCar and stop there,
    // before the Traffic container.
    bodywork->SetTag("Vehicle");
    auto* panel = bodywork->AddComponent<BoxCollider>();
    Frames(1);

    kick->OnTriggerEnter(*panel);
    EXPECT_FLOAT_EQ(body->mass(), kickhit::kVehicleMass);
    EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::EmptyOff);
    EXPECT_EQ(traffic->vehicleSpeed, 0.0f);
    EXPECT_FALSE(driving->driving);
    EXPECT_EQ(centre->centre, Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_FALSE(sphere->enabled());
    // A car is not kept in hittedobj, the reference the delayed removal works on.
    EXPECT_FALSE(kick->hittedobj);
    EXPECT_TRUE(Log::Contains("vehicle is Bodywork"));
    EXPECT_TRUE(Log::Contains("hitted obj is TrafficCar"));

    // A rendered frame may pass without a physics step, so frames run until the fixed step count
    // moves, and only then is the velocity read.
    const auto steps = Time::fixedStepCount();
    while (Time::fixedStepCount() == steps) Frames(1);
    // Thrown the way the hero faces, not along the container's axes.
    const Vector3 v = body->velocity();
    EXPECT_GT(v.x, 10.0f);
    // A push along the forward axis of the Players container would show up in z and fail here.
    EXPECT_NEAR(v.z, 0.0f, 0.5f);
    EXPECT_GT(v.y, 1.0f);
    EXPECT_GT(v.x, v.y);

    // Six seconds is past the five-second removal, so a car or container wrongly picked for it
    // would be hidden by now.
    GameSeconds(6.0);
    EXPECT_TRUE(car->activeSelf());
    EXPECT_TRUE(cars->activeSelf());
}

TEST_F(Kick, AKickedCarWithHealthIsWrecked) {
    GameObject* car = GameObject::Create("TrafficCar");
    car->SetTag("Vehicle");
    car->transform()->SetPosition({0.0f, 1.0f, 5.0f});
    car->AddComponent<Rigidbody>()->SetMass(1500.0f);
    auto* shell = car->AddComponent<BoxCollider>();
    // The reverse of the previous layout: the root's collider is struck and the health is on a
    // child, so the kick has to search downward for it.
    GameObject* healthObject = GameObject::Create("Health", car->transform());
    healthObject->SetTag("Vehicle");
    auto* health = healthObject->AddComponent<DamageManager>();
    Frames(1);
    kick->OnTriggerEnter(*shell);
    EXPECT_TRUE(health->wrecked());
}

TEST_F(Kick, AKickedPedestrianOrFighterFallsLimpAndIsHiddenFiveSecondsLater) {
    for (const char* tag : {"Human", "Enemyfighter"}) {
        SCOPED_TRACE(tag);
        Victim v = MakeVictim(std::string(tag) + "Victim", tag, 0.0f);
        Frames(1);
        kick->OnTriggerEnter(*v.collider);
        EXPECT_EQ(kick->hittedobj.Get(), v.object);
        // 300 less 100 leaves 200, so the victim goes limp although it still has health; the fall
        // does not wait for HP to run out.
        EXPECT_EQ(v.health->HP, 200);
        EXPECT_FALSE(v.limb->isKinematic());
        EXPECT_TRUE(v.limbCollider->enabled());
        EXPECT_FALSE(v.animator->enabled());
        if (v.walker) {
            EXPECT_FLOAT_EQ(v.walker->walker->speed(), 0.0f);
            EXPECT_TRUE(Log::Contains("Human is HumanVictim"));
        } else {
            EXPECT_EQ(v.fighter->deaths, 1);
            EXPECT_FALSE(v.fighter->enabled());
            EXPECT_FALSE(v.mover->enabled());
        }
        // 4.9 s and then 0.15 s more bracket the five-second delay: still shown at 4.9, hidden by
        // 5.05.
        GameSeconds(4.9);
        EXPECT_TRUE(v.object->activeSelf());
        GameSeconds(0.15);
        EXPECT_FALSE(v.object->activeSelf());
        EXPECT_FALSE(kick->hittedobj);
    }
}

TEST_F(Kick, ASecondVictimWithinFiveSecondsTakesTheFirstOnesRemoval) {
    Victim first = MakeVictim("First", "Human", -1.0f);
    Victim second = MakeVictim("Second", "Enemyfighter", 1.0f);
    Frames(1);
    kick->OnTriggerEnter(*first.collider);
    GameSeconds(2.0);
    kick->OnTriggerEnter(*second.collider);
    EXPECT_EQ(kick->hittedobj.Get(), second.object);
    // The first kick's timer hides the second victim; the first stays lying.
    GameSeconds(3.1);
    EXPECT_FALSE(second.object->activeSelf());
    EXPECT_TRUE(first.object->activeSelf());
    // The total is now 7.6 s. A removal counted from the second kick would have been due at 7.0,
    // and it too must leave the first victim alone.
    GameSeconds(2.5);
    EXPECT_TRUE(first.object->activeSelf());
    EXPECT_FALSE(first.limb->isKinematic());
}

TEST_F(Kick, OtherTagsAreLeftAlone) {
    // "Enemy" is in the list because it is only the beginning of "Enemyfighter"; a match on part
    // of the tag would wrongly strike it.
    for (const char* tag : {"Player", "Enemy", "Untagged", "coin"}) {
        SCOPED_TRACE(tag);
        GameObject* thing = GameObject::Create("Thing");
        thing->SetTag(tag);
        auto* collider = thing->AddComponent<BoxCollider>();
        auto* health = thing->AddComponent<DamageManager>();
        health->HP = 300;
        Frames(1);
        kick->OnTriggerEnter(*collider);
        EXPECT_EQ(health->HP, 300);
        EXPECT_FALSE(kick->hittedobj);
        EXPECT_TRUE(sphere->enabled());
        EXPECT_FALSE(kick->IsInvoking(&kickhit::humandead));
        Engine::Get().DestroyImmediate(thing);
    }
}

TEST_F(Kick, TheSuperKickButtonKicksWhatStandsInFront) {
    Victim v = MakeVictim("Walker", "Human", 0.0f);
    // Moves the victim from z 30 to the kick zone, with its root 0.9 m lower, so the zone is about
    // level with the spine, which sits 1 m above the root.
    v.object->transform()->SetPosition(zone->transform()->position() - Vector3(0.0f, 0.9f, 0.0f));
    Frames(2);
    TouchControls::PressButton("superkick");
    Frames(4);
    TouchControls::ReleaseButton("superkick");
    Frames(2);
    EXPECT_EQ(kick->hittedobj.Get(), v.object);
    // Exactly 200 also shows that the victim was struck once; a second hit of 100 would leave
    // less.
    EXPECT_EQ(v.health->HP, 200);
}

}  // namespace
}  // namespace qv::test
