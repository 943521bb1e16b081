/*
 * Walks a game object over a mesh by holding a slot in a Detour crowd and exchanging state with it
 * around each crowd step. SetDestination and Warp snap a request to the mesh, then RequestTarget
 * or JoinCrowd hands it to the crowd; PushParams resends the walking parameters when one of them
 * changes. BeforeCrowdStep has to run ahead of the step, to notice a transform moved by other
 * code, and AfterCrowdStep behind it, to read the outcome, decide on braking and write the
 * transform. They share m_crowdIndex: while it is negative there is no slot to read or update.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/services/Log.h"

namespace qv {

namespace {

// Once braking inside the stopping distance, the agent only walks on again when
// pushed this much further out, so a crowd jostling at the goal does not stutter.
constexpr float kResumeSlack = 0.1f;
// Metres a destination may move and still be reached by sliding the current path's end.
constexpr float kRetargetReach = 3.0f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

bool IsPending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshCrowd& Crowd() { return NavMeshWorld::Get().crowd(); }

}  // namespace

void NavMeshAgent::OnEnable() {
    m_registered = true;
    Crowd().Register(this);
}

void NavMeshAgent::OnDisable() { Unregister(); }

void NavMeshAgent::OnDestroy() { Unregister(); }

void NavMeshAgent::Unregister() {
    // Disabling and then destroying an agent arrives here twice; the flag lets only the first call
    // reach the crowd.
    if (!m_registered) return;
    m_registered = false;
    Crowd().Unregister(this);
}

// Returns true when the setter must leave its field alone. NaN, infinity and negatives are
// refused, while 0 passes, so a setter that cannot take 0 checks for it separately, as SetHeight
// does.
bool NavMeshAgent::Refuse(const char* field, float value) const {
    if (std::isfinite(value) && value >= 0.0f) return false;
    Log::Warning("NavMeshAgent on '" + name() + "': " + field + " " + std::to_string(value) +
                 " must be a number of 0 or more; kept the old value");
    return true;
}

void NavMeshAgent::SetSpeed(float metresPerSecond) {
    if (Refuse("speed", metresPerSecond)) return;
    m_speed = metresPerSecond;
    PushParams();
}

void NavMeshAgent::SetAcceleration(float metresPerSecondSquared) {
    if (Refuse("acceleration", metresPerSecondSquared)) return;
    m_acceleration = metresPerSecondSquared;
    PushParams();
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    if (Refuse("angular speed", degreesPerSecond)) return;
    // Nothing is pushed: the crowd does not turn the transform, AfterCrowdStep does, and it reads
    // this field afresh on each step.
    m_angularSpeed = degreesPerSecond;
}

void NavMeshAgent::SetStoppingDistance(float metres) {
    if (Refuse("stopping distance", metres)) return;
    m_stoppingDistance = metres;
    // AfterCrowdStep skips its arrival test at a stopping distance of 0, so an agent already
    // braking would never be released there. The brake has to come off here.
    if (m_stoppingDistance == 0.0f && m_arrived) {
        m_arrived = false;
        PushParams();
    }
}

void NavMeshAgent::SetRadius(float metres) {
    if (Refuse("radius", metres)) return;
    m_radius = metres;
    PushParams();
}

void NavMeshAgent::SetHeight(float metres) {
    if (Refuse("height", metres)) return;
    if (metres == 0.0f) {
        Log::Warning("NavMeshAgent on '" + name() + "': height must be above 0; kept the old value");
        return;
    }
    m_height = metres;
    PushParams();
}

void NavMeshAgent::SetAreaMask(int areaMask) {
    m_areaMask = areaMask;
    // Off the mesh the mask is only stored; JoinCrowd looks up the matching filter when the agent
    // gets a slot.
    if (m_crowdIndex < 0) return;
    m_filterType = Crowd().FilterType(static_cast<std::uint32_t>(areaMask));
    PushParams();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (m_isStopped == stopped) return;
    m_isStopped = stopped;
    PushParams();
}

void NavMeshAgent::SetUpdatePosition(bool update) {
    m_updatePosition = update;
    // The transform and the crowd drift apart from here on. Dropping the sync mark keeps
    // BeforeCrowdStep from taking that gap for a teleport once updating is switched on again; the
    // next AfterCrowdStep writes the crowd's position instead.
    if (!update) m_positionSynced = false;
}

void NavMeshAgent::SetUpdateRotation(bool update) { m_updateRotation = update; }

void NavMeshAgent::FillParams(dtCrowdAgentParams& params) const {
    params = dtCrowdAgentParams{};
    // Stopping by request and arriving share one mechanism, a top speed of 0, which leaves the
    // path in place. Either one alone keeps the agent braked.
    const bool braking = m_isStopped || m_arrived;
    params.radius = m_radius;
    params.height = m_height;
    params.maxAcceleration = m_acceleration;
    params.maxSpeed = braking ? 0.0f : m_speed;
    // The floor keeps both ranges above zero for a tiny radius. A radius of 0.3 gives a query
    // range of 3.6 and an optimization range of 9; a radius of 0 counts as 0.1 and gives 1.2 and
    // 3.
    const float reach = std::max(m_radius, 0.1f);
    params.collisionQueryRange = reach * 12.0f;
    params.pathOptimizationRange = reach * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Avoidance steers round other agents. With nobody near it would only shy away
    // from the mesh edges ahead, crawling the last metres to a goal at a wall; the
    // path already keeps the agent off walls. A braking agent only slows down.
    if (!braking && m_hasNeighbours) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = static_cast<unsigned char>(m_filterType);
}

void NavMeshAgent::PushParams() {
    // Setters may run before the agent has a slot. Nothing is lost by returning, as JoinCrowd
    // fills the parameters from the same fields.
    if (m_crowdIndex < 0) return;
    dtCrowdAgentParams params;
    FillParams(params);
    Crowd().crowd()->updateAgentParameters(m_crowdIndex, &params);
}

void NavMeshAgent::WarnOffMesh(const char* what) {
    // JoinCrowd sets the same flag for its own warning and clears it on success, so an agent off
    // the mesh logs once per spell rather than on every call.
    if (m_warnedOffMesh) return;
    m_warnedOffMesh = true;
    if (!NavMeshWorld::Get().built()) {
        Log::Warning("NavMeshAgent on '" + name() + "': " + what +
                     ": no walk mesh is built; build it before sending agents");
    } else {
        Log::Warning("NavMeshAgent on '" + name() + "': " + what + ": it is not on the walk mesh; warp it onto it");
    }
}

// Finds the nearest walkable point, takes a slot there and asks again for a destination that
// survived LeaveCrowd. The agent must not hold a slot already, because m_crowdIndex is
// overwritten. On failure the index stays negative and the transform is not moved.
void NavMeshAgent::JoinCrowd(const Vector3& position) {
    NavMeshWorld& world = NavMeshWorld::Get();
    NavMeshCrowd& crowd = world.crowd();
    if (!crowd.crowd()) return;
    m_filterType = crowd.FilterType(static_cast<std::uint32_t>(m_areaMask));
    Vector3 snapped;
    if (!world.FindNearest(position, NavMesh::kEndpointReach, *crowd.Filter(m_filterType), snapped)) {
        if (!m_warnedOffMesh) {
            m_warnedOffMesh = true;
            Log::Warning("NavMeshAgent on '" + name() + "': nothing walkable within reach of " + Describe(position) +
                         "; it stays off the walk mesh until warped onto it");
        }
        return;
    }
    dtCrowdAgentParams params;
    FillParams(params);
    const int index = crowd.AddAgent(snapped, params);
    if (index < 0) {
        Log::Error("NavMeshAgent on '" + name() + "': the crowd refused the agent; it stays put");
        return;
    }
    // Set before RequestTarget, which uses the index to reach the agent.
    m_crowdIndex = index;
    m_warnedOffMesh = false;
    if (m_hasDestination && !RequestTarget()) {
        m_hasDestination = false;
        m_pathStatus = NavMeshPathStatus::PathInvalid;
    }
    if (m_updatePosition) WritePosition(snapped);
}

void NavMeshAgent::LeaveCrowd() {
    // The destination is kept on purpose: BeforeCrowdStep leaves and rejoins to carry on towards
    // it. Callers that want it gone, such as Warp, clear it themselves.
    if (m_crowdIndex >= 0) Crowd().RemoveAgent(m_crowdIndex);
    m_crowdIndex = -1;
    m_positionSynced = false;
    m_retargetPending = false;
}

// Sends m_destination to the crowd and replaces it with the snapped point on success. Needs a
// valid m_crowdIndex. It tries the cheap ways first, waiting for a path being planned or sliding
// the end of a finished one, and otherwise requests a new plan.
bool NavMeshAgent::RequestTarget() {
    NavMeshWorld& world = NavMeshWorld::Get();
    NavMeshCrowd& crowd = world.crowd();
    const dtQueryFilter* filter = crowd.Filter(m_filterType);
    Vector3 snapped;
    const dtPolyRef ref = world.FindNearest(m_destination, NavMesh::kEndpointReach, *filter, snapped);
    if (!ref) return false;
    const float p[3] = {snapped.x, snapped.y, snapped.z};

    // A fighter re-aims at the hero every frame. Planning from scratch each time
    // would keep a long path pending for ever, so a small move of the goal slides
    // the end of the current path instead, or waits for the path being planned.
    dtCrowdAgent* a = crowd.crowd()->getEditableAgent(m_crowdIndex);
    const float moved = Vector3::Distance(snapped, {a->targetPos[0], a->targetPos[1], a->targetPos[2]});
    // Without a destination targetPos is no goal of ours, so the distance to it means nothing and
    // a full request follows. With one, a goal that moved 2 m may reuse the path, while one that
    // moved 3 m is planned anew.
    if (moved < kRetargetReach && m_hasDestination) {
        if (a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
            m_destination = snapped;
            // AfterCrowdStep calls this method again once the path is valid. Until then
            // m_destination holds the latest goal, so several moves in a row collapse into one
            // retarget.
            m_retargetPending = true;
            return true;
        }
        // Sliding only makes sense when the corridor really ends at the goal. A partial path, or
        // one planned only part of the way, ends somewhere else.
        const bool complete = a->targetState == DT_CROWDAGENT_TARGET_VALID && !a->partial &&
                              a->corridor.getPathCount() > 0 && a->corridor.getLastPoly() == a->targetRef;
        if (complete && a->corridor.moveTargetPosition(p, crowd.query(), filter)) {
            const float* end = a->corridor.getTarget();
            // The slide follows the mesh surface and can halt at an edge, for instance when the
            // goal moved to the far side of a wall. If the end is not within 1 cm of the goal, a
            // full request is made instead.
            if (Vector3::Distance({end[0], end[1], end[2]}, snapped) < 0.01f) {
                std::copy(end, end + 3, a->targetPos);
                a->targetRef = a->corridor.getLastPoly();
                m_destination = snapped;
                m_retargetPending = false;
                return true;
            }
        }
    }

    if (!crowd.crowd()->requestMoveTarget(m_crowdIndex, ref, p)) return false;
    m_retargetPending = false;
    m_destination = snapped;
    m_pathStatus = NavMeshPathStatus::PathInvalid;
    // A new plan lifts the arrival brake so the agent can set off. The slide above leaves it
    // alone, and AfterCrowdStep then judges the distance to the moved end.
    if (m_arrived) {
        m_arrived = false;
        PushParams();
    }
    return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!Finite(target)) {
        Log::Warning("NavMeshAgent on '" + name() + "': destination " + Describe(target) +
                     " is not a number; kept the current path");
        return false;
    }
    NavMeshWorld::Get().Land();  // a mesh on its way is needed now
    if (!isOnNavMesh()) {
        WarnOffMesh("SetDestination ignored");
        return false;
    }
    const Vector3 previous = m_destination;
    // RequestTarget reads the goal from the field, so it is set first and put back on failure.
    // m_hasDestination follows only on success, so RequestTarget still sees whether an earlier
    // goal existed.
    m_destination = target;
    if (!RequestTarget()) {
        m_destination = previous;
        return false;
    }
    m_hasDestination = true;
    return true;
}

Vector3 NavMeshAgent::destination() const { return m_hasDestination ? m_destination : nextPosition(); }

void NavMeshAgent::ResetPath() {
    if (m_crowdIndex >= 0) Crowd().crowd()->resetMoveTarget(m_crowdIndex);
    m_hasDestination = false;
    m_retargetPending = false;
    m_pathStatus = NavMeshPathStatus::PathInvalid;
    if (m_arrived) {
        m_arrived = false;
        PushParams();
    }
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!Finite(position)) {
        Log::Warning("NavMeshAgent on '" + name() + "': warp target " + Describe(position) + " is not a number");
        return false;
    }
    NavMeshWorld& world = NavMeshWorld::Get();
    world.Land();
    NavMeshCrowd& crowd = world.crowd();
    if (!crowd.crowd()) {
        WarnOffMesh("Warp ignored");
        return false;
    }
    Vector3 snapped;
    const int filterType = crowd.FilterType(static_cast<std::uint32_t>(m_areaMask));
    // Searched while the agent still has its slot, so a warp that finds no mesh leaves position,
    // path and destination as they were.
    if (!world.FindNearest(position, NavMesh::kEndpointReach, *crowd.Filter(filterType), snapped)) {
        Log::Warning("NavMeshAgent on '" + name() + "': nothing walkable within reach of warp target " +
                     Describe(position) + "; the agent stays where it is");
        return false;
    }
    LeaveCrowd();
    // Cleared before JoinCrowd, which would otherwise send the agent back towards the old goal.
    m_hasDestination = false;
    m_retargetPending = false;
    m_arrived = false;
    m_pathStatus = NavMeshPathStatus::PathInvalid;
    JoinCrowd(snapped);
    return isOnNavMesh();
}

float NavMeshAgent::remainingDistance() const {
    if (m_crowdIndex < 0 || !m_hasDestination) return 0.0f;
    NavMeshCrowd& crowd = Crowd();
    const dtCrowdAgent* a = crowd.crowd()->getAgent(m_crowdIndex);
    // While the crowd replans a path by itself the old corridor is still being walked, so its
    // length is measured. Only a first plan for a new request counts as infinitely far;
    // pathPending and hasPath draw the same line.
    const bool replanning = IsPending(a->targetState) && a->targetReplan;
    if (IsPending(a->targetState) && !replanning) return INFINITY;
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID && !replanning) return 0.0f;
    const dtPathCorridor& corridor = a->corridor;
    const int polys = corridor.getPathCount();
    if (polys == 0) return 0.0f;
    std::vector<float>& corners = crowd.cornerScratch();
    // Leaves room for two corners per polygon plus both ends, three floats each: 5 polygons give
    // 12 corners and 36 floats. The buffer belongs to the crowd and is resized in place.
    const int maxCorners = polys * 2 + 2;
    corners.resize(static_cast<std::size_t>(maxCorners) * 3);
    int count = 0;
    if (dtStatusFailed(crowd.query()->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                                       polys, corners.data(), nullptr, nullptr, &count, maxCorners))) {
        return Vector3::Distance(nextPosition(), m_destination);
    }
    float total = 0.0f;
    for (int i = 1; i < count; ++i) {
        const float* p = &corners[static_cast<std::size_t>(i - 1) * 3];
        const float* q = &corners[static_cast<std::size_t>(i) * 3];
        total += Vector3::Distance({p[0], p[1], p[2]}, {q[0], q[1], q[2]});
    }
    // A long route is planned in pieces; count the rest as a straight line.
    if (corridor.getLastPoly() != a->targetRef && !a->partial) {
        const float* end = corridor.getTarget();
        total += Vector3::Distance({end[0], end[1], end[2]}, {a->targetPos[0], a->targetPos[1], a->targetPos[2]});
    }
    return total;
}

Vector3 NavMeshAgent::desiredVelocity() const {
    if (m_crowdIndex < 0) return {};
    const float* v = Crowd().crowd()->getAgent(m_crowdIndex)->nvel;
    return {v[0], v[1], v[2]};
}

Vector3 NavMeshAgent::velocity() const {
    if (m_crowdIndex < 0) return {};
    const float* v = Crowd().crowd()->getAgent(m_crowdIndex)->vel;
    return {v[0], v[1], v[2]};
}

bool NavMeshAgent::pathPending() const {
    if (m_crowdIndex < 0 || !m_hasDestination) return false;
    const dtCrowdAgent* a = Crowd().crowd()->getAgent(m_crowdIndex);
    return IsPending(a->targetState) && !a->targetReplan;
}

bool NavMeshAgent::hasPath() const {
    if (m_crowdIndex < 0 || !m_hasDestination) return false;
    const dtCrowdAgent* a = Crowd().crowd()->getAgent(m_crowdIndex);
    return a->targetState == DT_CROWDAGENT_TARGET_VALID || (IsPending(a->targetState) && a->targetReplan);
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    return m_hasDestination ? m_pathStatus : NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (m_crowdIndex < 0) return false;
    return Crowd().crowd()->getAgent(m_crowdIndex)->state != DT_CROWDAGENT_STATE_INVALID;
}

Vector3 NavMeshAgent::nextPosition() const {
    if (m_crowdIndex < 0) return transform()->position();
    const float* p = Crowd().crowd()->getAgent(m_crowdIndex)->npos;
    return {p[0], p[1], p[2]};
}

void NavMeshAgent::WritePosition(const Vector3& position) {
    Transform* t = transform();
    if (t->position() != position) t->SetPosition(position);
    // Read back instead of keeping the argument, so any rounding inside the transform is not
    // mistaken for a move by other code in BeforeCrowdStep.
    m_writtenPosition = t->position();
    m_positionSynced = true;
}

void NavMeshAgent::BeforeCrowdStep() {
    if (m_crowdIndex < 0) return;
    const bool neighbours = Crowd().crowd()->getAgent(m_crowdIndex)->nneis > 0;
    // Pushed only when the answer flips, since it does nothing but switch obstacle avoidance on or
    // off in FillParams.
    if (neighbours != m_hasNeighbours) {
        m_hasNeighbours = neighbours;
        PushParams();
    }
    if (!m_updatePosition || !m_positionSynced) return;
    const Vector3 now = transform()->position();
    // The limit is a squared length, so 1e-8 stands for 0.1 mm. A shift of 1 mm gives 1e-6 and
    // counts as a move.
    if ((now - m_writtenPosition).SqrMagnitude() <= 1e-8f) return;
    // Other code put the object somewhere else (a teleport, a cutscene): carry on
    // from there towards the same destination.
    LeaveCrowd();
    JoinCrowd(now);
}

bool NavMeshAgent::WithinPathEnd(const dtCrowdAgent& a, float limit) const {
    // The crowd already holds the next few corners; only when they stop short of
    // the end and are all within the limit is the whole path walked.
    const Vector3 from{a.npos[0], a.npos[1], a.npos[2]};
    // With no corners to add up, the straight line to the corridor's end stands in for the path.
    if (a.ncorners == 0) {
        const float* end = a.corridor.getTarget();
        return Vector3::Distance(from, {end[0], end[1], end[2]}) <= limit;
    }
    float total = 0.0f;
    Vector3 previous = from;
    for (int i = 0; i < a.ncorners; ++i) {
        const Vector3 corner{a.cornerVerts[i * 3], a.cornerVerts[i * 3 + 1], a.cornerVerts[i * 3 + 2]};
        total += Vector3::Distance(previous, corner);
        // Lets far-off agents leave early. With a limit of 1.5, legs of 0.5 and 0.8 pass at 1.3,
        // and a third leg of 0.4 makes 1.7 and ends the test.
        if (total > limit) return false;
        previous = corner;
    }
    if (a.cornerFlags[a.ncorners - 1] & DT_STRAIGHTPATH_END) return true;
    // The known corners fit the limit but do not reach the end, so the whole corridor has to be
    // measured.
    return remainingDistance() <= limit;
}

void NavMeshAgent::AfterCrowdStep(float dt) {
    if (m_crowdIndex < 0) return;
    if (m_retargetPending && Crowd().crowd()->getAgent(m_crowdIndex)->targetState == DT_CROWDAGENT_TARGET_VALID) {
        RequestTarget();
    }
    const dtCrowdAgent* a = Crowd().crowd()->getAgent(m_crowdIndex);
    if (m_hasDestination) {
        if (a->targetState == DT_CROWDAGENT_TARGET_VALID) {
            m_pathStatus = a->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
        } else if (a->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            m_pathStatus = NavMeshPathStatus::PathInvalid;
        }
    }

    // On a long route the corridor may end at a waypoint short of the goal, and braking there
    // would strand the agent. A partial path does count, as its end is as near as the agent can
    // get.
    const bool pathEndsHere =
        a->targetState == DT_CROWDAGENT_TARGET_VALID && (a->corridor.getLastPoly() == a->targetRef || a->partial);
    if (m_stoppingDistance > 0.0f && m_hasDestination && pathEndsHere) {
        // Start braking early enough to come to rest at the stopping distance.
        const float speedNow = std::sqrt(a->vel[0] * a->vel[0] + a->vel[2] * a->vel[2]);
        // Distance needed to stop from v at deceleration a is v²/(2a): 3.5 m/s at 8 m/s² takes
        // about 0.77 m. With a stopping distance of 1 the brake goes on at about 1.77 m, and at
        // rest the limit shrinks to 1, or 1.1 with the slack.
        const float braking = m_acceleration > 0.0f ? speedNow * speedNow / (2.0f * m_acceleration) : 0.0f;
        const float limit = m_stoppingDistance + braking + (m_arrived ? kResumeSlack : 0.0f);
        const bool arrived = WithinPathEnd(*a, limit);
        if (arrived != m_arrived) {
            m_arrived = arrived;
            PushParams();
        }
    }

    const Vector3 position{a->npos[0], a->npos[1], a->npos[2]};
    if (m_updatePosition) WritePosition(position);
    if (m_updateRotation) {
        const Vector3 flat{a->vel[0], 0.0f, a->vel[2]};
        // Below 1 cm/s the direction is mostly noise, and at zero there is none to look along, so
        // the agent keeps its facing. Height is left out above so slopes do not tilt it.
        if (flat.SqrMagnitude() > 1e-4f) {
            Transform* t = transform();
            const Quaternion current = t->rotation();
            // The step is capped by time: 120 degrees per second over 0.02 s turns at most 2.4
            // degrees.
            const Quaternion turned =
                Quaternion::RotateTowards(current, Quaternion::LookRotation(flat), m_angularSpeed * dt);
            if (!(turned == current)) t->SetRotation(turned);
        }
    }
}

}  // namespace qv
