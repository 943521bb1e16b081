#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshPath.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace qv {

/// A walker on the walk mesh (a pedestrian, a fighter chasing the hero). The
/// crowd plans its path, steers it round walls and other agents and moves it.
///
/// While enabled it is in the crowd: on enable it snaps to the mesh within
/// NavMesh::kEndpointReach of its transform; without a mesh there it is off the
/// mesh until a build or a Warp brings it on. While a background build is in
/// flight it waits where it stands; SetDestination and Warp land that build first. After each crowd step it writes
/// its transform's position (height taken from the mesh) when updatePosition is
/// on, and turns towards where it is going at angularSpeed when updateRotation
/// is on. If other code moves the transform, the agent is placed where it was
/// put and walks on to its destination. Nearing the end of its path it brakes at
/// its acceleration so as to stop stoppingDistance short of it, and waits there;
/// isStopped brakes the same way but keeps the path. Agents only steer round each
/// other while they have neighbours. Disabling or destroying it takes it out of
/// the crowd.
class NavMeshAgent : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// metres per second at full walk
    float speed() const { return m_speed; }
    void SetSpeed(float metresPerSecond);
    /// metres per second squared, for speeding up and braking
    float acceleration() const { return m_acceleration; }
    void SetAcceleration(float metresPerSecondSquared);
    /// degrees per second the transform turns towards the walking direction
    float angularSpeed() const { return m_angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond);
    /// metres short of the path's end at which the agent brakes and stops
    float stoppingDistance() const { return m_stoppingDistance; }
    void SetStoppingDistance(float metres);
    /// metres: how far other agents keep from it
    float radius() const { return m_radius; }
    void SetRadius(float metres);
    /// metres
    float height() const { return m_height; }
    void SetHeight(float metres);
    /// Areas the agent may walk on (bit i = area i).
    int areaMask() const { return m_areaMask; }
    void SetAreaMask(int areaMask);
    bool isStopped() const { return m_isStopped; }
    void SetIsStopped(bool stopped);
    bool updatePosition() const { return m_updatePosition; }
    void SetUpdatePosition(bool update);
    bool updateRotation() const { return m_updateRotation; }
    void SetUpdateRotation(bool update);

    /// Asks for a path to the mesh point nearest `target` (within
    /// NavMesh::kEndpointReach); it is planned in the next crowd step. False when
    /// the agent is not on the mesh (warned once) or the target is off the mesh.
    bool SetDestination(const Vector3& target);
    /// Where the agent was last sent (a point on the mesh), or where it stands.
    Vector3 destination() const;
    /// Clears the path; the agent brakes to a stop.
    void ResetPath();
    /// Moves the agent straight to the mesh point nearest `position` and clears
    /// its path. False (warned) when there is no mesh there.
    bool Warp(const Vector3& position);

    /// Metres along the path to its end; 0 without a path, infinity while it is planned.
    float remainingDistance() const;
    /// Velocity the agent steers for (after avoiding others), m/s.
    Vector3 desiredVelocity() const;
    Vector3 velocity() const;
    /// True from SetDestination until the path is planned.
    bool pathPending() const;
    bool hasPath() const;
    /// Whether the current path reaches the destination. Invalid without a path.
    NavMeshPathStatus pathStatus() const;
    bool isOnNavMesh() const;
    /// Where the crowd has the agent now (differs from the transform while updatePosition is off).
    Vector3 nextPosition() const;

private:
    friend class NavMeshCrowd;

    void Unregister();
    void JoinCrowd(const Vector3& position);
    void LeaveCrowd();
    void BeforeCrowdStep();
    void AfterCrowdStep(float dt);
    /// True when the rest of the path is no longer than `limit` metres.
    bool WithinPathEnd(const dtCrowdAgent& agent, float limit) const;
    void FillParams(dtCrowdAgentParams& params) const;
    void PushParams();
    bool RequestTarget();
    void WritePosition(const Vector3& position);
    void WarnOffMesh(const char* what);
    bool Refuse(const char* field, float value) const;

    float m_speed = 3.5f;
    float m_acceleration = 8.0f;
    float m_angularSpeed = 120.0f;
    float m_stoppingDistance = 0.0f;
    float m_radius = 0.3f;
    float m_height = 1.8f;
    int m_areaMask = NavMesh::kAllAreas;
    bool m_isStopped = false;
    bool m_updatePosition = true;
    bool m_updateRotation = true;

    /// Index in the crowd, -1 while off the mesh.
    int m_crowdIndex = -1;
    int m_filterType = 0;
    bool m_registered = false;
    bool m_hasDestination = false;
    Vector3 m_destination{};
    /// Braking inside the stopping distance.
    bool m_arrived = false;
    /// A new destination waits for the path being planned.
    bool m_retargetPending = false;
    NavMeshPathStatus m_pathStatus = NavMeshPathStatus::PathInvalid;
    /// True while the transform holds the position this agent last wrote.
    bool m_positionSynced = false;
    Vector3 m_writtenPosition{};
    bool m_warnedOffMesh = false;
    /// Other agents were close in the last crowd step.
    bool m_hasNeighbours = false;
};

}  // namespace qv
