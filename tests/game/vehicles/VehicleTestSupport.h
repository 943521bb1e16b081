/*
 * Gives the vehicle tests a common ground and short helpers to spawn a vehicle and read its state
 * and speed. The driving inputs and the night level are global values that outlive a test, so the
 * fixture resets the inputs on both sides of each test and the night level at its end.
 */
#pragma once
#include "game/traffic/AIVehicle.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/VehicleTemplates.h"
#include "game/world/NightLights.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// A flat, wide floor and the shared driving controls at rest.
class VehicleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetControls();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        // The box is 1 m thick and centred at -0.5, which puts its upper face at exactly y = 0.
        ground->AddComponent<BoxCollider>()->SetSize({2000.0f, 1.0f, 2000.0f});
    }
    void TearDown() override {
        ResetControls();
        NightLights::level = 0.0f;
        EngineTest::TearDown();
    }
    static void ResetControls() {
        GameControl::accelFwd = 0.0f;
        GameControl::accelBack = 0.0f;
        GameControl::steerAmount = 0.0f;
        GameControl::brake = false;
        GameControl::shift = false;
    }
    // The default height of 0.3 m lets a vehicle drop onto its wheels, so callers should let time
    // pass before measuring.
    static GameObject* Spawn(const Prefab& prefab, Vector3 at = {0.0f, 0.3f, 0.0f}, float yaw = 0.0f) {
        return Instantiate(prefab, at, Quaternion::Euler(0.0f, yaw, 0.0f));
    }
    static AIVehicle* State(GameObject* v) { return v->GetComponent<AIVehicle>(); }
    static float Speed(GameObject* v) { return v->GetComponent<Rigidbody>()->velocity().Magnitude(); }
    // This value is signed along the vehicle's heading, unlike Speed, which also counts sideways
    // and vertical motion.
    static float ForwardSpeed(GameObject* v) { return v->GetComponent<RaycastVehicle>()->ForwardSpeed(); }
};

}  // namespace qv::test
