#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshAreaTable.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"

namespace qv {

/// Turns the geometry under one tile into walk-mesh tile data: voxelise the
/// triangles, drop ledges and low ceilings, clear the inside of solid boxes, keep
/// an agent radius off the walls, split the walkable cells into regions, trace
/// and simplify their outlines into polygons, and add a height detail mesh. Each
/// call works on its own buffers, so tiles can build on several threads at once.
class NavMeshTileBuilder {
public:
    /// Settings turned into voxel units, shared by every tile of one build.
    struct Config {
        int walkableHeight = 0;
        int walkableClimb = 0;
        int walkableRadius = 0;
        /// cells built round a tile so its edges match its neighbours'
        int borderSize = 0;
        float tileWorldSize = 0.0f;
        float minY = 0.0f;
        float maxY = 0.0f;
    };

    /// What one tile is built from. The vectors belong to the caller.
    struct Input {
        const NavMeshGeometry* geometry = nullptr;
        /// Recast area of each triangle of `geometry`: area id + 1, or 0 for not walkable.
        const std::vector<std::uint8_t>* rasterAreas = nullptr;
        const NavMeshBuildSettings* settings = nullptr;
        const Config* config = nullptr;
        const NavMeshAreaTable* areaTable = nullptr;
        int tileX = 0;
        int tileY = 0;
        /// x and z corner of the tile (without its border)
        float originX = 0.0f;
        float originZ = 0.0f;
        /// Triangles and upright box volumes that touch the tile or its border.
        std::vector<int> triangles;
        std::vector<int> volumes;
    };

    struct FreeTileData {
        void operator()(unsigned char* data) const;
    };
    using TileData = std::unique_ptr<unsigned char, FreeTileData>;

    struct Result {
        /// Empty for a tile with nothing walkable on it.
        TileData data;
        int size = 0;
        int polygonCount = 0;
        /// Set when the tile could not be built.
        std::string error;
    };

    static Config MakeConfig(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry);
    static Result Build(const Input& input);
};

}  // namespace qv
