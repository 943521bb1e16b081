/*
 * Keeps the list of registered agents and the Detour crowd that moves them. Agents can register
 * before there is a mesh; Attach builds a crowd and asks each agent to join it, while Detach drops
 * the crowd but keeps the list. AddAgent and RemoveAgent keep m_onMesh in step with the crowd, so
 * a full one is doubled by Grow. Area masks map to filter slots that outlast a crowd, and
 * ApplyFilters writes them into each new one.
 */
#include "platform/navigation/NavMeshCrowd.h"

#include <DetourCrowd.h>

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshAreaTable.h"
#include "platform/services/Log.h"

namespace qv {

void NavMeshCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

// Slot 0 is taken up front with all bits set, so FilterType can fall back on it.
NavMeshCrowd::NavMeshCrowd() { m_filterMasks.push_back(0xffffffffu); }

NavMeshCrowd::~NavMeshCrowd() = default;

// The new crowd replaces m_crowd only after init succeeds, so a failure changes neither the crowd
// nor the capacity.
bool NavMeshCrowd::MakeCrowd(int capacity) {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, kMaxAgentRadius, m_mesh)) {
        Log::Error("walk mesh crowd: no memory for " + std::to_string(capacity) + " agents; agents stay put");
        return false;
    }
    m_crowd = std::move(crowd);
    m_capacity = capacity;
    ApplyFilters();
    return true;
}

// Rewrites every slot from m_filterMasks, since a newly made crowd starts with Detour's default
// filters.
void NavMeshCrowd::ApplyFilters() {
    if (!m_crowd || !m_areas) return;
    for (std::size_t i = 0; i < m_filterMasks.size(); ++i) {
        dtQueryFilter* filter = m_crowd->getEditableFilter(static_cast<int>(i));
        filter->setIncludeFlags(m_areas->IncludeFlags(m_filterMasks[i]));
        filter->setExcludeFlags(0);
    }
}

void NavMeshCrowd::Attach(dtNavMesh* mesh, dtNavMeshQuery* query, const NavMeshAreaTable* areas) {
    Detach();
    m_mesh = mesh;
    m_query = query;
    m_areas = areas;
    // Doubled until all registered agents fit: 64 agents keep 64, 65 get 128.
    int capacity = kInitialCapacity;
    while (capacity < static_cast<int>(m_agents.size())) capacity *= 2;
    if (!MakeCrowd(capacity)) return;
    for (NavMeshAgent* agent : m_agents) agent->JoinCrowd(agent->transform()->position());
}

void NavMeshCrowd::Detach() {
    // The indices belong to the crowd about to be freed, so no agent may keep one.
    for (NavMeshAgent* agent : m_agents) {
        agent->m_crowdIndex = -1;
        agent->m_positionSynced = false;
    }
    m_crowd.reset();
    m_mesh = nullptr;
    m_query = nullptr;
    m_areas = nullptr;
    m_capacity = 0;
    m_onMesh = 0;
}

void NavMeshCrowd::Forget() {
    Detach();
    m_agents.clear();
    m_filterMasks.assign(1, 0xffffffffu);
    m_warnedFilters = false;
}

void NavMeshCrowd::Register(NavMeshAgent* agent) {
    if (std::find(m_agents.begin(), m_agents.end(), agent) != m_agents.end()) return;
    m_agents.push_back(agent);
    if (m_crowd) agent->JoinCrowd(agent->transform()->position());
}

void NavMeshCrowd::Unregister(NavMeshAgent* agent) {
    const auto it = std::find(m_agents.begin(), m_agents.end(), agent);
    if (it == m_agents.end()) return;
    agent->LeaveCrowd();
    m_agents.erase(it);
}

int NavMeshCrowd::AddAgent(const Vector3& position, const dtCrowdAgentParams& params) {
    if (!m_crowd) return -1;
    // If growing fails, the old full crowd stays and addAgent returns -1, which is not counted.
    if (m_onMesh >= m_capacity) Grow();
    const float p[3] = {position.x, position.y, position.z};
    const int index = m_crowd->addAgent(p, &params);
    if (index >= 0) ++m_onMesh;
    return index;
}

void NavMeshCrowd::RemoveAgent(int index) {
    if (!m_crowd || index < 0) return;
    m_crowd->removeAgent(index);
    --m_onMesh;
}

// Detour fixes the agent limit at init, so this copies the agents out, builds a crowd of twice the
// size and adds them again.
void NavMeshCrowd::Grow() {
    struct Saved {
        NavMeshAgent* agent;
        float position[3];
        float velocity[3];
        dtCrowdAgentParams params;
        unsigned char targetState;
        dtPolyRef targetRef;
        float targetPos[3];
    };
    std::vector<Saved> saved;
    for (NavMeshAgent* agent : m_agents) {
        if (agent->m_crowdIndex < 0) continue;
        const dtCrowdAgent* a = m_crowd->getAgent(agent->m_crowdIndex);
        Saved s{agent, {}, {}, a->params, a->targetState, a->targetRef, {}};
        std::copy(a->npos, a->npos + 3, s.position);
        std::copy(a->vel, a->vel + 3, s.velocity);
        std::copy(a->targetPos, a->targetPos + 3, s.targetPos);
        saved.push_back(s);
    }
    std::unique_ptr<dtCrowd, CrowdDeleter> old = std::move(m_crowd);
    const int oldCapacity = m_capacity;
    if (!MakeCrowd(m_capacity * 2)) {
        m_crowd = std::move(old);
        m_capacity = oldCapacity;
        return;
    }
    m_onMesh = 0;
    for (const Saved& s : saved) {
        const int index = m_crowd->addAgent(s.position, &s.params);
        // The new crowd hands out its own indices, so the old one is overwritten, with -1 if the
        // agent could not be added.
        s.agent->m_crowdIndex = index;
        if (index < 0) continue;
        ++m_onMesh;
        dtCrowdAgent* a = m_crowd->getEditableAgent(index);
        // addAgent starts an agent at rest, so its velocity is put back by hand.
        std::copy(s.velocity, s.velocity + 3, a->vel);
        // The route itself is not carried over; requesting the target again makes the crowd plan
        // it anew.
        const bool moving = s.targetState != DT_CROWDAGENT_TARGET_NONE &&
                            s.targetState != DT_CROWDAGENT_TARGET_FAILED &&
                            s.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
        if (moving) m_crowd->requestMoveTarget(index, s.targetRef, s.targetPos);
    }
}

int NavMeshCrowd::FilterType(std::uint32_t areaMask) {
    for (std::size_t i = 0; i < m_filterMasks.size(); ++i) {
        if (m_filterMasks[i] == areaMask) return static_cast<int>(i);
    }
    if (m_filterMasks.size() >= static_cast<std::size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
        if (!m_warnedFilters) {
            Log::Warning("walk mesh crowd: agents use more than " + std::to_string(DT_CROWD_MAX_QUERY_FILTER_TYPE) +
                         " different area masks; the extra ones walk on every area");
            m_warnedFilters = true;
        }
        return 0;
    }
    // Slots are only appended, so indices handed out earlier stay valid until Forget resets the
    // list.
    m_filterMasks.push_back(areaMask);
    ApplyFilters();
    return static_cast<int>(m_filterMasks.size() - 1);
}

const dtQueryFilter* NavMeshCrowd::Filter(int filterType) const {
    return m_crowd ? m_crowd->getFilter(filterType) : nullptr;
}

void NavMeshCrowd::Update(float dt) {
    // The negated test also turns away a NaN time step.
    if (!m_crowd || !(dt > 0.0f)) return;
    // Both loops walk m_agents itself, so these hooks must not register or unregister agents.
    for (NavMeshAgent* agent : m_agents) agent->BeforeCrowdStep();
    m_crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : m_agents) agent->AfterCrowdStep(dt);
}

}  // namespace qv
