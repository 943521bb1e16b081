#include "game/weapons/Explosion.h"

#include <algorithm>
#include <vector>

#include "game/weapons/WeaponHelpers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace qv {

void Explosion::OnEnable() { m_exploded = false; }

void Explosion::Update() {
    if (!m_exploded) Explode();
}

void Explosion::Explode() {
    if (m_exploded) return;
    m_exploded = true;
    // Blasts are placed by code just before they are shown; bodies that moved this
    // frame must be seen where they are now.
    Physics::SyncTransforms();
    const Vector3 centre = transform()->position();
    GameObject* owner = Owner.Get();

    std::vector<Ref<Collider>> inside;
    for (Collider* c : Physics::OverlapSphere(centre, Radius, HitLayer, QueryTriggerInteraction::Ignore)) {
        inside.emplace_back(c);
    }

    std::vector<Ref<GameObject>> hurt;
    std::vector<Ref<Rigidbody>> pushed;
    for (const Ref<Collider>& ref : inside) {
        // A death on the way can hide or destroy colliders later in the list.
        Collider* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        GameObject* object = c->gameObject();
        if (WeaponHelpers::IsOwnedBy(object, owner) || WeaponHelpers::HasTag(object, IgnoreTag)) continue;

        GameObject* receiver = WeaponHelpers::DamageReceiver(c);
        if (receiver && std::find(hurt.begin(), hurt.end(), Ref<GameObject>(receiver)) == hurt.end()) {
            hurt.emplace_back(receiver);
            WeaponHelpers::DeliverDamage(c, Damage, owner);
        }
        if (!ref) continue;
        Rigidbody* body = c->attachedRigidbody();
        if (body && !WeaponHelpers::IsOwnedBy(body->gameObject(), owner) &&
            std::find(pushed.begin(), pushed.end(), Ref<Rigidbody>(body)) == pushed.end()) {
            pushed.emplace_back(body);
            body->AddExplosionForce(Force, centre, Radius, UpwardsModifier);
        }
    }
}

}  // namespace qv
