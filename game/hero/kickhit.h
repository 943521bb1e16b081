#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The super kick's contact, on the hero's "superkick" trigger (enabled only while a
/// kick is on). A vehicle it touches is wrecked, stopped and thrown forward and up, and
/// the kick ends there; a pedestrian or a street fighter is hurt, falls as a ragdoll
/// and is hidden 5 s later. Only the latest victim is remembered for that removal.
class kickhit : public Component {
public:
    /// seconds a kicked pedestrian or fighter lies before it is hidden
    static constexpr float kRemoveDelay = 5.0f;
    /// kg a kicked vehicle weighs, so the throw lands it nearby
    static constexpr float kVehicleMass = 1000.0f;

    /// strength of the vehicle knock-back
    float hitforce = 100000.0f;
    /// health a kick removes from pedestrians and fighters
    int damage = 100;
    /// The last pedestrian or fighter kicked, waiting for removal.
    Ref<GameObject> hittedobj;

    void OnTriggerEnter(Collider& other) override;

    /// Hides the latest victim.
    void humandead();
    /// The pedestrian falls limp: bodies loose, colliders on, agent and animation stopped.
    void humandummy();
    /// The fighter's death, then it falls limp with its fighting switched off.
    void Enemyfighterdummy();

private:
    void KickVehicle(Collider& other);
    /// The hero whose kick this is: the way he faces throws the vehicle.
    const Transform* Kicker() const;
    void Hurt(GameObject* victim) const;
    void MakeRagdoll(GameObject* victim) const;
};

}  // namespace qv
