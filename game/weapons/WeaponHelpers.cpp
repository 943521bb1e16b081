/*
 * Stateless rules that turn a struck collider into the object that takes the damage, pick and keep
 * targets, and make effects. A blow goes from the collider through DamageReceiver to an
 * ApplyDamage message, after ownership is tested on both ends. A target search puts each tagged
 * candidate through StillTargetable and keeps the nearest, measuring to the same AimPoint in both
 * steps.
 */
#include "game/weapons/WeaponHelpers.h"

#include <algorithm>
#include <limits>

#include "game/combat/CombatPeers.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DamagePack.h"
#include "game/core/PeerSeams.h"
#include "game/core/Tags.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace qv {
namespace {

constexpr std::string_view kVehicle = Tags::kVehicle;

/// The object tagged "Vehicle" that `object` is part of, or null.
GameObject* VehicleOf(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        if (o->CompareTag(kVehicle)) return o;
    }
    return nullptr;
}

}  // namespace

bool WeaponHelpers::IsOwnedBy(const GameObject* object, const GameObject* owner) {
    // A shot without an owner spares nobody, since a null owner owns nothing.
    if (!object || !owner) return false;
    for (const GameObject* o = object; o; o = o->parent()) {
        if (o == owner) return true;
    }
    return false;
}

bool WeaponHelpers::HasTag(const GameObject* object, const std::vector<std::string>& tags) {
    if (!object) return false;
    return std::any_of(tags.begin(), tags.end(), [object](const std::string& t) { return object->CompareTag(t); });
}

GameObject* WeaponHelpers::DamageReceiver(Collider* struck) {
    if (!struck) return nullptr;
    GameObject* object = struck->gameObject();
    if (GameObject* vehicle = VehicleOf(object)) {
        // Inside a vehicle the search ends here: with no health found the result is null, and the
        // blow is dropped rather than sent to the struck part.
        auto* health = vehicle->GetComponentInChildren<DamageManager>();
        return health ? health->gameObject() : nullptr;
    }
    // The struck object's own health wins over that of the body it is attached to.
    if (object->GetComponent<DamageManager>()) return object;
    if (Rigidbody* body = struck->attachedRigidbody()) {
        if (body->GetComponent<DamageManager>()) return body->gameObject();
    }
    // No health found: the message still goes to the struck object, whose own
    // components may answer it (props that break, targets that count hits).
    return object;
}

GameObject* WeaponHelpers::VehicleRoot(GameObject* part) {
    if (!part) return nullptr;
    if (auto* body = part->GetComponentInParent<Rigidbody>(true)) return body->gameObject();
    GameObject* vehicle = nullptr;
    // Without a body, the walk climbs through an unbroken run of tagged objects and stops at the
    // first untagged one above it. For a bolt under a tagged door under a tagged car under an
    // untagged street, it returns the car.
    for (GameObject* o = part; o; o = o->parent()) {
        if (o->CompareTag(kVehicle)) {
            vehicle = o;
        } else if (vehicle) {
            break;
        }
    }
    return vehicle ? vehicle : part;
}

bool WeaponHelpers::DeliverDamage(Collider* struck, int damage, GameObject* owner) {
    GameObject* receiver = DamageReceiver(struck);
    if (!receiver || IsOwnedBy(receiver, owner)) return false;
    // An owner parented inside a vehicle has his own collider resolved to the vehicle's health,
    // which he does not own, so the struck object needs its own test.
    if (struck && IsOwnedBy(struck->gameObject(), owner)) return false;
    receiver->SendMessage("ApplyDamage", DamagePack{damage, owner});
    return true;
}

Vector3 WeaponHelpers::AimPoint(const GameObject* target) {
    if (!target) return Vector3::Zero();
    if (const auto* collider = target->GetComponent<Collider>(); collider && collider->enabled()) {
        return collider->bounds().center;
    }
    return target->transform()->position();
}

bool WeaponHelpers::StillTargetable(const GameObject* target, const Vector3& origin, const Vector3& forward,
                                    float coneDegrees, float maxDistance) {
    if (!target || !target->activeInHierarchy()) return false;
    // A target with no DamageManager on its own object is not judged by health.
    if (const auto* health = target->GetComponent<DamageManager>(); health && health->HP <= 0) return false;
    const Vector3 toTarget = AimPoint(target) - origin;
    const float distance = toTarget.Magnitude();
    if (distance > maxDistance) return false;
    // At zero distance there is no direction to measure, so the target counts as inside the cone.
    if (distance <= 0.0f) return true;
    // The cone is a half angle: 60 accepts 60 degrees to either side of forward.
    return Vector3::Angle(forward, toTarget) <= coneDegrees;
}

GameObject* WeaponHelpers::FindTarget(const Vector3& origin, const Vector3& forward,
                                      const std::vector<std::string>& tags, float coneDegrees, float maxDistance,
                                      const GameObject* owner) {
    GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const std::string& tag : tags) {
        for (GameObject* candidate : GameObject::FindGameObjectsWithTag(tag)) {
            // Tested both ways, so the search skips the owner's parts and also whatever the owner
            // sits in, such as a vehicle he is parented to.
            if (IsOwnedBy(candidate, owner) || IsOwnedBy(owner, candidate)) continue;
            if (!StillTargetable(candidate, origin, forward, coneDegrees, maxDistance)) continue;
            const float distance = Vector3::Distance(origin, AimPoint(candidate));
            // On equal distances the first candidate found stays.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = candidate;
            }
        }
    }
    return best;
}

void WeaponHelpers::IgnoreOwnerCollisions(GameObject* projectile, GameObject* owner) {
    if (!projectile || !owner) return;
    const auto mine = projectile->GetComponentsInChildren<Collider>(true);
    const auto theirs = owner->GetComponentsInChildren<Collider>(true);
    // Collisions are ignored pair by pair, so 2 projectile colliders and 10 owner colliders take
    // 20 calls.
    for (Collider* a : mine) {
        for (Collider* b : theirs) Physics::IgnoreCollision(a, b);
    }
}

GameObject* WeaponHelpers::SpawnEffect(const Prefab& effect, const Vector3& position, const Quaternion& rotation,
                                       float plainLifetime) {
    if (!effect) return nullptr;
    if (IWeaponPool* pool = Peers::Published<IWeaponPool::Pool, Component>()) {
        // A pooled copy gets no timed Destroy, which would take it from the pool; a null from the
        // pool falls through to a plain copy.
        if (GameObject* pooled = pool->Spawn(effect, position, rotation)) return pooled;
    }
    GameObject* copy = Instantiate(effect, position, rotation);
    if (copy && plainLifetime > 0.0f) Destroy(copy, plainLifetime);
    return copy;
}

}  // namespace qv
