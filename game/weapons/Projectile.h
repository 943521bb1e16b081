#pragma once
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Rigidbody.h"

namespace qv {

/// A simple thrown or fired body that bursts on contact: it starts with a set
/// velocity in the world's x-y plane, and on its first collision leaves an
/// explosion where it is, lets its trail (its first child) linger a while, and is
/// gone at once.
class Projectile : public Component {
public:
    /// The explosion made where it bursts (may be empty).
    Prefab ExplosionPrefab;
    /// seconds the explosion stays
    float DestroyExplosion = 4.0f;
    /// seconds the first child (a trail) lingers after the burst
    float DestroyChildren = 2.0f;
    /// metres per second along world x and y at start
    Vector2 Velocity{};
    /// Its physics body.
    Ref<Rigidbody> rb;

    void Start() override;
    void OnCollisionEnter(Collision& collision) override;

    bool burst() const { return m_burst; }

private:
    bool m_burst = false;
};

}  // namespace qv
