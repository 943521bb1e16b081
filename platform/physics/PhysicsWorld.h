#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CollisionRules.h"
#include "platform/physics/PhysicsEvents.h"

class btBroadphaseInterface;
class btCompoundShape;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btVector3;

namespace qv {

class Collider;
class Rigidbody;
class StaticColliderGroup;
class Transform;

/// The engine side of the physics module: owns the Bullet world and keeps it
/// in step with the scene. Game code talks to Physics, Rigidbody and the
/// colliders; they talk to this.
///
/// Each physics step (after the FixedUpdate pass):
///   1. transforms written by code since the last step move their bodies and
///      colliders (teleports; a static collider moved after its first step
///      becomes a kinematic mover), MovePosition/MoveRotation targets are set,
///   2. Bullet steps by exactly dt (one substep, no interpolation),
///   3. moving bodies write their poses back into their transforms,
///   4. trigger overlaps are tested exactly on the new poses and trigger and
///      collision callbacks are delivered (see PhysicsEvents).
///
/// Broadphase pairing: static colliders never pair with other static or
/// kinematic ones; a trigger pairs with another collider when at least one of
/// the two can move (a body, a character controller, a collider code has
/// moved, a trigger riding on a body). CollisionRules filters the rest.
class PhysicsWorld final : public EngineSystem {
public:
    /// What a collision object's user index says it stands for (its user pointer is that thing).
    static constexpr int kColliderObject = 1;
    static constexpr int kBodyObject = 2;
    /// The merged static colliders of a StaticColliderGroup: a compound whose child shapes
    /// each point at their collider (the object itself points at no collider).
    static constexpr int kStaticGroupObject = 3;

    /// The world, created (and registered with the engine) on first use.
    static PhysicsWorld& Get();
    /// The world if anything has created it yet, else nullptr.
    static PhysicsWorld* IfCreated();

    void OnPhysicsStep(float dt) override;
    void OnReset() override;
    /// Files the scene's static colliders straight into the broadphase's tree of still
    /// things and builds that tree, so the first steps of play do not.
    void OnSceneOpened() override;

    btDiscreteDynamicsWorld& dynamics();
    btBroadphaseInterface& broadphase();

    void AddCollider(Collider& c);
    /// Leaves the world without exit callbacks.
    void RemoveCollider(Collider& c);
    /// The shape, trigger flag or centre changed: rebuilds in place, keeping the collider's pairs.
    void RebuildCollider(Collider& c);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Re-files the body's broadphase entry after a kinematic switch or when it gains or loses its first shape.
    void RefileBody(Rigidbody& body);
    /// Puts a collider that is not part of a compound into the world as its own object.
    void AddStandalone(Collider& c);
    void RemoveStandalone(Collider& c);

    const CollisionRules& rules() const { return m_rules; }
    /// Changes the layer matrix; contacts already held between those layers are dropped.
    void SetLayersCollide(int a, int b, bool collide);
    /// Changes an ignore pair; contacts already held between the two are dropped.
    void SetIgnore(Collider& a, Collider& b, bool ignore);

    /// Moves bodies and colliders whose transforms code has written.
    void SyncTransforms();
    /// The collider's transform, as it is now, is what the world already has.
    void MarkSynced(const Collider& c);
    /// Only the colliders and bodies created since the last step (cheap; queries call it).
    void FlushPlacements();
    /// Wakes every dynamic body whose box touches [lo, hi] (its support moved or vanished).
    void WakeBodiesIn(const btVector3& lo, const btVector3& hi);
    /// Drops the cached contacts of the collider's object so filtering changes apply at once.
    void ForgetContacts(const Collider& c);
    /// The nearest active body a collider on `c`'s object would join, or nullptr.
    Rigidbody* BodyFor(const Collider& c) const;
    /// The group component is going: its merged colliders stay merged until they leave.
    void ForgetGroup(StaticColliderGroup& group);
    /// The merged collision object holding `c`, or nullptr when it is not merged.
    const btCollisionObject* GroupObjectOf(const Collider& c) const;
    /// Number of collision objects in the world (bodies, colliders, merged groups).
    int collisionObjectCount() const;

    /// The collider behind a collision object (`childIndex` selects a body's child shape).
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    /// The body a collision object belongs to (a body, or a trigger riding on one), or nullptr.
    static Rigidbody* BodyOfObject(const btCollisionObject* object);

private:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void EnsureWorld();
    void DestroyWorld();
    void SyncCollider(Collider& c);
    void MoveStandalone(Collider& c);
    void ApplyGravityAndDamping(float dt);
    void WriteBack();
    void DropPending(const void* item);
    void TendBroadphase();
    void RebuildStillTree();

    // A StaticColliderGroup's merged object: its colliders' shapes at their world poses
    // under an object that stays at the origin.
    struct StaticGroup {
        std::unique_ptr<btCompoundShape> shape;
        std::unique_ptr<btCollisionObject> object;
        std::vector<Collider*> members;
        StaticColliderGroup* owner = nullptr;
    };
    StaticGroup* GroupFor(const Collider& c);
    void JoinGroup(StaticGroup& group, Collider& c);
    void LeaveGroup(Collider& c);
    void FileStatic(btCollisionObject& o);
    static bool GroupChildAabb(const Collider& c, btVector3& lo, btVector3& hi);

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;

    // Colliders in the world, and beside each the transform stamp it was last synced
    // at: the per-step scan reads only this array and the stamps.
    struct Watched {
        const Transform* transform;
        std::uint64_t stamp;
    };
    std::vector<Collider*> m_colliders;
    std::vector<Watched> m_watched;
    std::vector<Rigidbody*> m_bodies;
    std::vector<std::unique_ptr<StaticGroup>> m_groups;
    // Scratch for the transforms code moved since the last step.
    std::vector<Transform*> m_changed;
    // The colliders in the world by transform (a list through Collider::m_nextOnTransform).
    std::unordered_map<const Transform*, Collider*> m_onTransform;
    std::vector<Collider*> m_toSync;
    std::vector<Collider*> m_pendingColliders;
    std::vector<Rigidbody*> m_pendingBodies;
    // Static colliders so large (a ground slab) that they would spoil the static
    // broadphase tree for every query: kept among the movers instead.
    std::vector<btCollisionObject*> m_largeStatics;
    int m_staticsSinceRebuild = 0;
    std::uint64_t m_lastStaticAddStep = 0;
    CollisionRules m_rules;
    PhysicsEvents m_events;

    Vector3 m_gravity{0.0f, -9.81f, 0.0f};
    std::uint64_t m_stepCount = 0;
    std::uint32_t m_nextId = 0;
    float m_stepSeconds = 0.02f;
    bool m_registered = false;
};

}  // namespace qv
