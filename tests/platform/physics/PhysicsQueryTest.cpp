/*
 * Casts rays and spheres into small scenes and compares the reported collider, distance, point and
 * normal with values worked out by geometry. BuildShapes supplies one collider of each shape, far
 * enough apart for a cast to meet one at a time, while other tests build their own boxes. Together
 * the tests fix the rules that callers can rely on: maximum distances are inclusive, shapes around
 * the start are skipped, results have a stable order, and moved transforms are seen after a step
 * or an explicit sync.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace qv {
namespace {

using physics_test::PhysicsFixture;

class PhysicsQueries : public PhysicsFixture {
protected:
    // One of each shape, spread along x, centres at height 1.
    void BuildShapes() {
        box = Box("box", {0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f})->GetComponent<BoxCollider>();
        GameObject* s = GameObject::Create("sphere");
        s->transform()->SetPosition({10.0f, 1.0f, 0.0f});
        sphere = s->AddComponent<SphereCollider>();
        sphere->SetRadius(1.0f);
        GameObject* c = GameObject::Create("capsule");
        c->transform()->SetPosition({20.0f, 1.0f, 0.0f});
        capsule = c->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        // Height includes the round ends: half of 3 is 1.5, and taking off the 0.5 radius leaves a
        // straight half length of 1.
        capsule->SetHeight(3.0f);
        capsule->SetDirection(2);  // along z: the straight part spans z in [-1, 1]
        GameObject* m = GameObject::Create("mesh");
        m->transform()->SetPosition({30.0f, 0.0f, 0.0f});
        mesh = m->AddComponent<MeshCollider>();
        // One upward-facing quad at y = 1 (Cross(v1 - v0, v2 - v0) points up).
        mesh->SetTriangles({{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}, {0, 1, 2, 0, 2, 3});
    }

    BoxCollider* box = nullptr;
    SphereCollider* sphere = nullptr;
    CapsuleCollider* capsule = nullptr;
    MeshCollider* mesh = nullptr;
};

TEST_F(PhysicsQueries, RaysFindTheExactSurfaceOfEachShape) {
    BuildShapes();
    struct Case {
        const char* what;
        Vector3 origin, direction;
        const char* collider;
        float distance;
        Vector3 normal;
    };
    // Distances come from the surfaces: the box top is at y = 2, so a ray from 5 travels 3. The
    // off-centre ray meets the unit sphere 0.6 from its axis, where the surface is 0.8 above the
    // centre, and the normal is that same offset. Along z the capsule reaches 1 + 0.5 = 1.5, hence
    // 4.5 from z = 6.
    const std::vector<Case> cases = {
        {"box top", {0.5f, 5.0f, 0.3f}, {0, -1, 0}, "box", 3.0f, {0, 1, 0}},
        {"box side", {-4.0f, 1.5f, 0.0f}, {1, 0, 0}, "box", 3.0f, {-1, 0, 0}},
        {"sphere", {10.0f, 1.0f, -5.0f}, {0, 0, 1}, "sphere", 4.0f, {0, 0, -1}},
        {"sphere off centre", {10.6f, 5.0f, 0.0f}, {0, -1, 0}, "sphere", 4.0f - 0.8f, {0.6f, 0.8f, 0.0f}},
        {"capsule side", {20.0f, 5.0f, 0.7f}, {0, -1, 0}, "capsule", 3.5f, {0, 1, 0}},
        {"capsule end", {20.0f, 1.0f, 6.0f}, {0, 0, -1}, "capsule", 4.5f, {0, 0, 1}},
        {"mesh front", {30.2f, 4.0f, 0.4f}, {0, -1, 0}, "mesh", 3.0f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 100.0f));
        EXPECT_EQ(hit.collider->name(), c.collider);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_TRUE(Vector3::Approximately(hit.normal, c.normal, 1e-4f));
        // Directions here have unit length, so origin plus direction times distance is the contact
        // point.
        EXPECT_TRUE(Vector3::Approximately(hit.point, c.origin + c.direction * c.distance, 1e-4f));
        EXPECT_EQ(hit.gameObject(), hit.collider->gameObject());
    }
    // The mesh is a surface: from below, the ray passes through it.
    EXPECT_FALSE(Physics::Raycast({30.2f, -4.0f, 0.4f}, Vector3::Up(), 100.0f));
}

TEST_F(PhysicsQueries, AHitExactlyAtTheMaximumDistanceCounts) {
    Floor();
    RaycastHit hit;
    // The floor's top is at y = 0, so the gap equals the ray's length. Callers that probe for
    // ground depend on this limit being inclusive.
    EXPECT_TRUE(Physics::Raycast({1.0f, 0.1f, 2.0f}, Vector3::Down(), hit, 0.1f));
    EXPECT_NEAR(hit.distance, 0.1f, 1e-6f);
    // Any rounding allowance used to accept the hit must not leak out as a distance beyond the
    // requested maximum.
    EXPECT_LE(hit.distance, 0.1f);
    EXPECT_FALSE(Physics::Raycast({1.0f, 0.1f, 2.0f}, Vector3::Down(), 0.099f));
    EXPECT_FALSE(Physics::Raycast({1.0f, 0.1f, 2.0f}, Vector3::Down(), -1.0f)) << "negative length hits nothing";
    EXPECT_FALSE(Physics::Raycast({1.0f, 0.1f, 2.0f}, Vector3::Zero(), 1.0f)) << "no direction hits nothing";
    // The gap is again 0.1 m, but 0.6f - 0.5f comes out slightly above 0.1f in floating point. The
    // limit therefore needs a small tolerance, yet one narrow enough for 0.099 to miss below.
    EXPECT_TRUE(Physics::SphereCast({1.0f, 0.6f, 2.0f}, 0.5f, Vector3::Down(), hit, 0.1f));
    EXPECT_NEAR(hit.distance, 0.1f, 1e-6f);
    EXPECT_FALSE(Physics::SphereCast({1.0f, 0.6f, 2.0f}, 0.5f, Vector3::Down(), hit, 0.099f));
}

TEST_F(PhysicsQueries, RaysAndCastsSkipCollidersAroundTheirStart) {
    BuildShapes();
    Box("wall", {0.0f, 1.0f, 5.0f}, {4.0f, 4.0f, 1.0f});
    struct Case {
        const char* what;
        Vector3 origin;
        float sphereRadius;  // 0: a ray
    };
    // The box's far face is at z = 1, so these starts lie inside it, on its face, overlapping it,
    // or just touching it with 1.5 - 0.5 = 1. All four must ignore the box and go on to the wall.
    const std::vector<Case> cases = {
        {"ray from inside the box", {0.0f, 1.0f, 0.0f}, 0.0f},
        {"ray from the box's face", {0.0f, 1.0f, 1.0f}, 0.0f},
        {"sphere overlapping the box", {0.0f, 1.0f, 1.2f}, 0.5f},
        {"sphere touching the box", {0.0f, 1.0f, 1.5f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = c.sphereRadius > 0.0f
                               ? Physics::SphereCast(c.origin, c.sphereRadius, Vector3::Forward(), hit, 20.0f)
                               : Physics::Raycast(c.origin, Vector3::Forward(), hit, 20.0f);
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.collider->name(), "wall");
        // The wall's near face is at z = 4.5. The overlapping sphere starts at 1.2 with radius
        // 0.5, so it travels 2.8 before touching.
        EXPECT_NEAR(hit.distance, 4.5f - c.origin.z - c.sphereRadius, 1e-4f);
    }
    // Rays from inside the sphere and the capsule: nothing else lies ahead.
    EXPECT_FALSE(Physics::Raycast({10.0f, 1.0f, 0.0f}, Vector3::Up(), 20.0f));
    // This starts in the capsule's round end and runs back through its whole length. The far end
    // must not be reported as a hit from the inside.
    EXPECT_FALSE(Physics::Raycast({20.0f, 1.0f, 1.2f}, Vector3::Back(), 20.0f));
}

TEST_F(PhysicsQueries, SphereCastsTouchFacesEdgesAndRoundShapes) {
    BuildShapes();
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float radius;
        const char* collider;
        float distance;
        Vector3 point;
    };
    // Distance is how far the sphere's centre travels, not the length to the contact point. Over
    // the box face the centre stops at 2 + 0.5 = 2.5, so it moves 3.5 from y = 6. At the box edge
    // the centre is about 0.354 to the side and stops as far above it, giving about 3.65. Beside
    // the mesh the sideways gap is 0.25, so the centre stops about 0.433 above the edge, after
    // about 4.57.
    const std::vector<Case> cases = {
        {"box face", {0.2f, 6.0f, 0.0f}, {0, -1, 0}, 0.5f, "box", 3.5f, {0.2f, 2.0f, 0.0f}},
        // Passing beside the top edge: the sphere meets the edge at 45 degrees.
        {"box edge",
         {1.0f + 0.5f * std::sqrt(0.5f), 6.0f, 0.0f},
         {0, -1, 0},
         0.5f,
         "box",
         4.0f - 0.5f * std::sqrt(0.5f),
         {1.0f, 2.0f, 0.0f}},
        {"sphere", {10.0f, 6.0f, 0.0f}, {0, -1, 0}, 0.5f, "sphere", 3.5f, {10.0f, 2.0f, 0.0f}},
        {"capsule", {20.0f, 6.0f, -1.0f}, {0, -1, 0}, 0.25f, "capsule", 4.25f, {20.0f, 1.5f, -1.0f}},
        {"mesh", {30.0f, 6.0f, 0.0f}, {0, -1, 0}, 0.5f, "mesh", 4.5f, {30.0f, 1.0f, 0.0f}},
        {"mesh edge",
         {31.25f, 6.0f, 0.0f},
         {0, -1, 0},
         0.5f,
         "mesh",
         5.0f - std::sqrt(0.25f - 0.0625f),
         {31.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(c.origin, c.radius, c.direction, hit, 100.0f));
        EXPECT_EQ(hit.collider->name(), c.collider);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The contact point lies on the collider's surface. In the edge cases it is on the edge
        // itself, not straight below the sphere's centre.
        EXPECT_TRUE(Vector3::Approximately(hit.point, c.point, 1e-4f))
            << hit.point.x << " " << hit.point.y << " " << hit.point.z;
    }
}

TEST_F(PhysicsQueries, LayerMasksAndTheTriggerPolicyFilter) {
    GameObject* near = Box("near trigger", {0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 1.0f});
    near->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* middle = Box("layer 8", {0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 1.0f});
    middle->SetLayer(8);
    Box("far", {0.0f, 0.0f, 6.0f}, {1.0f, 1.0f, 1.0f});
    struct Case {
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        const char* expected;
    };
    // The global switch matters only under UseGlobal. The Ignore and Collide rows that follow pair
    // the policy with the opposite switch value, to show that an explicit policy wins. A trigger
    // must pass both the mask and the policy.
    const std::vector<Case> cases = {
        {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, true, "near trigger"},
        {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, false, "layer 8"},
        {Physics::kAllLayers, QueryTriggerInteraction::Ignore, true, "layer 8"},
        {Physics::kAllLayers, QueryTriggerInteraction::Collide, false, "near trigger"},
        {~(1u << 8), QueryTriggerInteraction::Ignore, true, "far"},
        {1u << 8, QueryTriggerInteraction::Collide, true, "layer 8"},
        {1u << 3, QueryTriggerInteraction::Collide, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " policy " << static_cast<int>(c.triggers));
        // Set for every case, because the switch is shared static state and would otherwise keep
        // the previous case's value.
        Physics::queriesHitTriggers = c.globalHitsTriggers;
        RaycastHit hit;
        const bool found = Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 20.0f, c.mask, c.triggers);
        EXPECT_EQ(found ? hit.collider->name() : std::string(), c.expected);
        // The sphere spans z from 1.5 to 6.5 and reaches all three boxes. They were created
        // nearest first, so the first overlap and the nearest ray hit should name the same object.
        std::vector<Collider*> around = Physics::OverlapSphere({0.0f, 0.0f, 4.0f}, 2.5f, c.mask, c.triggers);
        EXPECT_EQ(!around.empty() ? around.front()->name() : std::string(), c.expected);
    }
}

TEST_F(PhysicsQueries, RaycastAllAndOverlapSphereComeBackInAStableOrder) {
    // Created farthest first, so creation order and distance order differ and the two kinds of
    // result can be told apart.
    for (int i = 5; i >= 1; --i) Box("box " + std::to_string(i), {0.0f, 0.0f, 2.0f * i}, {1.0f, 1.0f, 1.0f});
    // The near faces are at 1.5, 3.5, 5.5 and 7.5. A length of 7.4 reaches three of them, and the
    // hits must come back nearest first.
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3::Zero(), Vector3::Forward(), 7.4f);
    ASSERT_EQ(hits.size(), 3u) << "box 4 is 0.1 m beyond the end";
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].collider->name(), "box " + std::to_string(i + 1));
        EXPECT_NEAR(hits[i].distance, 2.0f * (i + 1) - 0.5f, 1e-5f);
    }
    // Creation order (box 5 first), touching included, 1 mm short excluded.
    const std::vector<Collider*> touching = Physics::OverlapSphere({0.0f, 0.0f, 5.0f}, 0.5f);
    ASSERT_EQ(touching.size(), 2u);
    EXPECT_EQ(touching[0]->name(), "box 3");
    EXPECT_EQ(touching[1]->name(), "box 2");
    const std::vector<Collider*> apart = Physics::OverlapSphere({0.0f, 0.0f, 5.0f}, 0.499f);
    EXPECT_TRUE(apart.empty());
}

TEST_F(PhysicsQueries, AHitOnABodysChildNamesTheBody) {
    GameObject* car = GameObject::Create("car");
    car->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    auto* body = car->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    // The position is in world space even with a parent, so the near face is at 4 - 0.25 = 3.75.
    Box("bumper", {0.0f, 0.0f, 4.0f}, {2.0f, 0.5f, 0.5f}, car->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
    EXPECT_EQ(hit.collider->name(), "bumper");
    EXPECT_EQ(hit.rigidbody(), body);
    // For a collider under a body, transform gives the body's object while gameObject still gives
    // the collider's own. Code that handles hits must choose between them deliberately.
    EXPECT_EQ(hit.transform(), car->transform());
    EXPECT_EQ(hit.gameObject()->name(), "bumper");
    EXPECT_NEAR(hit.distance, 3.75f, 1e-5f);
}

TEST_F(PhysicsQueries, QueriesSeeNewCollidersAtOnceAndCodeMovesAtTheNextStep) {
    GameObject* crate = Box("crate", Vector3::Zero(), {1.0f, 1.0f, 1.0f});
    crate->transform()->SetPosition({0.0f, 0.0f, 5.0f});  // placed after it was made
    // The crate was created at the ray's origin, where a start inside it would be skipped. A hit
    // therefore shows that the query used the later position.
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 10.0f));
    Step(1);
    crate->transform()->SetPosition({0.0f, 0.0f, 50.0f});
    // After the first step, a plain transform change waits for the next sync, so the old pose at z
    // = 5 is still hit although the crate is now beyond the ray's reach.
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 10.0f)) << "not synced yet";
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 10.0f));
    crate->transform()->SetPosition({0.0f, 0.0f, 3.0f});
    // A step brings in moved transforms just as SyncTransforms does, putting the near face at 3 -
    // 0.5 = 2.5.
    Step(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
    // Deactivation needs no step or sync: the very next query must already miss the crate.
    crate->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 10.0f)) << "inactive objects are not found";
}

TEST_F(PhysicsQueries, TheGroundRayOfACharacterRestingOnAFloorHitsAtItsLength) {
    Floor();
    // A walking character's body: an upright capsule on a Rigidbody that may not tip over.
    GameObject* hero = GameObject::Create("hero");
    hero->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    auto* capsule = hero->AddComponent<CapsuleCollider>();
    capsule->SetHeight(1.8f);
    capsule->SetRadius(0.3f);
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    // With rotation frozen the capsule stays upright, so its transform stays at the lowest point.
    hero->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // A mover resting the same way.
    GameObject* walker = GameObject::Create("walker");
    walker->transform()->SetPosition({3.0f, 0.3f, 0.0f});
    auto* controller = walker->AddComponent<CharacterController>();
    controller->SetHeight(1.8f);
    controller->SetRadius(0.3f);
    controller->SetCenter({0.0f, 0.9f, 0.0f});
    for (int i = 0; i < 100; ++i) {
        // Each move lowers the walker by about 0.0039 m. A hundred of them add up to 0.39 m,
        // enough to cover its 0.3 m drop, and the remaining ones press it against the floor.
        controller->Move({0.0f, -9.81f * 0.02f * 0.02f, 0.0f});
        Step(1);
    }
    for (GameObject* who : {hero, walker}) {
        SCOPED_TRACE(who->name());
        const Vector3 feet = who->transform()->position();
        RaycastHit hit;
        // The ray is exactly as long as its start is above the feet, so a visible resting gap
        // would make it miss. It starts inside the character's own capsule, 0.2 m below the centre
        // of the 0.3 m lower cap, so that collider is skipped and the floor is found.
        ASSERT_TRUE(Physics::Raycast(feet + Vector3::Up() * 0.1f, Vector3::Down(), hit, 0.1f));
        EXPECT_EQ(hit.collider->name(), "floor");
        EXPECT_NEAR(hit.distance, 0.1f, 1e-3f);
    }
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(walker->transform()->position().y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace qv
