/*
 * Strikes a body once and then removes the shot. A hit arrives by the physics contact callback or
 * by Sweep along a path covered in code. Both routes drop bodies that Passes lets through and end
 * in Strike, where m_struck makes the first strike the only one. Strike then hurts the body, makes
 * the effect, frees the trails and destroys the shot.
 */
#include "game/weapons/ProjectileHit.h"

#include <vector>

#include "game/weapons/Explosion.h"
#include "game/weapons/WeaponHelpers.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/TrailRenderer.h"

namespace qv {

void ProjectileHit::Start() {
    if (LifeTime > 0.0f) Destroy(gameObject(), LifeTime);
}

bool ProjectileHit::Passes(const Collider* c) const {
    if (!c) return true;
    const GameObject* object = c->gameObject();
    if (WeaponHelpers::IsOwnedBy(object, gameObject())) return true;
    if (WeaponHelpers::IsOwnedBy(object, Owner.Get())) return true;
    return WeaponHelpers::HasTag(object, IgnoreTag);
}

void ProjectileHit::OnCollisionEnter(Collision& collision) {
    if (m_struck || Passes(collision.collider)) return;
    Vector3 point = transform()->position();
    // Used when no contact is reported: the surface is taken to face back along the flight.
    Vector3 normal = -transform()->forward();
    if (!collision.contacts.empty()) {
        point = collision.contacts.front().point;
        normal = collision.contacts.front().normal;
    }
    Strike(collision.collider, point, normal);
}

bool ProjectileHit::Sweep(const Vector3& from, const Vector3& to) {
    // A spent shot still answers true, so a caller that asks again learns that the flight is over.
    if (m_struck) return true;
    const Vector3 path = to - from;
    const float length = path.Magnitude();
    // A shot that has not moved has no direction, and the division below would be by zero.
    if (length <= 0.0f) return false;
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, path / length, length, HitLayer, QueryTriggerInteraction::Ignore)) {
        if (Passes(hit.collider)) continue;
        transform()->SetPosition(hit.point);
        Strike(hit.collider, hit.point, hit.normal);
        return true;
    }
    return false;
}

void ProjectileHit::Strike(Collider* struck, const Vector3& point, const Vector3& normal) {
    if (m_struck) return;
    m_struck = true;
    GameObject* owner = Owner.Get();
    const Ref<ProjectileHit> self(this);
    WeaponHelpers::DeliverDamage(struck, Damage, owner);
    // The damage message can run code that destroys this shot, so no member is read until the
    // reference is checked.
    if (!self) return;

    const Quaternion facing = normal.SqrMagnitude() > 0.0f ? Quaternion::LookRotation(normal) : transform()->rotation();
    if (GameObject* effect = WeaponHelpers::SpawnEffect(Effect, point, facing, EffectLifeTime)) {
        for (Explosion* blast : effect->GetComponentsInChildren<Explosion>(true)) {
            blast->Owner = owner;
            blast->IgnoreTag = IgnoreTag;
        }
    }

    // Trails are left behind to fade instead of vanishing with the shot.
    for (TrailRenderer* trail : gameObject()->GetComponentsInChildren<TrailRenderer>()) {
        // A trail on the shot's own object cannot be detached from it and goes with it.
        if (trail->gameObject() == gameObject()) continue;
        GameObject* part = trail->gameObject();
        part->transform()->SetParent(nullptr);
        trail->SetEmitting(false);
        Destroy(part, TrailLinger);
    }
    Destroy(gameObject());
}

}  // namespace qv
