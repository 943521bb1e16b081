/*
 * Builds the pedestrians that the traffic registry hands out. All returns one template for each
 * entry in Looks, holding a function that runs BuildPedestrian when called. That function
 * assembles the rig, a ragdoll body under the root, a walking body, and the agent, mover and
 * walker that drive it. The looks, templates, clips and controller are static locals made on first
 * use, so the pedestrians share one set of sounds and one controller object.
 */
#include "game/traffic/PedestrianTemplates.h"

#include <string>

#include "game/combat/DamageManager.h"
#include "game/core/Tags.h"
#include "game/traffic/AICharacterControl.h"
#include "game/traffic/ThirdPersonCharacter1.h"
#include "game/world/CityWalkMesh.h"
#include "game/world/DestroyGameObject.h"
#include "game/world/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace qv {
namespace {

constexpr float kRadius = 0.35f;
constexpr float kHeight = 1.8f;

GameObject* BuildPedestrian(int index) {
    // The index must be a valid position in Looks; All takes it from that list's size.
    const HeroLook& look = PedestrianTemplates::Looks()[static_cast<std::size_t>(index)];
    GameObject* root = HumanoidRig::Build("Pedestrian_" + std::to_string(index), look, Vector3::Zero(), 0.0f);
    root->SetTag(std::string(Tags::kHuman));
    root->SetLayer(kLayerPedestrian);

    // The ragdoll's body takes the rig with it when it falls.
    GameObject* ragdoll = GameObject::Create("Ragdoll", root->transform());
    ragdoll->SetLayer(kLayerPedestrian);
    // Passing true keeps the hips' world pose while they move under the ragdoll. If no Hips child
    // is found, the rig is left as it was built.
    if (Transform* hips = root->transform()->Find("Hips")) hips->SetParent(ragdoll->transform(), true);
    auto* limbs = ragdoll->AddComponent<Rigidbody>();
    limbs->SetMass(PedestrianTemplates::kRagdollMass);
    limbs->SetIsKinematic(true);
    auto* limbsShape = ragdoll->AddComponent<CapsuleCollider>();
    limbsShape->SetRadius(0.3f);
    limbsShape->SetHeight(kHeight - 0.1f);
    limbsShape->SetCenter({0.0f, 0.9f, 0.0f});
    // Off while he walks, because this capsule fills nearly the same space as the one on the root.
    limbsShape->SetEnabled(false);

    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(PedestrianTemplates::kRagdollMass);
    // Kinematic, since the agent moves the pedestrian and forces must not push him about as well.
    body->SetIsKinematic(true);
    auto* shape = root->AddComponent<CapsuleCollider>();
    shape->SetRadius(kRadius);
    shape->SetHeight(kHeight);
    // Half the height, 0.9 m, stands the capsule on the root's origin, so that it reaches from 0
    // to 1.8 m.
    shape->SetCenter({0.0f, 0.5f * kHeight, 0.0f});

    auto* animator = root->AddComponent<Animator>();
    animator->SetController(PedestrianTemplates::Controller());
    auto* voice = root->AddComponent<AudioSource>();
    voice->SetPlayOnAwake(false);
    voice->SetSpatialBlend(1.0f);

    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->SetSpeed(PedestrianTemplates::kWalkSpeed);
    agent->SetAcceleration(4.0f);
    agent->SetRadius(kRadius);
    agent->SetHeight(kHeight);
    agent->SetStoppingDistance(0.5f);
    // Pedestrians keep to the pavements, squares and parks.
    agent->SetAreaMask(1 << kNavAreaWalkable);
    // The heading belongs to ThirdPersonCharacter1::Move; if the agent turned the same transform,
    // the two would fight over it.
    agent->SetUpdateRotation(false);

    auto* mover = root->AddComponent<ThirdPersonCharacter1>();
    auto* walker = root->AddComponent<AICharacterControl>();
    walker->agentRef = agent;
    walker->character = mover;
    walker->deathSoundClips = PedestrianTemplates::DeathSounds();

    root->AddComponent<DamageManager>();
    auto* far = root->AddComponent<DestroyGameObject>();
    far->myRoot = root;
    far->human = true;
    return root;
}

}  // namespace

const std::vector<HeroLook>& PedestrianTemplates::Looks() {
    // Everyday clothes: no masks, no capes.
    static const std::vector<HeroLook> looks = {
        {{0.2f, 0.35f, 0.6f}, {0.25f, 0.22f, 0.2f}, {0.85f, 0.66f, 0.5f}, false, false, {0.3f, 0.2f, 0.12f}},
        {{0.75f, 0.7f, 0.6f}, {0.3f, 0.3f, 0.35f}, {0.55f, 0.4f, 0.3f}, false, false, {0.1f, 0.1f, 0.1f}},
        {{0.6f, 0.2f, 0.35f}, {0.15f, 0.2f, 0.4f}, {0.92f, 0.75f, 0.62f}, false, false, {0.85f, 0.85f, 0.8f}},
    };
    return looks;
}

const std::vector<Prefab>& PedestrianTemplates::All() {
    static const std::vector<Prefab> templates = [] {
        std::vector<Prefab> out;
        for (int i = 0; i < static_cast<int>(Looks().size()); ++i) {
            // The index is captured by value because the function outlives the loop. The rig is
            // built when the function runs, not here.
            out.push_back({"Pedestrian_" + std::to_string(i), [i] { return BuildPedestrian(i); }});
        }
        return out;
    }();
    return templates;
}

const std::vector<std::shared_ptr<AudioClip>>& PedestrianTemplates::DeathSounds() {
    static const std::vector<std::shared_ptr<AudioClip>> clips = {
        ClipSynth::NoiseBurst("PedestrianGasp", 0.14f, 0.5f, 0.001f, 0.8f, 41),
        ClipSynth::Sweep("PedestrianCry", 620.0f, 180.0f, 0.6f, 0.5f, 0.4f, 42),
    };
    return clips;
}

std::shared_ptr<AnimatorController> PedestrianTemplates::Controller() {
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("PedestrianController");
        // The parameter names must match the strings that ThirdPersonCharacter1::Move passes to
        // the animator.
        c->AddFloat("Forward");
        c->AddFloat("Turn");
        c->AddBool("Crouch");
        // Starts true, the value Move sends as well, so the animator counts as grounded before the
        // first Move.
        c->AddBool("OnGround", true);
        c->AddTrigger("Jump");
        c->AddState("Grounded", 1.0f, true);
        c->SetDefaultState("Grounded");
        return c;
    }();
    return controller;
}

}  // namespace qv
