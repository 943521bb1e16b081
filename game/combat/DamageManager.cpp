/*
 * Keeps a body's health and turns the hit that uses it up into a death chosen by the object's tag.
 * Both ApplyDamage forms meet in TakeDamage, which subtracts, calls Dead at 0 or below and then
 * redraws the bar. Dead advances the counters, spawns the effect and enters one tag branch, which
 * looks up the components it needs and passes over those that are absent. Fighters and wrecks are
 * cleared away later through Invoke, so a body can be enabled again while its hide is still
 * pending; OnEnable cancels that.
 */
#include "game/combat/DamageManager.h"

#include <string>

#include "game/combat/KillCounters.h"
#include "game/core/PeerSeams.h"
#include "game/core/Tags.h"
#include "game/core/levelmanager.h"
#include "game/weapons/WeaponHelpers.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/services/Log.h"
#include "platform/ui/Slider.h"

namespace qv {
namespace {

constexpr std::string_view kPlayer = Tags::kPlayer;
constexpr const char* kFighter = "Enemyfighter";
constexpr const char* kIsland = "Enemy";
constexpr std::string_view kHuman = Tags::kHuman;
constexpr const char* kDino = "Dino";
constexpr std::string_view kVehicle = Tags::kVehicle;

/// Index of the death sound in a body's list of death sounds.
constexpr std::size_t kDeathSound = 1;

// A vector of derived pointers does not convert to a vector of base pointers, so the list is
// rebuilt element by element for Burn.
template <typename T>
std::vector<Renderer*> AsRenderers(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}

}  // namespace

DamageManager::DamageManager() {
    // The cast picks the DamagePack overload; the bare name would be ambiguous between the two
    // ApplyDamage methods.
    ReceiveMessage("ApplyDamage", static_cast<void (DamageManager::*)(const DamagePack&)>(&DamageManager::ApplyDamage));
}

void DamageManager::OnEnable() {
    ShowHealthBarParent(true);
    objPool = Peers::OwnForSome<IObjectPool>(this);
    // A body switched off and on again before its hide came due is alive again.
    CancelInvoke(&DamageManager::dummybodyz);

    if (CompareTag(kPlayer)) {
        HP = maxHP = kHeroHealth;
        // The slider would otherwise show the last life's health until the next hit.
        UpdateHealthBar();
    } else if (CompareTag(kFighter)) {
        HP = maxHP = kFighterHealth;
        if (GameObject* bar = healthbar.Get()) bar->transform()->SetLocalScale(Vector3::One());
        if (auto* controller = GetComponent<CharacterController>()) controller->SetEnabled(true);
    } else if (CompareTag(kIsland)) {
        // Island enemies keep the health the scene gave them; their bar shows it.
        UpdateHealthBar();
    }
}

void DamageManager::ApplyDamage(int damage) { TakeDamage(damage, nullptr); }

void DamageManager::ApplyDamage(const DamagePack& pack) { TakeDamage(pack.Damage, &pack); }

// A null pack marks a plain hit, which leaves LatestHit and blackcolour as they were. The check at
// the top makes a death happen once: from 100 health, three hits of 60 give 40, then -20 with a
// death, and the third returns at once.
void DamageManager::TakeDamage(int damage, const DamagePack* pack) {
    if (HP <= 0) return;
    if (pack) LatestHit = pack->Owner;
    HP -= damage;
    if (HP <= 0) {
        Dead();
        if (pack) blackcolour = true;
    }
    UpdateHealthBar();
}

void DamageManager::UpdateHealthBar() {
    GameObject* bar = healthbar.Get();
    if (!bar) return;
    if (CompareTag(kPlayer)) {
        if (auto* slider = bar->GetComponent<Slider>()) slider->SetValue(static_cast<float>(HP));
    } else if (CompareTag(kFighter) || CompareTag(kIsland)) {
        // The casts keep the division out of integers: 25 of 100 gives 0.25 instead of 0. A maxHP
        // of 0 yields an empty bar and avoids dividing by zero.
        const float fraction = maxHP != 0 ? static_cast<float>(HP) / static_cast<float>(maxHP) : 0.0f;
        bar->transform()->SetLocalScale({fraction, 1.0f, 1.0f});
    }
}

// Switches the bar's parent, so the frame around the bar goes with it; the bar's own active flag
// is left alone.
void DamageManager::ShowHealthBarParent(bool show) {
    GameObject* bar = healthbar.Get();
    if (!bar) return;
    if (GameObject* frame = bar->parent()) frame->SetActive(show);
}

void DamageManager::Dead() {
    // A direct call dies again whatever the health: a vehicle kicked twice before its
    // wreck is removed counts twice, as the kick and the mission counters expect.
    KillCounters::civilians += 1;
    // Must precede the tag branches: the pedestrian branch deactivates the object before it
    // returns.
    SpawnEffect();

    if (CompareTag(kFighter)) {
        KillCounters::wrestlers += 1;
        KillCounters::fightEnemy += 1;
        KillCounters::bombBlast += 1;
        KillCounters::bank += 1;
        KillCounters::club += 1;
        FighterBodyDeath();
    } else if (CompareTag(kIsland)) {
        KillCounters::island += 1;
        FighterBodyDeath();
    } else if (CompareTag(kHuman)) {
        PedestrianDeath();
    } else if (CompareTag(kDino)) {
        if (auto* animator = GetComponent<Animator>()) animator->Play("die");
    } else if (CompareTag(kVehicle)) {
        // May return without wrecking anything when the player is driving; the counter and effect
        // above have already happened by then.
        VehicleWreck();
    } else if (CompareTag(kPlayer)) {
        HeroDeath();
    }

    gameObject()->SendMessage("OnDead");
}

// Asks the published pool first and instantiates a fresh copy when there is no pool or its Spawn
// gives nothing back.
void DamageManager::SpawnEffect() {
    if (!Effect) return;
    const Vector3 position = transform()->position();
    const Quaternion rotation = transform()->rotation();
    if (IWeaponPool* pool = Peers::Published<IWeaponPool::Pool>(this)) {
        if (pool->Spawn(Effect, position, rotation)) return;
    }
    Instantiate(Effect, position, rotation);
}

void DamageManager::FighterBodyDeath() {
    ShowHealthBarParent(false);
    auto* fighter = Peers::OwnForSome<IEnemyFighter>(this);
    if (fighter) fighter->Death();

    if (auto* audio = GetComponent<AudioSource>()) {
        // Index 1 needs at least two clips, so a list of one ends in the warning. The clip is set
        // after Death(), so it takes over from a voice that call may have put on the same source.
        if (fighter && fighter->deathSoundClips.size() > kDeathSound) {
            audio->SetClip(fighter->deathSoundClips[kDeathSound]);
            audio->Play();
        } else {
            Log::Warning("DamageManager '" + name() +
                         "': the fighter has no second death sound, so it dies silently; give its "
                         "deathSoundClips at least two clips");
        }
    }

    MakeRagdoll();
    // Has to follow MakeRagdoll, which enables the colliders of the whole body; a character
    // controller counted among them would be switched back on in the opposite order.
    if (auto* controller = GetComponent<CharacterController>()) controller->SetEnabled(false);
    if (blackcolour) Burn(AsRenderers(gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>()));
    Invoke(&DamageManager::dummybodyz, kBodyHideDelay);
}

void DamageManager::PedestrianDeath() {
    MakeRagdoll();

    auto* walker = Peers::OwnForSome<IPedestrian>(this);
    // A walker supplies its own agent; the component on this object is used only when there is no
    // walker.
    NavMeshAgent* agent = walker ? walker->agent() : GetComponent<NavMeshAgent>();
    // Stopping an agent is valid only while it is enabled and placed on a navigation mesh, hence
    // all three checks.
    if (agent && agent->enabled() && agent->isOnNavMesh()) {
        agent->SetIsStopped(true);
        agent->SetSpeed(0.0f);
    }
    // A running animator would keep posing the bones and fight the ragdoll physics.
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);

    if (walker && walker->deathSoundClips.size() > kDeathSound) {
        PlayDeathSoundDetached(walker->deathSoundClips[kDeathSound]);
    } else {
        Log::Warning("DamageManager '" + name() +
                     "': the pedestrian has no second death sound, so it dies silently; give its "
                     "deathSoundClips at least two clips");
    }

    if (blackcolour) Burn(AsRenderers(gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>()));
    // Comes last and without a delay; unlike a fighter, a pedestrian leaves no Invoke pending.
    dummybodyz();
}

void DamageManager::PlayDeathSoundDetached(const std::shared_ptr<AudioClip>& clip) {
    auto* body = GetComponent<AudioSource>();
    if (!body || !clip) return;
    // The pedestrian is hidden at once, which would cut its own source off, so the
    // cry comes from a short-lived source left where it fell, set up like its own.
    GameObject* voice = GameObject::Create(name() + " death sound");
    voice->transform()->SetPosition(transform()->position());
    auto* source = voice->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetVolume(body->volume());
    source->SetPitch(body->pitch());
    source->SetSpatialBlend(body->spatialBlend());
    source->SetMinDistance(body->minDistance());
    source->SetMaxDistance(body->maxDistance());
    source->PlayOneShot(clip);
    // Pitch stretches or shortens playback: a 2 s clip at pitch 0.5 lasts 4 s, so the voice object
    // goes after 4.1 s. A pitch of 0 or below counts as 1, which keeps the delay finite and
    // positive.
    const float pitch = body->pitch() > 0.0f ? body->pitch() : 1.0f;
    Destroy(voice, clip->length() / pitch + 0.1f);
}

void DamageManager::HeroDeath() {
    if (auto* animator = GetComponent<Animator>()) animator->Play("dead");
    if (auto* input = Peers::OwnForSome<IHeroInput>(this)) input->SetEnabled(false);
    if (levelmanager* level = levelmanager::instance.Get()) level->failcall();
}

void DamageManager::VehicleWreck() {
    // The health sits on a part of the vehicle, and the vehicle may sit under a container.
    GameObject* root = WeaponHelpers::VehicleRoot(gameObject());
    auto* traffic = Peers::On<IVehicleState>(this, root);
    // Leaves before m_wrecked is set, so wrecked() stays false for a vehicle the player drives.
    if (traffic && traffic->vehicleStatus == VehicleStatus::Player) return;
    m_wrecked = true;

    auto* body = root->GetComponent<Rigidbody>();
    // Set before the shove, because the push depends on mass: 1,500,000 N forward and 600,000 N up
    // on 1000 kg accelerate it by 1500 and 600 m/s² while the force acts.
    if (body) body->SetMass(kWreckMass);
    if (traffic) {
        traffic->vehicleSpeed = 0.0f;
        traffic->vehicleStatus = VehicleStatus::EmptyOff;
    }
    for (IVehicleDriving* driving : Peers::AllOn<IVehicleDriving>(this, root)) {
        driving->driving = false;
        if (GameObject* handle = driving->handleTrigger.Get()) handle->SetTag("Untagged");
        if (GameObject* handle = driving->handleTrigger1.Get()) handle->SetTag("Untagged");
    }
    for (IVehicleCentre* centre : Peers::AllOn<IVehicleCentre>(this, root)) centre->shiftCentre() = {0.0f, 2.0f, 0.0f};

    if (body) {
        const Transform* t = root->transform();
        body->AddForce(t->forward() * kWreckForwardForce + t->up() * kWreckUpForce);
    }

    // Both renderer kinds are gathered so that rigid and skinned parts get the burnt look in one
    // pass.
    std::vector<Renderer*> look = AsRenderers(root->GetComponentsInChildren<MeshRenderer>());
    for (SkinnedMeshRenderer* skinned : root->GetComponentsInChildren<SkinnedMeshRenderer>()) look.push_back(skinned);
    Burn(look);

    if (IWeaponController* weapons = Peers::Published<IWeaponController::ins>(this)) {
        if (IWeaponLauncher* launcher = weapons->CurrentLauncher()) launcher->Unlock();
    }
    Invoke(&DamageManager::dummycarz, kWreckDestroyDelay);
}

// Clearing the kinematic flag hands the body parts to physics, and their colliders let them rest
// on the ground and not fall through it.
void DamageManager::MakeRagdoll() {
    for (Rigidbody* part : gameObject()->GetComponentsInChildren<Rigidbody>()) part->SetIsKinematic(false);
    for (Collider* part : gameObject()->GetComponentsInChildren<Collider>()) part->SetEnabled(true);
}

void DamageManager::Burn(const std::vector<Renderer*>& renderers) const {
    // An empty list would leave the body with nothing to draw.
    if (deadcfx.empty()) return;
    for (Renderer* r : renderers) r->SetMaterials(deadcfx);
}

void DamageManager::dummybodyz() { gameObject()->SetActive(false); }

void DamageManager::dummycarz() {
    GameObject* root = WeaponHelpers::VehicleRoot(gameObject());
    // Destroy takes effect only at the end of the frame, so the wreck is hidden first. This
    // component sits under the root and goes with it.
    root->SetActive(false);
    Destroy(root);
}

}  // namespace qv
