/*
 * Builds the small world that the flying tests share and feeds it input. Build makes the floor and
 * the hero, hands hero and camera rig to FlyingHero::Equip, then keeps pointers to the components
 * found on them, which tests read directly. Those pointers are null until Build has run, so a test
 * that resets the engine has to build again before it uses them. Stick and Steps act on
 * engine-wide state and need no particular hero.
 */
#pragma once
#include <gtest/gtest.h>

#include "game/assets/HumanoidRig.h"
#include "game/flying/BasicBehaviour.h"
#include "game/flying/FlyBehaviour.h"
#include "game/flying/FlyingHero.h"
#include "game/flying/MoveBehaviour.h"
#include "game/flying/ThirdPersonOrbitCamBasic.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "tests/support/EngineTest.h"

namespace qv::flying_test {

/// A small headless stage: a 60 x 60 m floor, the flying hero (animator, one model)
/// facing +z, and its camera rig, put together the way the gameplay scene does.
class FlyingHeroFixture : public test::EngineTest {
protected:
    GameObject* hero = nullptr;
    GameObject* rig = nullptr;
    BasicBehaviour* manager = nullptr;
    MoveBehaviour* move = nullptr;
    FlyBehaviour* flight = nullptr;
    ThirdPersonOrbitCamBasic* cam = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;

    static GameObject* Box(const char* name, Vector3 centre, Vector3 size) {
        GameObject* box = GameObject::Create(name);
        box->transform()->SetPosition(centre);
        box->AddComponent<BoxCollider>()->SetSize(size);
        return box;
    }

    void Build(Vector3 at = {}, bool active = true) {
        // The centre lies half of the 1 m thickness below zero, which puts the top face at y = 0,
        // so a hero built at the origin stands on it.
        Box("Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
        hero = GameObject::Create("Fly_Hero");
        hero->transform()->SetPosition(at);
        // Set before any component is added, so a hidden hero receives its animator and behaviours
        // while inactive.
        hero->SetActive(active);
        hero->AddComponent<Animator>();
        GameObject* model = HumanoidRig::Build("Fly_Hero_0", HeroLook{}, at, 0.0f);
        // The model is the hero's first child, and tests fetch it with GetChild(0).
        model->transform()->SetParent(hero->transform());
        rig = GameObject::Create("FlyCam");
        rig->AddComponent<Camera>()->SetFieldOfView(60.0f);
        FlyingHero::Equip(hero, rig);
        // These lookups have to follow Equip, because nothing earlier in Build adds the
        // components.
        manager = hero->GetComponent<BasicBehaviour>();
        move = hero->GetComponent<MoveBehaviour>();
        flight = hero->GetComponent<FlyBehaviour>();
        cam = rig->GetComponent<ThirdPersonOrbitCamBasic>();
        body = hero->GetComponent<Rigidbody>();
        capsule = hero->GetComponent<CapsuleCollider>();
    }

    /// Built, started, and flying the way the gameplay controller switches flight on.
    void BuildFlying(Vector3 at = {0.0f, 10.0f, 0.0f}) {
        Build(at);
        // The behaviours need to have started before flight is toggled.
        Frames(2);
        flight->FlyToggle();
    }

    static void Stick(float h, float v) {
        TouchControls::SetAxis("Horizontal", h);
        TouchControls::SetAxis("Vertical", v);
    }

    /// Exactly `n` physics steps, one per frame.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Tick(Time::fixedDeltaTime());
    }
};

}  // namespace qv::flying_test
