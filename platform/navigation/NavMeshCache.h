#pragma once
#include <cstdint>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSnapshot.h"

namespace qv {

/// Keeps the tiles of the last walk mesh built, keyed by its geometry and
/// settings, so entering the same scene again (every entry into the city builds
/// it afresh) reuses them instead of spending seconds rebuilding.
class NavMeshCache {
public:
    /// Bumped whenever the builder would cut different tiles from the same
    /// geometry, so meshes kept on disk by an older game are not trusted.
    static constexpr std::uint32_t kBuilderRevision = 1;

    /// Never 0. Stable across runs of the same build of the game on one machine.
    static std::uint64_t KeyOf(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    bool Has(std::uint64_t key) const { return key != 0 && key == m_key; }
    /// A copy of the cached mesh when `key` matches, else an output with no mesh.
    NavMeshBuilder::Output Restore(std::uint64_t key) const;
    void Store(std::uint64_t key, const NavMeshBuilder::Output& built);
    void Store(std::uint64_t key, NavMeshSnapshot snapshot);
    void Forget() {
        m_snapshot = {};
        m_key = 0;
    }

private:
    std::uint64_t m_key = 0;
    NavMeshSnapshot m_snapshot;
};

}  // namespace qv
