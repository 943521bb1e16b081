#pragma once
#include <cmath>
#include <string>

#include "game/core/Tags.h"
#include "game/traffic/AIContoller.h"
#include "game/traffic/AIVehicle.h"
#include "game/traffic/Node.h"
#include "game/traffic/WaysControl.h"
#include "game/world/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Colliders.h"
#include "platform/time/Time.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// A stand-in for the driving model: moves the car along its heading as the traffic
/// logic asks (throttle, steering, brake) and reports its speed, without wheels.
class TestCarMotor : public Component {
public:
    float speed = 0.0f;
    /// m/s² per unit of throttle
    float pull = 400.0f;
    float topSpeed = 8.0f;

    void FixedUpdate() override {
        auto* car = gameObject()->GetComponent<AIVehicle>();
        const float dt = Time::deltaTime();
        if (car->AIBrake) {
            speed = Mathf::MoveTowards(speed, 0.0f, 30.0f * dt);
        } else {
            speed = Mathf::Clamp(speed + car->AIAccel * pull * dt, -topSpeed, topSpeed);
        }
        Transform* t = transform();
        t->SetRotation(
            Quaternion::Euler(0.0f, t->eulerAngles().y + car->AISteer * 90.0f * dt * (speed >= 0 ? 1 : -1), 0.0f));
        t->SetPosition(t->position() + t->forward() * speed * dt);
        car->vehicleSpeed = std::fabs(speed) * 2.7f;
    }
};

/// Tests run one traffic step per frame: a frame of exactly one fixed step and
/// cars that think every frame.
constexpr double kStep = 0.02;

inline AIContoller* MakeRegistry(GameObject* player = nullptr) {
    GameObject* object = GameObject::Create("AIController");
    auto* registry = object->AddComponent<AIContoller>();
    registry->Player = player;
    registry->player = player;
    AIContoller::manager = registry;
    return registry;
}

inline GameObject* MakeJunction(const std::string& name, Vector3 at) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    object->AddComponent<WaysControl>();
    return object;
}

inline GameObject* MakeNode(const std::string& name, Vector3 at) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(kLayerTrafficNode);
    object->transform()->SetPosition(at);
    auto* collider = object->AddComponent<SphereCollider>();
    collider->SetIsTrigger(true);
    object->AddComponent<Node>()->parentPath = "Test_Path";
    return object;
}

inline void Link(GameObject* a, GameObject* b) {
    if (Node* n = a->GetComponent<Node>()) n->nextNode = b;
    if (Node* n = b->GetComponent<Node>()) n->previousNode = a;
}

/// A car of 2 x 1.5 x 4 m, tagged as a vehicle, its sensor point at the front bumper.
inline AIVehicle* MakeCar(const std::string& name, Vector3 at, float yaw = 0.0f, bool motor = false) {
    GameObject* car = GameObject::Create(name);
    car->SetTag(std::string(Tags::kVehicle));
    car->SetLayer(kLayerVehicle);
    car->transform()->SetPosition(at);
    car->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
    auto* box = car->AddComponent<BoxCollider>();
    box->SetCenter({0.0f, 0.75f, 0.0f});
    box->SetSize({2.0f, 1.5f, 4.0f});
    GameObject* sensor = GameObject::Create("RaycastPoint", car->transform());
    sensor->transform()->SetLocalPosition({0.0f, 0.5f, 2.1f});
    auto* driver = car->AddComponent<AIVehicle>();
    driver->vehicleStatus = VehicleStatus::AI;
    driver->raycastPoint = sensor;
    driver->interval = 1;
    driver->layerMask = static_cast<int>(~LayerMask::Of({kLayerTrafficNode}).value);
    if (motor) car->AddComponent<TestCarMotor>();
    return driver;
}

}  // namespace qv::test
