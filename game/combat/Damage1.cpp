#include "game/combat/Damage1.h"

#include <vector>

#include "game/combat/DamageManager.h"
#include "game/core/Tags.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace qv {

Damage1::Damage1() { ReceiveMessage("Active", &Damage1::Active); }

void Damage1::Start() {
    timetemp = static_cast<float>(Time::time());
    if (RandomTimeActive) TimeActive = Random::Range(TimeActive * 0.5f, TimeActive);
    GameObject* owner = Owner.Get();
    if (!owner) return;
    auto* mine = GetComponent<Collider>();
    auto* theirs = owner->GetComponent<Collider>();
    if (mine && theirs) Physics::IgnoreCollision(mine, theirs);
}

void Damage1::OnEnable() {
    if (Explosive) ExplosionDamage();
}

void Damage1::Active() {
    if (Explosive) ExplosionDamage();
}

void Damage1::ExplosionDamage() {
    // Effects are placed by code just before they are switched on, and so are the
    // fighters they hit; the query must see where everything stands now.
    Physics::SyncTransforms();
    const Vector3 centre = transform()->position();
    std::vector<Ref<Collider>> struck;
    for (Collider* c : Physics::OverlapSphere(centre, ExplosionRadius)) struck.emplace_back(c);

    // A death on the way can hide or destroy later colliders of the list.
    for (const Ref<Collider>& ref : struck) {
        Collider* c = ref.Get();
        if (!c || c->CompareTag(Tags::kPlayer)) continue;
        if (auto* health = c->GetComponent<DamageManager>()) {
            health->ApplyDamage(damage);
        } else {
            // Things with no health of their own may still answer the blow (a level target).
            c->gameObject()->SendMessage("ApplyDamage", DamagePack{damage, Owner});
        }
        if (!ref) continue;
        if (Rigidbody* body = c->attachedRigidbody()) {
            body->AddExplosionForce(ExplosionForce, centre, ExplosionRadius, kUpwardsModifier);
        }
    }
}

void Damage1::NormalDamage(const Collision& collision) {
    GameObject* hit = collision.gameObject;
    if (!hit) return;
    if (auto* health = hit->GetComponent<DamageManager>()) health->ApplyDamage(damage);
}

}  // namespace qv
