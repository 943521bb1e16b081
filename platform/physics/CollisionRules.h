#pragma once
#include <array>
#include <cstdint>
#include <memory>

class btCollisionDispatcher;
class btCollisionObject;
class btOverlapFilterCallback;
class btOverlappingPairCache;

namespace qv {

class Collider;

/// Who may touch whom: the layer collision matrix, collider pairs told to
/// ignore each other, and colliders of one body never touching. Installed into
/// the Bullet world, it filters broadphase pairs, contact generation (whole
/// objects and each child of a body's compound) and the exact trigger tests.
/// Layers are read live from the GameObjects, so a change counts from the next step.
class CollisionRules {
public:
    CollisionRules();
    ~CollisionRules();

    /// Back to everything colliding with everything.
    void Reset() { m_layerMasks.fill(~0u); }
    bool LayersCollide(int a, int b) const { return (m_layerMasks[Clamp(a)] >> Clamp(b)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);

    bool ShouldCollide(const Collider& a, const Collider& b) const;
    /// ShouldCollide for two objects that are one collider each; compound bodies pass (filtered per child).
    bool ObjectsMayTouch(const btCollisionObject* a, const btCollisionObject* b) const;

    static bool IsIgnoring(const Collider& a, const Collider& b);
    /// Records or clears a pair (both ways); false when nothing changed.
    static bool SetIgnore(Collider& a, Collider& b, bool ignore);

    /// Hooks these rules into a Bullet world (Bullet's compound hooks are process-wide: one world at a time).
    void Install(btCollisionDispatcher& dispatcher, btOverlappingPairCache& pairs);

private:
    static int Clamp(int layer) { return layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    std::array<std::uint32_t, 32> m_layerMasks{};
    std::unique_ptr<btOverlapFilterCallback> m_pairFilter;
};

}  // namespace qv
