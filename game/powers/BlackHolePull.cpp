/*
 * Draws bodies to the object's position with forces in the physics step, and hurts those near the
 * middle on a timer run in the frame update. The two sides make separate overlap queries, each
 * with its own radius, but share the centre and the layer mask.
 */
#include "game/powers/BlackHolePull.h"

#include <algorithm>
#include <set>

#include "game/weapons/WeaponHelpers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace qv {

void BlackHolePull::OnEnable() {
    m_biteTimer = 0.0f;
    m_pulled = 0;
}

void BlackHolePull::Update() {
    if (GameObject* d = disk.Get()) {
        d->transform()->SetLocalRotation(d->transform()->localRotation() *
                                         Quaternion::AngleAxis(spin * Time::deltaTime(), Vector3::Up()));
    }
    m_biteTimer += Time::deltaTime();
    if (biteSeconds > 0.0f && m_biteTimer >= biteSeconds) {
        // Subtracting keeps the overshoot: at 0.52 s with a 0.5 s interval, 0.02 s counts towards
        // the next bite.
        m_biteTimer -= biteSeconds;
        Bite();
    }
}

void BlackHolePull::FixedUpdate() {
    const Vector3 core = transform()->position();
    const GameObject* owner = Owner.Get();
    std::set<Rigidbody*> seen;
    m_pulled = 0;
    for (Collider* c : Physics::OverlapSphere(core, radius, layers, QueryTriggerInteraction::Ignore)) {
        Rigidbody* body = c->attachedRigidbody();
        // One body can own several colliders, and the set keeps its force from being added once
        // for each.
        if (!body || body->isKinematic() || !seen.insert(body).second) continue;
        if (WeaponHelpers::IsOwnedBy(body->gameObject(), owner)) continue;
        Vector3 in = core - body->gameObject()->transform()->position();
        const float distance = in.Magnitude();
        if (distance < 1e-3f) continue;
        in = in / distance;
        // With a radius of 14, a body 7 m away gets 1.5 times the pull, or 33 m/s² at the default.
        // The clamp holds the factor at 1 when a collider reaches inside the radius but its body's
        // origin lies outside.
        const float closeness = 1.0f + (1.0f - std::clamp(distance / radius, 0.0f, 1.0f));
        const Vector3 round = Vector3::Cross(Vector3::Up(), in).Normalized();
        body->AddForce(in * (pull * closeness) + round * swirl + Vector3::Up() * lift, ForceMode::Acceleration);
        ++m_pulled;
    }
}

void BlackHolePull::Bite() {
    if (biteDamage <= 0) return;
    GameObject* owner = Owner.Get();
    std::set<GameObject*> bitten;
    for (Collider* c :
         Physics::OverlapSphere(transform()->position(), coreRadius, layers, QueryTriggerInteraction::Ignore)) {
        GameObject* receiver = WeaponHelpers::DamageReceiver(c);
        // A body with several colliders in the core is bitten once.
        if (!receiver || !bitten.insert(receiver).second) continue;
        WeaponHelpers::DeliverDamage(c, biteDamage, owner);
    }
}

}  // namespace qv
