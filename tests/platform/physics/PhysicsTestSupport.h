/*
 * Gives physics tests a clean engine, a way to advance time by whole fixed steps, and builders for
 * common objects. PhysicsFixture resets the engine around each test, and its builders hand back
 * raw pointers that are usable until the next reset. EventLog is a component to attach to an
 * object under test: its callbacks append entries during stepping, which the test then counts or
 * looks up by kind.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace qv::physics_test {

/// Records every physics callback its object receives, with the fixed step it came in.
class EventLog : public Component {
public:
    struct Entry {
        std::string kind;
        std::string other;
        std::uint64_t step;
    };

    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerStay(Collider& other) override { Add("stay", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }
    void OnCollisionEnter(Collision& collision) override {
        // Logs before storing, so once a "collision" entry exists, last holds the most recent one.
        // Before the first collision it is merely default-constructed.
        Add("collision", *collision.collider);
        last = collision;
    }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind ? 1 : 0;
        return n;
    }
    /// Step of the first entry of that kind, or 0.
    std::uint64_t FirstStep(const std::string& kind) const {
        for (const Entry& e : entries) {
            if (e.kind == kind) return e.step;
        }
        // Zero doubles as the answer for "none found", so check Count first where the difference
        // matters.
        return 0;
    }

    std::vector<Entry> entries;
    Collision last;

private:
    // The name is stored as a string, so an entry stays readable after the other object is gone.
    void Add(const char* kind, Collider& other) { entries.push_back({kind, other.name(), Time::fixedStepCount()}); }
};

/// A fresh engine for every test; steps are one fixed step each.
class PhysicsFixture : public testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    // Resetting again here keeps a test's objects from outliving it.
    void TearDown() override { Engine::Reset(); }

    static void Step(int steps = 1) {
        // Passing exactly the fixed interval ties each tick to one fixed step, so tests can turn
        // step counts into seconds.
        for (int i = 0; i < steps; ++i) Engine::Get().Tick(Time::fixedDeltaTime());
    }

    static GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                           Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        // The position is set before the collider is added, and it is a world position even under
        // a parent.
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    /// A 40 x 1 x 40 m slab whose top face is at `top`.
    static GameObject* Floor(float top = 0.0f) { return Box("floor", {0.0f, top - 0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

    static GameObject* Ball(const std::string& name, const Vector3& position, float radius = 0.5f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        go->AddComponent<Rigidbody>();
        return go;
    }
};

}  // namespace qv::physics_test
