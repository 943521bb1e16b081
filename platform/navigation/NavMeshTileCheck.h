#pragma once
#include <DetourNavMesh.h>

#include <cstddef>
#include <string>
#include <vector>

namespace qv {

/// Checks a walk mesh that comes from outside the game (the file kept on disk)
/// before Detour sees any of it. Detour trusts its tile data: a count, an index,
/// a neighbour link or a portal that does not add up makes it read out of
/// bounds, write before its own arrays or walk polygons in a circle forever, and
/// the mesh parameters size its allocations. So everything Detour would follow
/// is checked here against what the game's builder makes: whole tiles of convex
/// ground polygons wound one way, reciprocal links between polygons that share
/// an edge, portals lying on the tile side they name, detail meshes with triangles
/// and boundary edges, search trees that stay inside their tile, tiles where the
/// grid puts them, and no more tiles or polygons than a city can need.
class NavMeshTileCheck {
public:
    /// Most tiles a walk mesh may have (the builder refuses more): a square of
    /// 256 tiles a side, about 13 km at the city's tile size.
    static constexpr int kMaxTiles = 1 << 16;
    /// Most grid cells the tiles of one mesh may span; a query walks them all.
    static constexpr long long kMaxTileSpan = 1 << 20;
    /// Detour's polygon ids keep at least 10 bits for the salt.
    static constexpr unsigned kMaxIdBits = 22;

    /// Empty when `size` bytes at `data` form one whole, consistent tile as the
    /// builder makes them, else what is wrong with it.
    static std::string TileProblem(const unsigned char* data, std::size_t size);
    /// Empty when the parameters and tiles (each of which passed TileProblem)
    /// make a mesh Detour can hold as it is, else what is wrong.
    static std::string MeshProblem(const dtNavMeshParams& params, const std::vector<std::vector<unsigned char>>& tiles);
};

}  // namespace qv
