#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

class Collider;

/// The rules every weapon-system damage dealer shares: who a blow goes to, who is
/// never hurt, where a weapon aims at a body, which target a seeker picks, and how
/// effects are made (from the pool when it keeps them).
class WeaponHelpers {
public:
    /// True when `object` is `owner` or lies below it: a weapon never hurts its owner.
    static bool IsOwnedBy(const GameObject* object, const GameObject* owner);
    /// True when the object's tag is one of `tags`.
    static bool HasTag(const GameObject* object, const std::vector<std::string>& tags);

    /// The object whose health a blow on `struck` reaches. A vehicle keeps its health
    /// on a child, so for a struck object tagged "Vehicle" (or a part of a vehicle's
    /// body) it is the object of the first DamageManager among the vehicle's children;
    /// a collider on a limb reaches the body it belongs to when the limb has no
    /// health of its own. Null when there is nobody to hurt.
    static GameObject* DamageReceiver(Collider* struck);
    /// The vehicle `part` belongs to: the object of the physics body it moves with, or
    /// without one the outermost of the objects tagged "Vehicle" it sits in; `part`
    /// itself when neither. Never a container the vehicle sits under.
    static GameObject* VehicleRoot(GameObject* part);
    /// Sends "ApplyDamage" with a DamagePack of `damage` and `owner` to the object whose
    /// health `struck` stands for, unless that is the owner. True when it was sent.
    static bool DeliverDamage(Collider* struck, int damage, GameObject* owner);

    /// The point a weapon aims at on a body: the centre of its collider when it has
    /// one, else its position.
    static Vector3 AimPoint(const GameObject* target);
    /// The nearest live object tagged with one of `tags` within `maxDistance` of
    /// `origin` and within `coneDegrees` of `forward`, never `owner` or a dead body.
    static GameObject* FindTarget(const Vector3& origin, const Vector3& forward, const std::vector<std::string>& tags,
                                  float coneDegrees, float maxDistance, const GameObject* owner);
    /// True while `target` is still worth aiming at: alive, active, in range and cone.
    static bool StillTargetable(const GameObject* target, const Vector3& origin, const Vector3& forward,
                                float coneDegrees, float maxDistance);

    /// Keeps a freshly fired projectile's colliders from colliding with its owner's.
    static void IgnoreOwnerCollisions(GameObject* projectile, GameObject* owner);

    /// A copy of `effect` at the pose: a pooled one when the weapon system's pool keeps
    /// that template (it hides itself when done), else a plain copy destroyed after
    /// `plainLifetime` seconds (kept when 0 or less). Null for an empty template.
    static GameObject* SpawnEffect(const Prefab& effect, const Vector3& position, const Quaternion& rotation,
                                   float plainLifetime);
};

}  // namespace qv
