#pragma once
#include <limits>

#include "game/combat/CombatPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

struct Collision;
class NavMeshAgent;
class ThirdPersonCharacter1;

/// A pedestrian's walk through the city. Every third physics step, while its agent
/// stands on the walk mesh:
///   1. with the player within 10 m it stops and turns to face him;
///   2. otherwise, once it has nowhere to go, it picks a random point of the
///      pavements (inside the walk mesh's bounds, measured the first time) and walks
///      there, its body turned and animated by the character mover at half the
///      agent's steering speed.
/// A car driving faster than 10 m/s into it knocks it down: this component goes,
/// the agent and the animation stop, the ragdoll falls with its cry, and the body is
/// cleared away 10 s later. That fall is not a kill: no health, no mission counter.
class AICharacterControl : public IPedestrian {
public:
    /// metres within which the pedestrian stops and faces the player
    static constexpr float kFacePlayerDistance = 10.0f;
    /// m/s a car must move faster than to knock a pedestrian down
    static constexpr float kKnockDownSpeed = 10.0f;
    /// seconds a knocked-down pedestrian lies before it is cleared away
    static constexpr float kClearDelay = 10.0f;
    /// below this desired speed (m/s) the pedestrian has arrived and picks a new point
    static constexpr float kIdleSpeed = 0.1f;
    /// kg a car pushes aside when it runs a pedestrian down
    static constexpr float kBodyMass = 70.0f;
    /// walk-mesh areas a random point may lie in: plain walkable ground only
    static constexpr int kWalkableAreaMask = 1;

    Ref<NavMeshAgent> agentRef;
    Ref<ThirdPersonCharacter1> character;
    Ref<GameObject> playerRoot;
    Vector3 minBoundsPoint;
    Vector3 maxBoundsPoint;
    /// Diagonal of the walk mesh's box; below 0 until measured.
    float boundsSize = -std::numeric_limits<float>::infinity();
    Ref<GameObject> findTarget;
    int interval = 3;

    NavMeshAgent* agent() const override;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(Collision& collision) override;

    /// Sends an idle pedestrian to a new random point.
    void MuckAbout();
    /// A random point of the walkable area inside the walk mesh's box; where the
    /// pedestrian stands when the box has no walkable point near the draw.
    Vector3 GetRandomTargetPoint();
    /// The fall of a pedestrian hit by a car moving at `impact` (m/s, world space).
    void KnockDown(Vector3 impact);
};

}  // namespace qv
