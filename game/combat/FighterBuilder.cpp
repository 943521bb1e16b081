/*
 * Assembles street fighters in code, without a prefab. Build creates the rig, adds the mover,
 * animation, voice, health bar and effects to it, and then wires the health and script components
 * to those parts. BuildGang calls Build once for each place on a ring, hides each fighter and
 * registers its script with the group's EnemyManager. The looks and voice clips are made on first
 * use and shared by the fighters after that.
 */
#include "game/combat/FighterBuilder.h"

#include <cmath>

#include "game/assets/FighterAnimatorController.h"
#include "game/assets/PropBuilder.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyScript.h"
#include "game/world/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace qv {
namespace {

// The backing, the fill and the bar's left-edge offset are all worked out from this width, so
// changing it keeps them lined up.
constexpr float kBarWidth = 0.8f;

// `looping` picks one of two presets: a steady ring of sparks or a single burst. Neither plays on
// awake, so the effect stays dark until something calls Play on the returned system.
ParticleSystem* Effect(Transform* parent, const char* name, Vector3 at, Color color, bool looping) {
    GameObject* holder = GameObject::Create(name, parent);
    holder->transform()->SetLocalPosition(at);
    auto* fx = holder->AddComponent<ParticleSystem>();
    auto& main = fx->main();
    main.playOnAwake = false;
    main.looping = looping;
    main.startColor = color;
    // Local space carries the looping sparks along with the moving fighter; world space leaves a
    // burst's sparks where the blow landed.
    main.simulationSpace = looping ? ParticleSimulationSpace::Local : ParticleSimulationSpace::World;
    auto& shape = fx->shape();
    shape.shapeType = ParticleShapeType::Sphere;
    if (looping) {
        // A ring of sparks round the head: this one is about to strike.
        main.duration = 1.0f;
        main.startLifetime = 0.35f;
        main.startSpeed = 0.6f;
        main.startSize = 0.12f;
        shape.radius = 0.3f;
        // At 40 sparks a second living 0.35 s each, about 14 are alive at once.
        fx->emission().rateOverTime = 40.0f;
    } else {
        main.duration = 0.3f;
        main.startLifetime = 0.3f;
        main.startSpeed = 4.0f;
        main.startSize = 0.1f;
        main.gravityModifier = 0.5f;
        shape.radius = 0.15f;
        // With no steady rate, the particles come only from the burst: 24 at time 0 of each play.
        fx->emission().rateOverTime = 0.0f;
        fx->emission().bursts = {{0.0f, 24}};
    }
    // An object may hold a renderer already once the particle system is added, so that one is
    // reused and a new one is added only when none is found.
    if (auto* renderer = holder->GetComponent<ParticleSystemRenderer>()) {
        renderer->SetSharedMaterial(PropBuilder::Glow(color));
    } else {
        holder->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(PropBuilder::Glow(color));
    }
    return fx;
}

}  // namespace

const std::vector<HeroLook>& FighterBuilder::GangLooks() {
    // Built on the first call and kept until the program ends, so references to the list or its
    // entries stay valid.
    static const std::vector<HeroLook> looks = {
        {{0.2f, 0.2f, 0.22f}, {0.7f, 0.15f, 0.1f}, {0.8f, 0.6f, 0.45f}, false, false, {0.7f, 0.15f, 0.1f}},
        {{0.35f, 0.3f, 0.25f}, {0.15f, 0.15f, 0.15f}, {0.55f, 0.4f, 0.3f}, false, false, {0.9f, 0.9f, 0.9f}},
        {{0.15f, 0.3f, 0.2f}, {0.6f, 0.55f, 0.1f}, {0.9f, 0.72f, 0.58f}, true, false, {0.2f, 0.2f, 0.2f}},
        {{0.45f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}, {0.7f, 0.5f, 0.38f}, false, false, {0.1f, 0.1f, 0.1f}},
        {{0.25f, 0.25f, 0.4f}, {0.8f, 0.4f, 0.1f}, {0.85f, 0.66f, 0.5f}, true, false, {0.8f, 0.4f, 0.1f}},
    };
    return looks;
}

const std::vector<std::shared_ptr<AudioClip>>& FighterBuilder::VoiceClips() {
    // Synthesised once; each fighter's script gets a copy of the pointers, so the gang shares the
    // same two clips. The order is part of the contract described in the header.
    static const std::vector<std::shared_ptr<AudioClip>> clips = {
        ClipSynth::NoiseBurst("FighterHit", 0.16f, 0.7f, 0.001f, 0.85f, 31),
        ClipSynth::Sweep("FighterFall", 320.0f, 90.0f, 0.7f, 0.55f, 0.5f, 32),
    };
    return clips;
}

FighterParts FighterBuilder::Build(const std::string& name, Vector3 position, float yawDegrees, const HeroLook& look,
                                   Transform* parent) {
    FighterParts parts;
    GameObject* fighter = HumanoidRig::Build(name, look, position, yawDegrees);
    // Ring points from BuildGang already include the group's centre, so the fighter must keep its
    // world position here; taken as local, the centre would be added twice.
    if (parent) fighter->transform()->SetParent(parent, true);
    fighter->SetTag("Enemyfighter");
    fighter->SetLayer(kLayerEnemy);
    parts.object = fighter;

    parts.controller = fighter->AddComponent<CharacterController>();
    parts.controller->SetRadius(0.35f);
    parts.controller->SetHeight(1.8f);
    // Half of the 1.8 height, so the capsule runs from 0 to 1.8 and the object's origin lies at
    // the feet.
    parts.controller->SetCenter({0.0f, 0.9f, 0.0f});

    parts.animator = fighter->AddComponent<Animator>();
    parts.animator->SetController(FighterAnimatorController::Shared());
    auto* voice = fighter->AddComponent<AudioSource>();
    voice->SetPlayOnAwake(false);
    // Fully positional sound: a fighter's voice comes from where the fighter stands.
    voice->SetSpatialBlend(1.0f);

    // The bar sits on the frame's left edge so that scaling it shrinks it to the left;
    // the dark backing is behind it as seen from the hero the fighter faces.
    GameObject* frame = GameObject::Create("HealthBar", fighter->transform());
    frame->transform()->SetLocalPosition({0.0f, kBarHeight, 0.0f});
    // The extra 0.04 on both width and height leaves a dark border of 0.02 on each side of the
    // fill.
    PropBuilder::Part(frame->transform(), "Back", PrimitiveType::Box, {0.0f, 0.0f, -0.02f},
                      {kBarWidth + 0.04f, 0.12f, 0.01f}, PropBuilder::Glow(Color(0.1f, 0.1f, 0.1f)));
    GameObject* bar = GameObject::Create("Bar", frame->transform());
    // The pivot lies at x = -0.4 and the fill's centre 0.4 to its right, so a full bar spans -0.4
    // to 0.4. Scaled to 0.5 along x, it spans -0.4 to 0.
    bar->transform()->SetLocalPosition({-0.5f * kBarWidth, 0.0f, 0.0f});
    PropBuilder::Part(bar->transform(), "Fill", PrimitiveType::Box, {0.5f * kBarWidth, 0.0f, 0.0f},
                      {kBarWidth, 0.08f, 0.02f}, PropBuilder::Glow(Color(0.9f, 0.15f, 0.1f)));
    parts.healthBar = bar;

    // The hint sits just above the 1.8 capsule and below the bar at 2.25; the spark sits at chest
    // height, slightly to the front.
    parts.counterHint = Effect(fighter->transform(), "CounterHint", {0.0f, 1.9f, 0.0f}, Color(1.0f, 0.85f, 0.1f), true);
    parts.hitSpark = Effect(fighter->transform(), "HitSpark", {0.0f, 1.3f, 0.2f}, Color(1.0f, 1.0f, 0.8f), false);

    parts.health = fighter->AddComponent<DamageManager>();
    parts.health->healthbar = bar;
    // Current and maximum health start equal, so the fighter begins with a full bar.
    parts.health->HP = parts.health->maxHP = DamageManager::kFighterHealth;
    parts.script = fighter->AddComponent<EnemyScript>();
    parts.script->damage = kBlowDamage;
    parts.script->deathSoundClips = VoiceClips();
    parts.script->counterParticle = parts.counterHint;
    // The handler keeps a Ref and checks it at every blow, so a blow that lands after the effect
    // is gone simply shows no spark.
    const Ref<ParticleSystem> spark(parts.hitSpark);
    parts.script->OnDamage += [spark](EnemyScript*) {
        if (ParticleSystem* fx = spark.Get()) fx->Play();
    };

    return parts;
}

EnemyManager* FighterBuilder::BuildGang(const std::string& name, Vector3 centre, int count, float radius,
                                        std::vector<GameObject*>* members) {
    GameObject* group = GameObject::Create(name);
    group->transform()->SetPosition(centre);
    group->SetActive(false);
    auto* director = group->AddComponent<EnemyManager>();
    const auto& looks = GangLooks();
    for (int i = 0; i < count; ++i) {
        // Angle 0 points along +z and grows towards +x, matching yaw. With four fighters, number 1
        // stands at 90 degrees on the +x side and gets yaw 270, which faces back along -x.
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count > 0 ? count : 1);
        const Vector3 at = centre + Vector3(std::sin(angle), 0.0f, std::cos(angle)) * radius;
        // Facing the middle of the ring, where the hero walks in.
        const float yaw = angle * 57.29578f + 180.0f;
        // The index wraps round the five looks, so the sixth fighter (i = 5) wears the first look
        // again.
        FighterParts fighter =
            FighterBuilder::Build(name + "_Fighter_" + std::to_string(i), at, yaw,
                                  looks[static_cast<std::size_t>(i) % looks.size()], group->transform());
        // Each fighter has its own active flag off as well as the group's, so waking the group
        // alone does not show its fighters.
        fighter.object->SetActive(false);
        director->allEnemies.push_back({fighter.script, true});
        // Appended without clearing, so one list can collect several gangs.
        if (members) members->push_back(fighter.object);
    }
    return director;
}

}  // namespace qv
