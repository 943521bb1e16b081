/*
 * Puts one pedestrian on a small walk mesh and checks how it walks, reacts to the player, gets run
 * over and dies. Left alone it heads for random pavement points; with the player inside ten metres
 * it stops and turns to face them. A fast vehicle turns it into a ragdoll and removes its control
 * and agent, while damage through its health counts as a kill, so the two ends leave different
 * traces. Kill counters, walk mesh and random state are shared, and SetUp prepares them before the
 * pedestrian is made.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/combat/DamageManager.h"
#include "game/combat/KillCounters.h"
#include "game/traffic/AIContoller.h"
#include "game/traffic/AICharacterControl.h"
#include "game/traffic/PedestrianTemplates.h"
#include "game/traffic/ThirdPersonCharacter1.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

/// A 30 x 30 m pavement (walk-mesh area 0) with a road strip (area 3) east of it,
/// a solid floor under both, the traffic registry and a player standing far off,
/// and one pedestrian from the first template at (0, 0, 5).
class PedestrianWalk : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the random targets the same on every run, so distances walked within
        // a number of frames can be compared with limits.
        Random::InitState(7);
        KillCounters::ResetAll();
        ASSERT_TRUE(NavMesh::AddBox({0.0f, -0.5f, 0.0f}, {15.0f, 0.5f, 15.0f}, Quaternion::Identity()));
        // The mesh boxes take half sizes: the pavement runs from -15 to 15 in x and the road from
        // 15 to 25, so they meet at 15 and both have their top at height 0.
        ASSERT_TRUE(NavMesh::AddBox({20.0f, -0.5f, 0.0f}, {5.0f, 0.5f, 15.0f}, Quaternion::Identity(), 3));
        ASSERT_TRUE(NavMesh::Build());
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({5.0f, -0.5f, 0.0f});
        // The collider takes full sizes, unlike the mesh boxes: 40 wide around x = 5 covers -15 to
        // 25, the pavement and the road together.
        floor->AddComponent<BoxCollider>()->SetSize({40.0f, 1.0f, 30.0f});

        player = GameObject::Create("Hero");
        // Far beyond the ten metres at which the pedestrian stops, so by default it walks.
        player->transform()->SetPosition({0.0f, 0.0f, -200.0f});
        GameObject* registry = GameObject::Create("AIContoller");
        registry->AddComponent<AIContoller>()->Player = player;
        // Awake copies Player into player; it ran at Create, before Player was set.
        AIContoller::manager->player = player;

        // Made last, when the mesh is built and the registry knows the player, because its agent
        // needs the one and its control the other.
        walker = Instantiate(PedestrianTemplates::All()[0], {0.0f, 0.0f, 5.0f}, Quaternion::Identity());
        control = walker->GetComponent<AICharacterControl>();
        Frames(3);
    }

    /// A car tagged `tag` 5 m south of the pedestrian, sliding north at `speed` m/s.
    Rigidbody* Car(float speed, const std::string& tag = "Vehicle") {
        const Vector3 at = walker->transform()->position();
        GameObject* car = GameObject::Create("Car");
        car->SetTag(tag);
        // The car is 4 m long, so its front starts 3 m from the pedestrian. Its underside is at
        // 0.8 - 0.6 = 0.2 m and gravity is off, so it glides above the floor and friction does not
        // slow it before the hit.
        car->transform()->SetPosition({at.x, 0.8f, at.z - 5.0f});
        auto* body = car->AddComponent<Rigidbody>();
        body->SetMass(1500.0f);
        body->SetUseGravity(false);
        car->AddComponent<BoxCollider>()->SetSize({1.8f, 1.2f, 4.0f});
        body->SetVelocity({0.0f, 0.0f, speed});
        return body;
    }
    /// Keeps the pedestrian standing: the player 5 m to its west.
    void HoldStill() {
        // Five metres is inside the stopping distance, and west is out of the way of a car that
        // comes from the south.
        player->transform()->SetPosition(walker->transform()->position() + Vector3(-5.0f, 0.0f, 0.0f));
        Frames(6);
    }

    GameObject* player = nullptr;
    GameObject* walker = nullptr;
    AICharacterControl* control = nullptr;
};

TEST_F(PedestrianWalk, AFastCarKnocksItDownAsARagdollThatIsClearedTenSecondsLaterWithoutAKill) {
    HoldStill();
    // Turns false once the object is destroyed, which the plain walker pointer cannot show.
    const Ref<GameObject> body(walker);
    auto* health = walker->GetComponent<DamageManager>();
    Rigidbody* car = Car(15.0f);
    Frames(40);

    EXPECT_EQ(walker->GetComponent<AICharacterControl>(), nullptr);
    EXPECT_EQ(walker->GetComponent<NavMeshAgent>(), nullptr);
    // The upright body becomes a kinematic trigger, so it neither blocks the car nor pushes
    // against the ragdoll, which alone is left to the physics.
    EXPECT_TRUE(walker->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(walker->GetComponent<CapsuleCollider>()->isTrigger());
    EXPECT_FALSE(walker->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(walker->GetComponent<ThirdPersonCharacter1>()->enabled());
    GameObject* ragdoll = walker->transform()->Find("Ragdoll")->gameObject();
    EXPECT_FALSE(ragdoll->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(ragdoll->GetComponent<CapsuleCollider>()->enabled());
    // Thrown along the car's way and off its feet.
    EXPECT_GT(ragdoll->transform()->position().z, walker->transform()->position().z + 0.5f);
    auto* voice = walker->GetComponent<AudioSource>();
    EXPECT_EQ(voice->clip(), PedestrianTemplates::DeathSounds()[1]);
    EXPECT_TRUE(voice->isPlaying());
    // Not a kill: the health is untouched and no mission counts it.
    EXPECT_EQ(health->HP, 100);
    EXPECT_EQ(KillCounters::civilians, 0);
    EXPECT_EQ(KillCounters::fightEnemy, 0);
    EXPECT_GT(car->velocity().z, 5.0f) << "the car drives on through";

    // The hit came during the 40 frames above, so 9 seconds more falls short of the ten-second
    // clearing and the next 1.5 go past it.
    Seconds(9.0);
    EXPECT_TRUE(body) << "still lying there";
    Seconds(1.5);
    EXPECT_FALSE(body) << "cleared away";
    EXPECT_EQ(KillCounters::civilians, 0);
}

TEST_F(PedestrianWalk, OnlyAVehicleFasterThanTenKnocksItDown) {
    struct Case {
        float speed;
        const char* tag;
        bool down;
    };
    // Two tagged cars below ten, a fast one without the tag, and one that meets both conditions:
    // speed and tag are each shown to be needed.
    for (const Case c : {Case{8.0f, "Vehicle", false}, Case{9.5f, "Vehicle", false}, Case{15.0f, "Untagged", false},
                         Case{12.0f, "Vehicle", true}}) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
        // Rebuilds the whole world for each row, because a pedestrian once knocked down has lost
        // its control and agent. The framework's own SetUp and TearDown still pair up with the
        // first and last of these calls.
        TearDown();
        SetUp();
        HoldStill();
        Car(c.speed, c.tag);
        Frames(40);
        EXPECT_EQ(walker->GetComponent<AICharacterControl>() == nullptr, c.down);
        EXPECT_EQ(walker->GetComponent<NavMeshAgent>() == nullptr, c.down);
        EXPECT_EQ(walker->GetComponent<Animator>()->enabled(), !c.down);
    }
}

TEST_F(PedestrianWalk, StopsAndFacesThePlayerWithinTenMetresAndWalksOnBeyond) {
    // One distance on either side of the ten-metre limit.
    for (const float distance : {9.9f, 10.1f}) {
        SCOPED_TRACE(distance);
        TearDown();
        SetUp();
        Frames(30);  // under way to its first random point
        // Behind it, so that walking on takes it farther away.
        auto* agent = walker->GetComponent<NavMeshAgent>();
        const Vector3 at = walker->transform()->position();
        Vector3 away = agent->velocity();
        away.y = 0.0f;
        // The direction of travel is taken from this velocity, and one close to zero would give no
        // usable direction to place the player by.
        ASSERT_GT(away.Magnitude(), 0.2f);
        // Behind the pedestrian, so in the near case it has to turn right round before it faces
        // the player.
        player->transform()->SetPosition(at - away.Normalized() * distance);
        Frames(3);
        const Vector3 from = walker->transform()->position();
        Frames(60);
        const Vector3 toPlayer = (player->transform()->position() - walker->transform()->position()).Normalized();
        // Height is left out because the body turns only about the vertical; 0.99 allows about 8
        // degrees off.
        const float facing = Vector3::Dot(walker->transform()->forward(), Vector3(toPlayer.x, 0.0f, toPlayer.z));
        const float moved = Vector3::Distance(from, walker->transform()->position());
        if (distance < AICharacterControl::kFacePlayerDistance) {
            EXPECT_TRUE(agent->isStopped());
            EXPECT_GT(facing, 0.99f);
            EXPECT_LT(moved, 0.5f) << "brakes to a stop";
        } else {
            EXPECT_FALSE(agent->isStopped());
            EXPECT_GT(moved, 0.8f);
        }
    }
}

TEST_F(PedestrianWalk, WalksToRandomPointsOfThePavementAndTurnsItsBodyAsItGoes) {
    auto* character = walker->GetComponent<ThirdPersonCharacter1>();
    const Vector3 start = walker->transform()->position();
    Frames(120);
    EXPECT_GT(Vector3::Distance(start, walker->transform()->position()), 1.0f);
    EXPECT_GT(character->forwardAmount(), 0.05f) << "shown walking";
    EXPECT_LT(character->forwardAmount(), 0.6f) << "at half the agent's pace it strolls, never runs";
    auto* agent = walker->GetComponent<NavMeshAgent>();
    const Vector3 heading = agent->velocity();
    // Makes sure there is a real heading before it is normalized for the comparison below, where
    // 0.7 allows about 45 degrees between body and path.
    ASSERT_GT(heading.Magnitude(), 0.3f);
    EXPECT_GT(Vector3::Dot(walker->transform()->forward(), heading.Normalized()), 0.7f);
}

TEST_F(PedestrianWalk, RandomTargetsLieOnThePavementInsideTheWalkMeshBoxMeasuredOnce) {
    // The first call measures the mesh's box and keeps it; the point it returns is not needed.
    control->GetRandomTargetPoint();
    const Vector3 lo = control->minBoundsPoint;
    const Vector3 hi = control->maxBoundsPoint;
    EXPECT_NEAR(lo.x, -15.0f, 1.0f);
    EXPECT_NEAR(hi.x, 25.0f, 1.0f) << "the box spans the road too";
    EXPECT_FLOAT_EQ(control->boundsSize, Vector3::Distance(lo, hi));
    for (int i = 0; i < 200; ++i) {
        const Vector3 p = control->GetRandomTargetPoint();
        EXPECT_GE(p.x, lo.x - 0.01f);
        EXPECT_LE(p.x, hi.x + 0.01f);
        EXPECT_GE(p.z, lo.z - 0.01f);
        EXPECT_LE(p.z, hi.z + 0.01f);
        NavMeshHit hit;
        // Asks for all areas on purpose: a search limited to the pavement would find pavement near
        // a road point too and hide the mistake.
        ASSERT_TRUE(NavMesh::SamplePosition(p, hit, 0.2f, NavMesh::kAllAreas));
        EXPECT_EQ(hit.area, 0) << "never a point of the road";
    }
    // A grown walk mesh does not change the box it measured.
    ASSERT_TRUE(NavMesh::AddBox({-40.0f, -0.5f, 0.0f}, {10.0f, 0.5f, 15.0f}, Quaternion::Identity()));
    ASSERT_TRUE(NavMesh::Build());
    control->GetRandomTargetPoint();
    // The added box reaches from -50 to -30, so a second measurement would have moved the lower
    // corner from about -15 to -50.
    EXPECT_EQ(control->minBoundsPoint, lo);
}

TEST_F(PedestrianWalk, TheHerosBlowsKillItThroughItsHealthWithItsCryAndItsAgentStopped) {
    auto* health = walker->GetComponent<DamageManager>();
    auto* agent = walker->GetComponent<NavMeshAgent>();
    // 100 is the pedestrian's whole health, so a single blow kills.
    health->ApplyDamage(100);
    EXPECT_EQ(KillCounters::civilians, 1);
    EXPECT_FALSE(walker->activeSelf());
    // The agent is stopped but still there, unlike after a car's hit, and the object is switched
    // off, not destroyed, so its parts can still be read here.
    EXPECT_TRUE(agent->isStopped());
    EXPECT_FALSE(walker->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(walker->transform()->Find("Ragdoll")->gameObject()->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(Log::Contains("dies silently"));
}

}  // namespace
}  // namespace qv::test
