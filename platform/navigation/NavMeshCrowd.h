#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgentParams;

namespace qv {

class NavMeshAgent;
class NavMeshAreaTable;

/// Every enabled NavMeshAgent, and the crowd simulation that steers the ones on
/// the mesh round each other and the walls. Agents are kept in the order they
/// were enabled and always stepped in that order, so a run replays exactly.
///
/// Each step: agents pick up outside moves of their transforms, the crowd plans
/// and moves everyone by the frame time, then agents write their transforms. The
/// crowd grows when it is full, keeping everyone's state. A new mesh starts a new
/// crowd that every registered agent rejoins where it stands.
class NavMeshCrowd {
public:
    NavMeshCrowd();
    ~NavMeshCrowd();
    NavMeshCrowd(const NavMeshCrowd&) = delete;
    NavMeshCrowd& operator=(const NavMeshCrowd&) = delete;

    /// A mesh was built: start a crowd on it and bring every registered agent onto it.
    void Attach(dtNavMesh* mesh, dtNavMeshQuery* query, const NavMeshAreaTable* areas);
    /// The mesh is going away: every agent leaves it (and stays registered).
    void Detach();
    /// Drops the crowd and the agent list (the world was reset).
    void Forget();

    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    void Update(float dt);

    /// Adds an agent at a point on the mesh; the crowd's index, or -1.
    int AddAgent(const Vector3& position, const dtCrowdAgentParams& params);
    void RemoveAgent(int index);
    /// Crowd filter slot for an area mask (slot 0 lets every area through).
    int FilterType(std::uint32_t areaMask);
    const dtQueryFilter* Filter(int filterType) const;

    dtCrowd* crowd() const { return m_crowd.get(); }
    dtNavMeshQuery* query() const { return m_query; }
    int capacity() const { return m_capacity; }
    int agentsOnMesh() const { return m_onMesh; }
    /// Corner buffer for remaining-distance walks (x, y, z per corner).
    std::vector<float>& cornerScratch() { return m_corners; }

    static constexpr int kInitialCapacity = 64;
    /// Largest radius the crowd plans its neighbour grid for; larger agents still work.
    static constexpr float kMaxAgentRadius = 1.0f;

private:
    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };

    bool MakeCrowd(int capacity);
    void ApplyFilters();
    void Grow();

    std::unique_ptr<dtCrowd, CrowdDeleter> m_crowd;
    dtNavMesh* m_mesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
    const NavMeshAreaTable* m_areas = nullptr;
    std::vector<NavMeshAgent*> m_agents;
    std::vector<std::uint32_t> m_filterMasks;
    std::vector<float> m_corners;
    int m_capacity = 0;
    int m_onMesh = 0;
    bool m_warnedFilters = false;
};

}  // namespace qv
