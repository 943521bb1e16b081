/*
 * Checks that static colliders merged under a StaticColliderGroup behave like separate ones while
 * taking up fewer collision objects. The first fixture plays one scripted scene twice, merged and
 * standalone, turns each query, callback and final position into text, and compares the two lists
 * line by line. The later tests look at the world directly: object counts, which parts leave the
 * group, how cells split it, and where Bullet's broadphase files the results. Object counts are
 * sensitive to anything added to a scene, since triggers and moving bodies count too.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/StaticColliderGroup.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace qv {
namespace {

using physics_test::EventLog;
using physics_test::PhysicsFixture;

// Fixed decimals make the comparison of two runs an equality of rounded text: distances to five
// places, points to four, normals to three. A hit without a collider prints as "-" instead of
// reading its name.
std::string Describe(const RaycastHit& hit) {
    char text[160];
    std::snprintf(text, sizeof text, "%s d=%.5f p=(%.4f %.4f %.4f) n=(%.3f %.3f %.3f)",
                  hit.collider ? hit.collider->name().c_str() : "-", hit.distance, hit.point.x, hit.point.y,
                  hit.point.z, hit.normal.x, hit.normal.y, hit.normal.z);
    return text;
}

// Keeps the order the query returned, so a comparison checks order as well as content. Each name
// is followed by a space, the last one included.
std::string Names(const std::vector<Collider*>& colliders) {
    std::string names;
    for (const Collider* c : colliders) names += c->name() + " ";
    return names;
}

// A small city block: a pavement slab, walls (one turned), a post, a bollard ball and a
// trigger zone, every one a static collider on a child of "Block". Built with the
// block's colliders merged or each standing alone, every query and callback must come
// out the same, naming the same collider.
class StaticColliderGroups : public PhysicsFixture {
protected:
    GameObject* BuildBlock(bool merged) {
        GameObject* block = GameObject::Create("Block");
        if (merged) block->AddComponent<StaticColliderGroup>();
        Transform* t = block->transform();
        Box("Pavement", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, t);
        Box("WallA", {0.0f, 1.5f, 4.0f}, {8.0f, 3.0f, 0.5f}, t);
        GameObject* wallB = Box("WallB", {-5.0f, 1.0f, -3.0f}, {4.0f, 2.0f, 0.5f}, t);
        wallB->transform()->SetRotation(Quaternion::Euler(0.0f, 35.0f, 0.0f));
        GameObject* post = GameObject::Create("Post", t);
        post->transform()->SetPosition({3.0f, 1.0f, -2.0f});
        auto* capsule = post->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.25f);
        capsule->SetHeight(2.0f);
        GameObject* ball = GameObject::Create("Bollard", t);
        ball->transform()->SetPosition({-2.0f, 0.4f, 1.0f});
        ball->AddComponent<SphereCollider>()->SetRadius(0.4f);
        GameObject* zone = Box("Zone", {6.0f, 1.0f, 6.0f}, {2.0f, 2.0f, 2.0f}, t);
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        // Both logs belong to the block built last. Play reads them after stepping, and the next
        // BuildBlock replaces the pointers.
        zoneLog = zone->AddComponent<EventLog>();
        // The log sits on the wall's own object, not on the block, so it shows that a merged
        // collider's callbacks still reach the child that owns it.
        wallLog = block->transform()->Find("WallA")->gameObject()->AddComponent<EventLog>();
        return block;
    }

    // Rays, casts and overlaps over the block, as text.
    static std::vector<std::string> Queries() {
        std::vector<std::string> seen;
        struct Ray {
            Vector3 from;
            Vector3 direction;
        };
        // Several rays are edge cases. The one from (30, 5, 30) passes outside the pavement, which
        // ends at x = 10, and must miss. The one from (-4, 2.9, 4) starts exactly on WallA's end
        // face, and the one from (3, 0.5, -2.25) on the post's surface, since -2 - 0.25 = -2.25.
        // Two directions are not unit length.
        const Ray rays[] = {
            {{1.0f, 5.0f, 1.0f}, Vector3::Down()},       {{0.0f, 1.0f, -8.0f}, Vector3::Forward()},
            {{9.0f, 1.0f, -2.0f}, Vector3::Left()},      {{-9.0f, 1.0f, -6.0f}, {1.0f, 0.0f, 0.8f}},
            {{-2.0f, 3.0f, 1.0f}, Vector3::Down()},      {{0.0f, 0.5f, 20.0f}, Vector3::Back()},
            {{6.0f, 5.0f, 6.0f}, Vector3::Down()},       {{30.0f, 5.0f, 30.0f}, Vector3::Down()},
            {{-4.0f, 2.9f, 4.0f}, {1.0f, 0.0f, 0.0f}},   {{3.0f, 0.5f, -2.25f}, Vector3::Forward()},
            {{0.0f, 10.0f, 0.0f}, {0.1f, -1.0f, 0.35f}},
        };
        for (const Ray& r : rays) {
            // The hit is shared by the ray and the sphere cast, and is described only after a call
            // returns true, so a miss cannot print the previous result.
            RaycastHit hit;
            seen.push_back("ray " + (Physics::Raycast(r.from, r.direction, hit, 50.0f) ? Describe(hit) : "miss"));
            std::string all = "all";
            for (const RaycastHit& h : Physics::RaycastAll(r.from, r.direction, 50.0f)) all += " | " + Describe(h);
            seen.push_back(all);
            seen.push_back("sphere " +
                           (Physics::SphereCast(r.from, 0.3f, r.direction, hit, 50.0f) ? Describe(hit) : "miss"));
        }
        for (const Vector3& centre : {Vector3(0.0f, 1.0f, 3.5f), Vector3(3.0f, 0.2f, -2.0f), Vector3(-2.5f, 0.2f, 1.0f),
                                      Vector3(6.0f, 1.0f, 6.0f), Vector3(0.0f, 8.0f, 0.0f)}) {
            seen.push_back("overlap " + Names(Physics::OverlapSphere(centre, 1.2f)));
        }
        return seen;
    }

    // Everything a short play over the block shows: a ball dropped on a wall, a crate
    // carried through the trigger, a walker pushed into a wall, and the queries.
    std::vector<std::string> Play(bool merged) {
        Engine::Reset();
        BuildBlock(merged);
        // The queries run before the first Step, so the block has to answer correctly as soon as
        // it is built.
        std::vector<std::string> seen = Queries();
        GameObject* ball = Ball("ball", {0.0f, 4.5f, 4.0f}, 0.3f);
        auto* ballLog = ball->AddComponent<EventLog>();
        GameObject* crate = Box("crate", {2.0f, 1.0f, 6.0f}, {0.5f, 0.5f, 0.5f});
        auto* crateBody = crate->AddComponent<Rigidbody>();
        crateBody->SetIsKinematic(true);
        GameObject* walker = GameObject::Create("walker");
        walker->transform()->SetPosition({0.0f, 0.0f, 0.0f});
        auto* controller = walker->AddComponent<CharacterController>();
        controller->SetRadius(0.3f);
        controller->SetHeight(1.8f);
        controller->SetCenter({0.0f, 0.9f, 0.0f});
        for (int i = 0; i < 60; ++i) {
            // The crate moves 0.15 a step. With half widths of 0.25 and 1 it overlaps the zone
            // while its x is between 4.75 and 7.25: it enters at i = 19 (x = 4.85) and is clear at
            // i = 36 (x = 7.4), so both events fall within the 60 steps.
            crateBody->MovePosition({2.0f + 0.15f * static_cast<float>(i), 1.0f, 6.0f});
            // Sixty moves of 0.08 would reach z = 4.8, but WallA's near face is at 3.75 and the
            // radius is 0.3, so the walker is blocked near 3.45 and spends the last steps pushing.
            // The small downward part presses it to the pavement.
            controller->Move({0.0f, -0.05f, 0.08f});
            Step(1);
        }
        // Each entry carries its step number, so the two runs must agree on when a callback came
        // and not only on which came.
        for (EventLog* log : {ballLog, wallLog, zoneLog}) {
            std::string line = "events";
            for (const EventLog::Entry& e : log->entries)
                line += " " + e.kind + ":" + e.other + "@" + std::to_string(e.step);
            seen.push_back(line);
        }
        const Vector3 w = walker->transform()->position();
        const Vector3 b = ball->transform()->position();
        char text[160];
        std::snprintf(text, sizeof text, "walker (%.4f %.4f %.4f) ball (%.3f %.3f %.3f)", w.x, w.y, w.z, b.x, b.y, b.z);
        seen.emplace_back(text);
        return seen;
    }

    EventLog* zoneLog = nullptr;
    EventLog* wallLog = nullptr;
};

TEST_F(StaticColliderGroups, MergedCollidersAnswerAsTheyDidAlone) {
    const std::vector<std::string> standalone = Play(false);
    // The count has to be read here, because the second Play resets the engine before building its
    // own world.
    const std::size_t objectsAlone = static_cast<std::size_t>(PhysicsWorld::Get().collisionObjectCount());
    const std::vector<std::string> seen = Play(true);
    // Pavement, two walls, post and bollard go from five objects to one, which saves four; the
    // trigger keeps its own object in both runs.
    EXPECT_EQ(static_cast<std::size_t>(PhysicsWorld::Get().collisionObjectCount()), objectsAlone - 4)
        << "the five solids of the block are one object";
    // The scenario touches what it means to: these name merged colliders.
    auto has = [&](const std::string& text) {
        for (const std::string& s : seen) {
            if (s.find(text) != std::string::npos) return true;
        }
        return false;
    };
    // Two runs that both hit nothing would also compare equal, so these checks make sure the
    // interesting contacts took place.
    EXPECT_TRUE(has("ray Pavement"));
    EXPECT_TRUE(has("ray WallA"));
    EXPECT_TRUE(has("ray WallB"));
    EXPECT_TRUE(has("ray Post"));
    EXPECT_TRUE(has("ray Bollard"));
    EXPECT_TRUE(has("overlap Pavement WallA"));
    EXPECT_TRUE(has("collision:WallA@"));
    EXPECT_TRUE(has("collision:ball@"));
    EXPECT_TRUE(has("enter:crate@"));
    EXPECT_TRUE(has("exit:crate@"));
    // An assertion, not an expectation, because the loop below indexes both lists by the same
    // counter.
    ASSERT_EQ(seen.size(), standalone.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], standalone[i]) << "line " << i;
}

class StaticColliderGroupWorld : public PhysicsFixture {};

TEST_F(StaticColliderGroupWorld, ABlockIsOneObjectUntilCodeMovesOrRemovesAPart) {
    GameObject* block = GameObject::Create("Block");
    block->AddComponent<StaticColliderGroup>();
    std::vector<GameObject*> parts;
    for (int i = 0; i < 6; ++i) {
        parts.push_back(Box("Part" + std::to_string(i), {2.0f * static_cast<float>(i), 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f},
                            block->transform()));
    }
    GameObject* zone = Box("Zone", {4.0f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.0f}, block->transform());
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<EventLog>();
    Step(2);
    PhysicsWorld& world = PhysicsWorld::Get();
    EXPECT_EQ(world.collisionObjectCount(), 2) << "the six solids in one object, the trigger in its own";
    EXPECT_NE(world.GroupObjectOf(*parts[0]->GetComponent<Collider>()), nullptr);
    EXPECT_EQ(world.GroupObjectOf(*zone->GetComponent<Collider>()), nullptr);

    // Moved by code after its first step: out of the group, a kinematic mover that the
    // static trigger now sees, and found where it went.
    parts[2]->transform()->SetPosition({4.0f, 0.5f, 3.0f});
    Step(1);
    EXPECT_EQ(world.GroupObjectOf(*parts[2]->GetComponent<Collider>()), nullptr);
    // The group, the trigger and the part that has left the group.
    EXPECT_EQ(world.collisionObjectCount(), 3);
    EXPECT_EQ(zoneLog->Count("enter"), 1);
    EXPECT_EQ(zoneLog->entries.front().other, "Part2");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({4.0f, 5.0f, 3.0f}, Vector3::Down(), hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Part2");
    EXPECT_FALSE(Physics::Raycast({4.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f)) << "nothing left where it stood";

    // A part switched off or destroyed is gone from queries; the rest still answer.
    parts[3]->SetActive(false);
    Engine::Get().DestroyImmediate(parts[4]);
    // No Step comes between the removal and these rays, so the parts at x = 6 and x = 8 must
    // vanish from queries at once.
    EXPECT_FALSE(Physics::Raycast({6.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f));
    EXPECT_FALSE(Physics::Raycast({8.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f));
    ASSERT_TRUE(Physics::Raycast({10.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Part5");
    parts[3]->SetActive(true);
    ASSERT_TRUE(Physics::Raycast({6.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Part3");

    // A merged part resized is hit where its new shape is, still merged.
    parts[0]->GetComponent<BoxCollider>()->SetSize({1.0f, 3.0f, 1.0f});
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Part0");
    // The box stays centred at y = 0.5, so a height of 3 puts its top at 0.5 + 1.5 = 2.
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
    EXPECT_NE(world.GroupObjectOf(*parts[0]->GetComponent<Collider>()), nullptr);

    // A dropped ball resting on a merged part wakes and falls when the part goes.
    GameObject* ball = Ball("ball", {10.0f, 2.0f, 0.0f}, 0.3f);
    Step(150);
    const float resting = ball->transform()->position().y;
    // The part's top is at 1 and the ball's radius is 0.3, hence 1.3.
    EXPECT_NEAR(resting, 1.3f, 0.05f);
    Engine::Get().DestroyImmediate(parts[5]);
    Step(20);
    EXPECT_LT(ball->transform()->position().y, resting - 0.3f);

    // The whole block going leaves nothing behind.
    Engine::Get().DestroyImmediate(block);
    Step(1);
    // Part2 goes as well: it left the merged object but is still a child of the block.
    EXPECT_EQ(world.collisionObjectCount(), 1) << "only the ball";
}

TEST_F(StaticColliderGroupWorld, WithACellSizeEachCellIsItsOwnObject) {
    GameObject* roads = GameObject::Create("Roads");
    roads->AddComponent<StaticColliderGroup>()->cellSize = 100.0f;
    // Two pieces in each of three cells along x (a piece belongs where its centre is).
    for (float x : {10.0f, 90.0f, 110.0f, 150.0f, 260.0f, 299.0f}) {
        Box("Road" + std::to_string(static_cast<int>(x)), {x, -0.5f, 0.0f}, {2.0f, 1.0f, 2.0f}, roads->transform());
    }
    Step(1);
    EXPECT_EQ(PhysicsWorld::Get().collisionObjectCount(), 3);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({150.0f, 5.0f, 0.0f}, Vector3::Down(), hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Road150");
    // The sphere covers x = 88 to 112 and so straddles the border at 100; the answer has to gather
    // pieces from two separate objects.
    EXPECT_EQ(Names(Physics::OverlapSphere({100.0f, 0.0f, 0.0f}, 12.0f)), "Road90 Road110 ");
}

// A scene's static colliders are filed in the broadphase's tree of still things when
// the scene opens, so the first steps of play have nothing left to sort out.
TEST_F(StaticColliderGroupWorld, StaticCollidersAreSettledWhenTheSceneOpens) {
    Engine::Get().RegisterScene("Statics", [](Scene&) {
        GameObject* block = GameObject::Create("Block");
        block->AddComponent<StaticColliderGroup>();
        for (int i = 0; i < 80; ++i) {
            const float x = static_cast<float>(i % 10) * 3.0f;
            const float z = static_cast<float>(i / 10) * 3.0f;
            Box("Wall" + std::to_string(i), {x, 1.0f, z}, {1.0f, 2.0f, 1.0f}, block->transform());
            // Created without a parent, so each post stays an object of its own, unlike the walls.
            Box("Post" + std::to_string(i), {x + 100.0f, 1.0f, z}, {0.5f, 2.0f, 0.5f});
        }
        Ball("ball", {50.0f, 3.0f, 0.0f});
    });
    Engine::Get().LoadSceneNow("Statics");
    // Bullet puts new proxies in m_sets[0] and moves them to m_sets[1] only after they have stayed
    // still for some passes. No Step has run here, so finding them in the second set shows that
    // loading did the sorting. The cast requires the world to use btDbvtBroadphase.
    auto& broadphase = static_cast<btDbvtBroadphase&>(PhysicsWorld::Get().broadphase());
    EXPECT_EQ(broadphase.m_sets[1].m_leaves, 81) << "the block and the 80 posts";
    EXPECT_EQ(broadphase.m_sets[0].m_leaves, 1) << "only the ball among the movers";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({103.0f, 5.0f, 3.0f}, Vector3::Down(), hit, 10.0f));
    // Post 11 has column 1 and row 1, so x = 3 + 100 and z = 3. Wall 79 below has column 9 and row
    // 7, so x = 27 and z = 21.
    EXPECT_EQ(hit.collider->name(), "Post11");
    ASSERT_TRUE(Physics::Raycast({27.0f, 5.0f, 21.0f}, Vector3::Down(), hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "Wall79");
}

}  // namespace
}  // namespace qv
