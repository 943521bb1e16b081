/*
 * Sorts whatever the kick's trigger touches by tag and applies the matching result. A vehicle is
 * dealt with at once in KickVehicle, which then switches the trigger sphere off. A pedestrian or
 * fighter is stored in hittedobj, hurt, turned into a ragdoll and later hidden by a delayed
 * humandead. The ragdoll steps and the removal take their victim from hittedobj and not from an
 * argument, so it has to be set before they are called.
 */
#include "game/hero/kickhit.h"

#include "game/combat/CombatPeers.h"
#include "game/combat/DamageManager.h"
#include "game/core/PeerSeams.h"
#include "game/core/Tags.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "game/weapons/WeaponHelpers.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

/// Element of the death sounds a kicked pedestrian cries out.
constexpr std::size_t kDeathSound = 1;

// A component on the object itself wins over one further down; the search below it includes
// inactive children.
template <typename T>
T* OnSelfOrChildren(GameObject* object) {
    if (T* own = object->GetComponent<T>()) return own;
    return object->GetComponentInChildren<T>(true);
}

}  // namespace

void kickhit::OnTriggerEnter(Collider& other) {
    GameObject* struck = other.gameObject();
    if (struck->CompareTag(Tags::kVehicle)) {
        KickVehicle(other);
    } else if (struck->CompareTag(Tags::kHuman)) {
        Log::Info("Human is " + struck->name());
        // Must come before humandummy, which does nothing while hittedobj is empty.
        hittedobj = struck;
        humandummy();
        Hurt(struck);
        Invoke(&kickhit::humandead, kRemoveDelay);
    } else if (struck->CompareTag("Enemyfighter")) {
        hittedobj = struck;
        Hurt(struck);
        Enemyfighterdummy();
        Invoke(&kickhit::humandead, kRemoveDelay);
    }
}

void kickhit::KickVehicle(Collider& other) {
    GameObject* struck = other.gameObject();
    if (GameObject* health = WeaponHelpers::DamageReceiver(&other)) {
        if (auto* manager = health->GetComponent<DamageManager>()) manager->Dead();
    }
    Log::Info("vehicle is " + struck->name());
    GameObject* vehicle = WeaponHelpers::VehicleRoot(struck);
    Log::Info("hitted obj is " + vehicle->name());

    Rigidbody* body = vehicle->GetComponent<Rigidbody>();
    // Falls back to the body the touched collider belongs to when the vehicle's root carries none.
    // With neither, the vehicle is still stopped but not thrown.
    if (!body) body = other.attachedRigidbody();
    // Set before the push, so that the same kick throws light and heavy vehicles alike.
    if (body) body->SetMass(kVehicleMass);
    if (auto* traffic = Peers::On<IVehicleState>(this, vehicle)) {
        traffic->vehicleSpeed = 0.0f;
        traffic->vehicleStatus = VehicleStatus::EmptyOff;
    }
    if (auto* driving = Peers::On<IVehicleDriving>(this, vehicle)) driving->driving = false;
    if (auto* handling = Peers::On<IVehicleCentre>(this, vehicle)) handling->shiftCentre() = Vector3(0.0f, 2.0f, 0.0f);
    if (body) {
        const Transform* hero = Kicker();
        // With the default hitforce of 100000 this is 5,000,000 forward and 2,000,000 up, a push
        // about 22 degrees above the way he faces.
        body->AddForce(hero->forward() * (hitforce * 50.0f) + hero->up() * (hitforce * 20.0f));
    }
    // One vehicle per kick: the kick is spent on it.
    if (auto* sphere = GetComponent<SphereCollider>()) sphere->SetEnabled(false);
}

const Transform* kickhit::Kicker() const {
    // The hero by his body's movement, not by the scene root: heroes sit under a container.
    if (const auto* hero = GetComponentInParent<ThirdPersonCharacter>(true)) return hero->transform();
    if (const auto* body = GetComponentInParent<Rigidbody>(true)) return body->transform();
    // The last fallback means the result is never null, and KickVehicle uses it unchecked.
    return transform();
}

// Prefers health on the victim itself over health on a child. A victim with neither loses no
// health, but still falls and is removed.
void kickhit::Hurt(GameObject* victim) const {
    auto* health = victim->GetComponent<DamageManager>();
    if (!health) health = victim->GetComponentInChildren<DamageManager>(true);
    if (health) health->ApplyDamage(damage);
}

// Lets physics move every body part and gives each one contact. The callers switch the animator
// off afterwards, as it would go on posing the same bones.
void kickhit::MakeRagdoll(GameObject* victim) const {
    for (Rigidbody* part : victim->GetComponentsInChildren<Rigidbody>(true)) part->SetIsKinematic(false);
    for (Collider* part : victim->GetComponentsInChildren<Collider>(true)) part->SetEnabled(true);
}

void kickhit::humandummy() {
    GameObject* victim = hittedobj.Get();
    if (!victim) return;
    MakeRagdoll(victim);
    auto* walker = Peers::On<IPedestrian>(this, victim);
    // A pedestrian component names its own agent, even if that is none; the search runs only for
    // victims without that component.
    NavMeshAgent* agent = walker ? walker->agent() : OnSelfOrChildren<NavMeshAgent>(victim);
    if (agent) {
        // An agent that is disabled or off the mesh cannot take a stop request, so only its speed
        // is zeroed.
        if (agent->enabled() && agent->isOnNavMesh()) agent->SetIsStopped(true);
        agent->SetSpeed(0.0f);
    }
    if (auto* animator = OnSelfOrChildren<Animator>(victim)) animator->SetEnabled(false);
    auto* voice = OnSelfOrChildren<AudioSource>(victim);
    // The clip used is the second one, so a pedestrian with a single clip falls silently.
    if (voice && walker && walker->deathSoundClips.size() > kDeathSound) {
        voice->PlayOneShot(walker->deathSoundClips[kDeathSound]);
    }
}

void kickhit::Enemyfighterdummy() {
    GameObject* victim = hittedobj.Get();
    if (!victim) return;
    auto* fighter = Peers::On<IEnemyFighter>(this, victim);
    if (fighter) fighter->Death();
    MakeRagdoll(victim);
    if (fighter) fighter->SetEnabled(false);
    // Done after MakeRagdoll, so that enabling the colliders there cannot undo it.
    if (auto* controller = victim->GetComponent<CharacterController>()) controller->SetEnabled(false);
    if (auto* animator = OnSelfOrChildren<Animator>(victim)) animator->SetEnabled(false);
}

void kickhit::humandead() {
    if (GameObject* victim = hittedobj.Get()) {
        victim->SetActive(false);
        // Forgetting the victim makes a further pending call do nothing.
        hittedobj = nullptr;
    }
}

}  // namespace qv
