#pragma once
#include <DetourNavMesh.h>

#include <cstdint>
#include <vector>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace qv {

/// Keeps the tiles of the last walk mesh built, keyed by its geometry and
/// settings, so entering the same scene again (every entry into the city builds
/// it afresh) reuses them instead of spending seconds rebuilding.
class NavMeshCache {
public:
    static std::uint64_t KeyOf(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    /// A copy of the cached mesh when `key` matches, else an output with no mesh.
    NavMeshBuilder::Output Restore(std::uint64_t key) const;
    void Store(std::uint64_t key, const NavMeshBuilder::Output& built);
    void Forget() {
        m_tiles.clear();
        m_key = 0;
    }

private:
    std::uint64_t m_key = 0;
    dtNavMeshParams m_params{};
    std::vector<std::vector<unsigned char>> m_tiles;
    NavMeshAreaTable m_areas;
    int m_tileCount = 0;
    int m_polygonCount = 0;
    std::string m_warning;
};

}  // namespace qv
