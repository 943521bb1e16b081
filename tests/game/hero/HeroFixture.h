#pragma once
#include <algorithm>
#include <string>

#include "game/assets/HumanoidRig.h"
#include "game/core/ProgressKeys.h"
#include "game/hero/FreeLookCam.h"
#include "game/hero/HeroBuilder.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "game/hero/ThirdPersonUserControl.h"
#include "game/hero/weapons.h"
#include "game/vehicles/GameControl.h"
#include "game/world/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/UiFactory.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// A ground hero built the way the gameplay scene builds it, standing at the origin
/// on a wide floor, facing +z with the follow camera behind it; the intro is over.
class HeroTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Prefs::SetInt(ProgressKeys::kFirstPlayWrestling, 1);
        Log::SetEcho(false);
        Random::InitState(1234);
        Block("Floor", {0.0f, -0.5f, 0.0f}, {400.0f, 1.0f, 400.0f}, kLayerDefault);
        canvas = UiFactory::Canvas("Game_Controller")->gameObject();
        GameObject* buttons = UiFactory::Element(canvas, "Buttons", UiPlace::Fill())->gameObject();
        controls = HeroBuilder::BuildControls(canvas, buttons);
        HeroBuilder::RegisterJoysticks(0);
        GameObject::Create("GameControl")->AddComponent<GameControl>();
        rig = HeroBuilder::BuildFollowCamera("Ground_Cam", Vector3::Zero(), 0.0f, true);
        hero = HumanoidRig::Build("Hero", HeroLook{}, Vector3::Zero(), 0.0f);
        parts = HeroBuilder::Equip(hero, controls, rig);
        rig->GetComponent<FreeLookCam>()->SetTarget(hero->transform());
        Frames(3);
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    /// A static box; building faces go on the CrawlerGround layer.
    static GameObject* Block(const std::string& name, Vector3 centre, Vector3 size, int layer) {
        GameObject* block = GameObject::Create(name);
        block->SetLayer(layer);
        block->transform()->SetPosition(centre);
        block->AddComponent<BoxCollider>()->SetSize(size);
        return block;
    }

    /// A short press (a tenth of a second, as a thumb taps), then steps until a physics
    /// step has run after the release.
    static void Tap(const std::string& button) {
        TouchControls::PressButton(button);
        Frames(6);
        TouchControls::ReleaseButton(button);
        const std::uint64_t steps = Time::fixedStepCount();
        do {
            Frames(1);
        } while (Time::fixedStepCount() == steps);
    }

    /// Steps frames for `seconds` of game time (the hero slows time down in the air).
    static void GameSeconds(double seconds) {
        const double end = Time::time() + seconds;
        while (Time::time() < end) Frames(1);
    }

    /// Steps frames until the hero lands, at most `seconds` of game time.
    bool StepUntilGrounded(double seconds) {
        const double end = Time::time() + seconds;
        while (Time::time() < end) {
            Frames(1);
            if (character()->m_IsGrounded) return true;
        }
        return false;
    }

    ThirdPersonCharacter* character() const { return parts.character; }
    ThirdPersonUserControl* control() const { return parts.control; }
    weapons* buttons() const { return parts.buttons; }
    bool Shown(int slot) const { return buttons()->FireButton(slot)->activeSelf(); }

    GameObject* canvas = nullptr;
    GameObject* rig = nullptr;
    GameObject* hero = nullptr;
    HeroControls controls;
    HeroParts parts;
};

}  // namespace qv::test
