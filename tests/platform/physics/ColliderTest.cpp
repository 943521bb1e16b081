/*
 * Checks how collider shapes turn into world bounds and query hits, and how they react when sizes,
 * transforms, parents or mesh data change. Each test builds objects, alters them and then reads
 * bounds, casts rays or asks for the attached body. Setters on a collider are expected to take
 * effect at once, while transform and parent changes are followed by a step before the physics
 * results are checked. Mesh data is either accepted whole or refused with a log entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/services/Log.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace qv {
namespace {

using physics_test::PhysicsFixture;

class PhysicsColliders : public PhysicsFixture {};

TEST_F(PhysicsColliders, BoundsFollowShapeRotationAndScale) {
    GameObject* b = Box("box", {1.0f, 2.0f, 3.0f}, {2.0f, 1.0f, 4.0f});
    b->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    GameObject* s = GameObject::Create("sphere");
    s->transform()->SetLocalScale({1.0f, 3.0f, 1.0f});
    auto* sphere = s->AddComponent<SphereCollider>();
    sphere->SetCenter({0.0f, 1.0f, 0.0f});
    GameObject* c = GameObject::Create("capsule");
    auto* capsule = c->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);
    capsule->SetHeight(3.0f);
    GameObject* m = GameObject::Create("mesh");
    m->transform()->SetPosition({0.0f, -1.0f, 0.0f});
    auto* mesh = m->AddComponent<MeshCollider>();
    mesh->SetTriangles({{-2, 0, -1}, {-2, 0, 1}, {2, 0.5f, 1}}, {0, 1, 2});

    struct Case {
        const Collider* collider;
        Vector3 center, extents;
    };
    // The box's quarter turn swaps its x and z extents. The sphere's default radius of 0.5 grows
    // by the largest scale, 3, to 1.5, and its centre at y = 1 moves to 3. Direction 0 lays the
    // capsule along x, with half its height of 3 as the extent. The mesh spans y from 0 to 0.5, so
    // after the shift of -1 its middle is at -0.75.
    const std::vector<Case> cases = {
        {b->GetComponent<Collider>(), {1.0f, 2.0f, 3.0f}, {2.0f, 0.5f, 1.0f}},
        {sphere, {0.0f, 3.0f, 0.0f}, {1.5f, 1.5f, 1.5f}},
        {capsule, {0.0f, 0.0f, 0.0f}, {1.5f, 0.5f, 0.5f}},
        {mesh, {0.0f, -0.75f, 0.0f}, {2.0f, 0.25f, 1.0f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.collider->name());
        const Bounds bounds = k.collider->bounds();
        EXPECT_TRUE(Vector3::Approximately(bounds.center, k.center, 1e-4f));
        EXPECT_TRUE(Vector3::Approximately(bounds.extents, k.extents, 1e-4f));
    }
}

TEST_F(PhysicsColliders, ResizingAColliderInTheWorldChangesWhatIsHit) {
    auto* box = Box("box", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f})->GetComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    // No step follows: the new depth moves the near face to 5 - 1.5 = 3.5 immediately.
    box->SetSize({1.0f, 1.0f, 3.0f});
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    // The local offset puts the middle at z = 6, so the near face is at 4.5.
    box->SetCenter({0.0f, 0.0f, 1.0f});
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
    box->gameObject()->transform()->SetLocalScale({1.0f, 1.0f, 2.0f});
    // A scale change belongs to the transform, so it reaches the physics world with the step. The
    // centre becomes 5 + 2 = 7 and the half depth 3, which puts the face at 4.
    Step(1);
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 5.0f + 2.0f - 3.0f, 1e-5f) << "scale stretches size and centre";
}

TEST_F(PhysicsColliders, BadMeshesAreRefusedWithAReason) {
    Log::ClearKept();
    GameObject* m = GameObject::Create("city block");
    auto* mesh = m->AddComponent<MeshCollider>();
    EXPECT_FALSE(mesh->inWorld()) << "an empty mesh has nothing to collide with";
    // The three refusals cover an index count that is not a multiple of three, an index past the
    // last vertex, and a coordinate that is not a number.
    EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}}, {0, 1}));
    EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}));
    EXPECT_FALSE(mesh->SetTriangles({{0, 0, 0}, {1, 0, 0}, {0, std::nanf(""), 1}}, {0, 1, 2}));
    // Exactly one message per refusal names the object. The mesh that was still empty when the
    // component was added logs nothing under that name.
    EXPECT_EQ(Log::CountContaining("'city block'"), 3u);
    EXPECT_EQ(mesh->triangleCount(), 0);
    // This winding makes the triangle face up, so the downward ray meets its front. A refused mesh
    // does not prevent a later valid one from entering the world.
    ASSERT_TRUE(mesh->SetTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}));
    EXPECT_TRUE(mesh->inWorld());
    EXPECT_TRUE(Physics::Raycast({0.2f, 1.0f, 0.2f}, Vector3::Down(), 2.0f));
}

TEST_F(PhysicsColliders, CollidersFollowTheirBodyWhenReparentedOrRetyped) {
    GameObject* cart = GameObject::Create("cart");
    auto* body = cart->AddComponent<Rigidbody>();
    // Without gravity the cart moves only by the velocity set below, which keeps the expected
    // positions simple.
    body->SetUseGravity(false);
    auto* part = Box("part", {3.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f})->GetComponent<BoxCollider>();
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
    part->transform()->SetParent(cart->transform());
    // Reparenting is picked up during the step. The part keeps its world position, so the body's
    // centre of mass moves to x = 3.
    Step(1);
    EXPECT_EQ(part->attachedRigidbody(), body);
    EXPECT_TRUE(Vector3::Approximately(body->worldCenterOfMass(), {3.0f, 0.0f, 0.0f}, 1e-5f));

    body->SetVelocity({0.0f, 0.0f, 1.0f});
    // Becoming a trigger must not detach the collider from its body.
    part->SetIsTrigger(true);  // rides along as a trigger now
    EXPECT_EQ(part->attachedRigidbody(), body);
    Step(10);
    RaycastHit hit;
    // Ten steps at 1 m/s carry the part 0.2 m along z. The hit also needs queries to include
    // triggers by default.
    ASSERT_TRUE(Physics::Raycast({3.0f, 5.0f, 0.2f}, Vector3::Down(), hit, 10.0f));
    EXPECT_EQ(hit.collider, part);
    EXPECT_NEAR(part->transform()->position().z, 0.2f, 1e-4f);

    part->transform()->SetParent(nullptr);
    Step(1);
    EXPECT_EQ(part->attachedRigidbody(), nullptr);
    // Taken after the step that detaches the part, so the cart's further motion must leave this
    // position exactly unchanged.
    const Vector3 at = part->transform()->position();
    Step(5);
    EXPECT_EQ(part->transform()->position(), at);
}

}  // namespace
}  // namespace qv
