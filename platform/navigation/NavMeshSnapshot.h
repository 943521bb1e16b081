#pragma once
#include <DetourNavMesh.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"

namespace qv {

/// A built walk mesh as plain bytes: the mesh parameters, each tile's data in
/// the order the tiles were joined, and what the world needs beside them. Restoring
/// joins the tiles in the same order, so the restored mesh has the same polygon
/// ids, and so the same paths, as the one it was taken from.
struct NavMeshSnapshot {
    dtNavMeshParams params{};
    std::vector<std::vector<unsigned char>> tiles;
    /// Area ids the mesh uses (bit i = area i); the flag table is rebuilt from it.
    std::uint32_t usedAreas = 0;
    int tileCount = 0;
    int polygonCount = 0;
    std::string warning;

    bool empty() const { return tiles.empty(); }
    /// Copies the tiles out of a built mesh (empty for an output without one).
    static NavMeshSnapshot Of(const NavMeshBuilder::Output& built);
    /// A fresh mesh made from the tiles; an output with no mesh and `error` set
    /// when Detour refuses them.
    NavMeshBuilder::Output Restore() const;
};

}  // namespace qv
