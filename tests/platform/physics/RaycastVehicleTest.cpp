/*
 * Drives a four-wheeled cart over a simulated floor and checks where it settles, how it steers and
 * brakes, what its wheels stand on and what it leaves behind in the world. Cart builds the body
 * and mounts the wheels, Drive sets force and steering by wheel index, and Step advances the world
 * before results are read. The expected heights follow from the shared radius, rest length and
 * stiffness and from the collider box, so changing one of these shifts the numbers in the tests.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "tests/platform/physics/PhysicsTestSupport.h"

namespace qv::physics_test {
namespace {

constexpr float kRadius = 0.35f;
constexpr float kRest = 0.3f;
constexpr float kStiffness = 30.0f;

class RaycastVehicleTest : public PhysicsFixture {
protected:
    /// A 1000 kg box on four wheels, mounted so that its weight settles the wheels at
    /// y = kRadius below the body's origin... i.e. the origin rests at kRadius.
    static GameObject* Cart(const std::string& name, Vector3 at) {
        GameObject* cart = GameObject::Create(name);
        cart->transform()->SetPosition(at);
        auto* box = cart->AddComponent<BoxCollider>();
        box->SetSize({1.8f, 0.8f, 4.0f});
        box->SetCenter({0.0f, 0.6f, 0.0f});
        auto* body = cart->AddComponent<Rigidbody>();
        body->SetMass(1000.0f);
        body->SetCenterOfMass({0.0f, 0.4f, 0.0f});
        auto* vehicle = cart->AddComponent<RaycastVehicle>();
        // The loop order fixes the wheel indices that Drive and the tests rely on: 0 and 1 are the
        // front pair, 2 and 3 the rear, with x = -0.8 first in each.
        for (float z : {1.4f, -1.4f}) {
            for (float x : {-0.8f, 0.8f}) {
                WheelSettings w;
                w.radius = kRadius;
                w.suspensionRestLength = kRest;
                w.suspensionStiffness = kStiffness;
                // Each spring carries a quarter of the weight and the stiffness acts per unit of
                // body mass, so it settles compressed by 9.81 / (4 * 30) = 0.082. A mount at 0.35
                // + 0.3 - 0.082 = 0.568 then leaves the origin at floor height.
                w.connection = {x, kRadius + kRest - 9.81f / (4.0f * kStiffness), z};
                w.front = z > 0.0f;
                vehicle->AddWheel(w);
            }
        }
        return cart;
    }
    static RaycastVehicle* V(GameObject* cart) { return cart->GetComponent<RaycastVehicle>(); }
    // Writes all four wheels on each call, so zeros clear what an earlier call set. The force goes
    // to each rear wheel: 2500 pushes with 5000 in total.
    static void Drive(GameObject* cart, float force, float steer) {
        for (int i = 0; i < 4; ++i) {
            V(cart)->SetEngineForce(i, i >= 2 ? force : 0.0f);
            V(cart)->SetSteering(i, i < 2 ? steer : 0.0f);
        }
    }
};

TEST_F(RaycastVehicleTest, RestsOnItsSprungWheelsWhereTheirMountsPutIt) {
    Floor();
    GameObject* cart = Cart("cart", {0.0f, 0.4f, 0.0f});
    Step(150);
    EXPECT_EQ(V(cart)->GroundedWheels(), 4);
    EXPECT_NEAR(cart->transform()->position().y, 0.0f, 0.03f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(V(cart)->WheelPosition(i).y, kRadius, 0.03f) << "wheel " << i << " sits on the floor";
    }
    EXPECT_LT(cart->GetComponent<Rigidbody>()->velocity().Magnitude(), 0.25f);
    EXPECT_TRUE(cart->GetComponent<Rigidbody>()->IsSleeping()) << "at rest on its wheels it sleeps";

    // Moving the centre of mass re-mounts the wheels: the body stays where it stood.
    cart->GetComponent<Rigidbody>()->SetCenterOfMass({0.0f, 0.2f, 0.3f});
    Step(150);
    // With the centre of mass 0.3 forward, the front springs carry about 61% of the weight and
    // sink some 0.035 deeper than the rear, a lean of about 0.0125 rad over the 2.8 wheelbase.
    EXPECT_NEAR(cart->transform()->position().y, 0.0f, 0.05f);
    EXPECT_NEAR(cart->transform()->up().y, 1.0f, 0.01f);
}

TEST_F(RaycastVehicleTest, DrivesForwardOnEngineForceTurnsRightOnPositiveSteeringAndStopsOnTheBrake) {
    Floor();
    GameObject* cart = Cart("cart", {0.0f, 0.1f, -15.0f});
    Step(200);
    ASSERT_TRUE(cart->GetComponent<Rigidbody>()->IsSleeping());
    Drive(cart, 2500.0f, 0.0f);
    Step(100);
    EXPECT_FALSE(cart->GetComponent<Rigidbody>()->IsSleeping()) << "engine force wakes it";
    EXPECT_GT(V(cart)->ForwardSpeed(), 3.0f);
    EXPECT_GT(cart->transform()->position().z, -14.0f);
    EXPECT_NEAR(cart->transform()->position().x, 0.0f, 0.05f);
    // The front wheels' visuals turn with the steering; the rear stay straight.
    Drive(cart, 2500.0f, 20.0f);
    Step(60);
    EXPECT_GT(cart->transform()->position().x, 0.3f);
    EXPECT_GT(cart->transform()->forward().x, 0.1f) << "heading turned towards +x";
    // The axle direction is compared because rolling turns a wheel about its axle and leaves that
    // direction alone, so only steering can part it from the body's right.
    const Vector3 frontHeading = V(cart)->WheelRotation(0) * Vector3::Right();
    const Vector3 rearHeading = V(cart)->WheelRotation(2) * Vector3::Right();
    EXPECT_GT(Vector3::Dot(cart->transform()->right(), rearHeading), 0.999f);
    EXPECT_LT(Vector3::Dot(cart->transform()->right(), frontHeading), 0.96f);

    Drive(cart, 0.0f, 0.0f);
    for (int i = 0; i < 4; ++i) V(cart)->SetBrake(i, 6000.0f);
    Step(200);
    EXPECT_LT(cart->GetComponent<Rigidbody>()->velocity().Magnitude(), 0.3f);
}

TEST_F(RaycastVehicleTest, TwoRunsWithTheSameInputsDriveTheSame) {
    auto run = [this] {
        Engine::Reset();
        Floor();
        GameObject* cart = Cart("cart", {0.0f, 0.4f, -10.0f});
        for (int step = 0; step < 240; ++step) {
            // Steering stays at zero through step 60 and then weaves: step 61 gives 15 *
            // sin(3.05), about 1.37.
            Drive(cart, step < 120 ? 3000.0f : 500.0f, step > 60 ? 15.0f * std::sin(step * 0.05f) : 0.0f);
            Step();
        }
        return std::make_pair(cart->transform()->position(), cart->transform()->rotation());
    };
    const auto a = run();
    const auto b = run();
    EXPECT_EQ(a.first.x, b.first.x);
    EXPECT_EQ(a.first.y, b.first.y);
    EXPECT_EQ(a.first.z, b.first.z);
    EXPECT_EQ(a.second.x, b.second.x);
    EXPECT_EQ(a.second.w, b.second.w);
}

TEST_F(RaycastVehicleTest, WheelsStandOnTheWorldNotOnTheVehicleItselfTriggersOrMaskedLayers) {
    Floor();
    GameObject* cart = Cart("cart", {0.0f, 0.0f, 0.0f});
    // Under three of the wheels, low enough to leave the body clear: a part of the cart
    // (a body of its own riding along, like a seated driver), a trigger, and a box on a
    // layer the wheels are told to skip. None of them holds a wheel up.
    GameObject* floor = GameObject::Find("floor");
    GameObject* own = Box("skid", {-0.8f, 0.05f, 1.4f}, {0.3f, 0.1f, 0.3f}, cart->transform());
    own->AddComponent<Rigidbody>()->SetIsKinematic(true);
    // The skid spans y = 0 to 0.1 and so touches the floor; both exemptions keep its contacts from
    // disturbing the cart.
    Physics::IgnoreCollision(own->GetComponent<Collider>(), floor->GetComponent<Collider>());
    Physics::IgnoreCollision(own->GetComponent<Collider>(), cart->GetComponent<Collider>());
    GameObject* trigger = Box("trigger", {0.8f, 0.075f, 1.4f}, {0.4f, 0.15f, 0.4f});
    trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* masked = Box("masked", {-0.8f, 0.075f, -1.4f}, {0.4f, 0.15f, 0.4f});
    masked->SetLayer(7);
    V(cart)->wheelLayerMask = ~(1u << 7);
    Box("seen", {0.8f, 0.075f, -1.4f}, {0.4f, 0.15f, 0.4f});
    Step(150);
    EXPECT_EQ(V(cart)->GroundedWheels(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(V(cart)->WheelPosition(i).y, kRadius, 0.03f) << "wheel " << i;
    // The box's top is at 0.075 + 0.075 = 0.15, still under the chassis, whose underside rides at
    // 0.6 - 0.4 = 0.2.
    EXPECT_NEAR(V(cart)->WheelPosition(3).y, kRadius + 0.15f, 0.05f) << "a plain box under the fourth lifts it";
}

TEST_F(RaycastVehicleTest, LeavesTheWorldCleanlyWhenDestroyedOrDisabled) {
    Floor();
    GameObject* cart = Cart("cart", {0.0f, 0.4f, 0.0f});
    GameObject* other = Cart("other", {6.0f, 0.4f, 0.0f});
    Step(30);
    const int objects = PhysicsWorld::Get().collisionObjectCount();
    Drive(cart, 3000.0f, 10.0f);
    Step(10);
    Engine::Get().DestroyImmediate(cart);
    Step(30);
    EXPECT_EQ(PhysicsWorld::Get().collisionObjectCount(), objects - 1);

    // Without its vehicle the chassis is a plain box: it sinks onto the floor.
    V(other)->SetEnabled(false);
    Step(100);
    // The collider's underside is 0.2 above the origin, so lying on the floor puts the origin at
    // -0.2.
    EXPECT_NEAR(other->transform()->position().y, -0.2f, 0.05f);
    V(other)->SetEnabled(true);
    Step(150);
    EXPECT_NEAR(other->transform()->position().y, 0.0f, 0.05f) << "back on its wheels";
}

}  // namespace
}  // namespace qv::physics_test
