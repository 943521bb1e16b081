/*
 * Shared base for the combat tests: it puts global engine state into a known condition around each
 * test and builds people that a DamageManager can hurt and kill. MakePerson assembles the parts
 * common to a body, calls a callback for whatever the tag needs, then adds the health component
 * and a message listener. MakeFighter is that path with a fighter's components filled in. The
 * stubs stand in for the game's peer interfaces and record calls or hand back settable values. The
 * caller gets a PersonBody of raw pointers to objects created through the engine.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/combat/CombatPeers.h"
#include "game/combat/DamageManager.h"
#include "game/combat/KillCounters.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/time/Time.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

class StubFighter : public IEnemyFighter {
public:
    int deaths = 0;
    void Death() override { ++deaths; }
};

class StubPedestrian : public IPedestrian {
public:
    // Null until a test assigns it, in which case agent() returns null too.
    Ref<NavMeshAgent> walker;
    NavMeshAgent* agent() const override { return walker.Get(); }
};

class StubVehicleState : public IVehicleState {};
class StubDriving : public IVehicleDriving {};

class StubCentre : public IVehicleCentre {
public:
    // shiftCentre() returns a reference to this field, so whatever a caller writes through it can
    // be read back here.
    Vector3 centre{0.0f, 0.5f, 0.0f};
    Vector3& shiftCentre() override { return centre; }
};

class StubHeroInput : public IHeroInput {};

class StubLauncher : public IWeaponLauncher {
public:
    int unlocks = 0;
    void Unlock() override { ++unlocks; }
};

class StubWeapons : public IWeaponController {
public:
    Ref<StubLauncher> launcher;
    // Waking publishes this object through ins, so with several stubs the last one to wake is the
    // one found there.
    void Awake() override { ins = this; }
    IWeaponLauncher* CurrentLauncher() const override { return launcher.Get(); }
};

/// Counts the "OnDead" messages its object receives.
class DeathListener : public Component {
public:
    int heard = 0;
    // Binds the message name to the handler. Without this registration the handler would have to
    // be called directly to raise the count.
    DeathListener() { ReceiveMessage("OnDead", &DeathListener::OnDead); }
    void OnDead() { ++heard; }
};

/// A person's body as the health component sees it: ragdoll parts that start
/// kinematic with their colliders off, a skinned mesh and a health bar in a frame.
struct PersonBody {
    // These pointers don't own anything. They are only good while the objects they name exist, so
    // they must not be kept past the test's teardown or the object's destruction.
    GameObject* object = nullptr;
    DamageManager* health = nullptr;
    DeathListener* listener = nullptr;
    Rigidbody* limb = nullptr;
    BoxCollider* limbCollider = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    GameObject* bar = nullptr;
    AudioSource* audio = nullptr;
    Animator* animator = nullptr;
};

class CombatTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Keeps log output quiet.
        Log::SetEcho(false);
        // The counters are static and outlive a test, so an absolute check such as three kills
        // needs them to start from zero.
        KillCounters::ResetAll();
        // Without gravity, bodies that aren't kinematic stay where they are placed, and a velocity
        // seen in a test comes from the push under test and not from falling.
        Physics::gravity = Vector3::Zero();
    }
    void TearDown() override {
        // Gravity and time scale are global too. A test that ends in the middle of slow motion
        // would otherwise slow down the next one.
        Physics::gravity = Physics::kDefaultGravity;
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
        // Done after the base teardown, so that anything counted while it runs is cleared as well.
        KillCounters::ResetAll();
    }

    // Makes a silent mono clip at 8000 samples a second; the default 0.5 s gives 4000 zero
    // samples. Length matters here, not sound.
    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
        return AudioClip::FromFloat(name, 1, 8000, std::vector<float>(static_cast<std::size_t>(8000 * seconds), 0.0f));
    }

    static std::shared_ptr<AnimatorController> Moves() {
        auto controller = std::make_shared<AnimatorController>("Body");
        controller->AddState("idle", 1.0f, true);
        controller->AddState("dead", 1.0f, false);
        controller->AddState("die", 1.0f, false);
        return controller;
    }

    /// Steps frames until exactly one more physics step has run.
    static void OnePhysicsStep() {
        // A frame may run no physics step at all, so the loop watches the step counter instead of
        // assuming one step for each frame.
        const auto before = Time::fixedStepCount();
        while (Time::fixedStepCount() == before) Frames(1);
    }

    /// Builds a person tagged `tag`; `extra` adds the tag's own components before the
    /// health component wakes.
    template <typename Extra>
    PersonBody MakePerson(const std::string& name, const std::string& tag, Extra extra) {
        PersonBody b;
        // The whole body is put together inside one batch, so the fields assigned to the health
        // component after it is added are in place before EndBatch.
        Engine::Get().BeginBatch();
        b.object = GameObject::Create(name);
        b.object->SetTag(tag);
        b.audio = b.object->AddComponent<AudioSource>();
        b.audio->SetPlayOnAwake(false);
        b.animator = b.object->AddComponent<Animator>();
        b.animator->SetController(Moves());

        GameObject* limb = GameObject::Create("Spine", b.object->transform());
        limb->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        b.limb = limb->AddComponent<Rigidbody>();
        b.limb->SetIsKinematic(true);
        b.limbCollider = limb->AddComponent<BoxCollider>();
        b.limbCollider->SetEnabled(false);
        b.skin = GameObject::Create("Skin", b.object->transform())->AddComponent<SkinnedMeshRenderer>();
        // People built in the same test share this one material object, so a change made to the
        // material itself would show on all of them.
        b.skin->SetSharedMaterial(skinMaterial);

        GameObject* frame = GameObject::Create("BarFrame", b.object->transform());
        // The bar hangs under its own frame, so its direct parent is the frame and not the person.
        b.bar = GameObject::Create("Bar", frame->transform());

        // Runs while health and listener are still null; the callback may use the body, audio,
        // animator, limb, skin and bar fields.
        extra(b);
        b.health = b.object->AddComponent<DamageManager>();
        b.health->healthbar = b.bar;
        b.health->deadcfx = {burnt};
        b.health->Effect = blast;
        b.listener = b.object->AddComponent<DeathListener>();
        Engine::Get().EndBatch();
        return b;
    }

    PersonBody MakeFighter(const std::string& name = "Fighter") {
        return MakePerson(name, "Enemyfighter", [this](PersonBody& b) {
            auto* controller = b.object->AddComponent<CharacterController>();
            controller->SetEnabled(false);  // as a previous death left it
            auto* fighter = b.object->AddComponent<StubFighter>();
            fighter->deathSoundClips = {hurt, fall};
        });
    }

    static int Blasts() {
        int n = 0;
        // Counts by name, so it relies on the blast prefab below giving each object it makes the
        // name "Blast".
        Engine::Get().ForEachObject([&](GameObject& o) { n += o.name() == "Blast" ? 1 : 0; }, true);
        return n;
    }

    std::shared_ptr<Material> skinMaterial = Material::Create(ShaderKind::Standard, "Skin");
    std::shared_ptr<Material> burnt = Material::Create(ShaderKind::Standard, "Burnt");
    std::shared_ptr<AudioClip> hurt = Clip("hurt");
    std::shared_ptr<AudioClip> fall = Clip("fall");
    Prefab blast{"Blast", [] { return GameObject::Create("Blast"); }};
};

}  // namespace qv::test
