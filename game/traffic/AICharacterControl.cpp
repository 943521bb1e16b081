#include "game/traffic/AICharacterControl.h"

#include <algorithm>
#include <cmath>

#include "game/core/Tags.h"
#include "game/traffic/AIContoller.h"
#include "game/traffic/ThirdPersonCharacter1.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshHit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr std::size_t kDeathSound = 1;

bool IsVehicle(const Collision& collision) {
    if (collision.collider && collision.collider->CompareTag(Tags::kVehicle)) return true;
    // A car's colliders may sit on its parts while the tag is on the body's root.
    return collision.rigidbody && collision.rigidbody->CompareTag(Tags::kVehicle);
}

}  // namespace

NavMeshAgent* AICharacterControl::agent() const { return agentRef.Get(); }

void AICharacterControl::Start() {
    if (!agentRef) agentRef = GetComponent<NavMeshAgent>();
    if (!character) character = GetComponent<ThirdPersonCharacter1>();
    // The agent carries the body; the character mover turns it.
    if (NavMeshAgent* a = agentRef.Get()) {
        a->SetUpdateRotation(false);
        a->SetUpdatePosition(true);
    }
}

void AICharacterControl::FixedUpdate() {
    if (interval > 1 && Time::frameCount() % static_cast<std::uint64_t>(interval) != 0) return;
    NavMeshAgent* a = agentRef.Get();
    if (!a || !a->isOnNavMesh()) return;

    GameObject* player = AIContoller::manager ? AIContoller::manager->Player.Get() : nullptr;
    const Vector3 here = transform()->position();
    if (player && Vector3::Distance(player->transform()->position(), here) < kFacePlayerDistance) {
        Vector3 toPlayer = player->transform()->position() - here;
        toPlayer.y = 0.0f;
        if (toPlayer.SqrMagnitude() > 1e-6f) transform()->SetRotation(Quaternion::LookRotation(toPlayer));
        a->SetIsStopped(true);
    } else {
        a->SetIsStopped(false);
    }

    if (!a->enabled() || a->pathPending()) return;
    MuckAbout();
    ThirdPersonCharacter1* mover = character.Get();
    if (!mover) return;
    if (a->remainingDistance() > a->stoppingDistance()) {
        mover->Move(a->desiredVelocity() * 0.5f, false, false);
    } else {
        mover->Move(Vector3::Zero(), false, false);
    }
}

void AICharacterControl::MuckAbout() {
    NavMeshAgent* a = agentRef.Get();
    if (!a || !a->isOnNavMesh()) return;
    if (a->desiredVelocity().Magnitude() < kIdleSpeed) a->SetDestination(GetRandomTargetPoint());
}

Vector3 AICharacterControl::GetRandomTargetPoint() {
    const Vector3 here = transform()->position();
    if (boundsSize < 0.0f) {
        const std::vector<Vector3> vertices = NavMesh::Vertices();
        if (vertices.empty()) return here;
        Vector3 lo = vertices.front();
        Vector3 hi = vertices.front();
        for (const Vector3& v : vertices) {
            lo = Vector3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
            hi = Vector3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
        }
        minBoundsPoint = lo;
        maxBoundsPoint = hi;
        boundsSize = Vector3::Distance(lo, hi);
    }
    const Vector3 draw(Random::Range(minBoundsPoint.x, maxBoundsPoint.x),
                       Random::Range(minBoundsPoint.y, maxBoundsPoint.y),
                       Random::Range(minBoundsPoint.z, maxBoundsPoint.z));
    NavMeshHit hit;
    // No pavement near the draw: stay put and draw again at the next stop.
    if (!NavMesh::SamplePosition(draw, hit, boundsSize / 100.0f, kWalkableAreaMask)) return here;
    return hit.position;
}

void AICharacterControl::OnCollisionEnter(Collision& collision) {
    if (!IsVehicle(collision) || !collision.rigidbody) return;
    // The car's speed as it met us: after the step its contact with the body has
    // already slowed it, so the speed read now would undercount a hard hit.
    const NavMeshAgent* a = agentRef.Get();
    const Vector3 ours = a ? a->velocity() : Vector3::Zero();
    const Vector3 before = collision.relativeVelocity + ours;
    const Vector3 now = collision.rigidbody->velocity();
    const Vector3 impact = before.Magnitude() >= now.Magnitude() ? before : now;
    if (impact.Magnitude() <= kKnockDownSpeed) return;
    // The body stood in the car's way as a post for that one step; a car of a ton
    // and more hardly feels a person, so it goes on with what the push cost it.
    Rigidbody* car = collision.rigidbody;
    const float carMass = car->mass();
    const float share = carMass / (carMass + kBodyMass);
    if (car->velocity().Magnitude() < impact.Magnitude() * share) car->SetVelocity(impact * share);
    KnockDown(impact);
}

void AICharacterControl::KnockDown(Vector3 impact) {
    GameObject* body = gameObject();
    Destroy(this);
    if (auto* own = GetComponent<Rigidbody>()) own->SetIsKinematic(true);
    if (auto* own = GetComponent<Collider>()) own->SetIsTrigger(true);
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    if (NavMeshAgent* a = agentRef.Get()) Destroy(a);
    if (auto* mover = GetComponent<ThirdPersonCharacter1>()) mover->SetEnabled(false);

    // The ragdoll: every body below the pedestrian's own falls free, every collider
    // below it takes part again; the first limb gets the car's shove.
    bool shoved = false;
    for (Rigidbody* part : body->GetComponentsInChildren<Rigidbody>(true)) {
        if (part->gameObject() == body) continue;
        part->SetIsKinematic(false);
        if (!shoved) {
            part->SetVelocity(impact * 0.6f + Vector3(0.0f, 3.0f, 0.0f));
            part->SetAngularVelocity(Vector3::Cross(Vector3::Up(), impact.Normalized()) * 6.0f);
            shoved = true;
        }
    }
    for (Collider* part : body->GetComponentsInChildren<Collider>(true)) {
        if (part->gameObject() != body) part->SetEnabled(true);
    }

    if (auto* voice = GetComponent<AudioSource>()) {
        if (deathSoundClips.size() > kDeathSound && deathSoundClips[kDeathSound]) {
            voice->SetClip(deathSoundClips[kDeathSound]);
            voice->Play();
        }
    }
    Destroy(body, kClearDelay);
}

}  // namespace qv
