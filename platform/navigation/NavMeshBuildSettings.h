#pragma once
#include <string>

namespace qv {

/// How the walk mesh is cut out of the scene's geometry. Agent sizes are the
/// widest and tallest walker the mesh must fit (pedestrians and fighters share
/// it); cells are the voxel grid the geometry is sampled on, and tiles are
/// square pieces of that grid built one at a time, so a whole city never needs
/// one giant grid in memory.
struct NavMeshBuildSettings {
    /// metres: the mesh keeps this far from walls and building fronts
    float agentRadius = 0.3f;
    /// metres of headroom a surface needs to count as walkable
    float agentHeight = 1.8f;
    /// metres an agent steps up or down without a ramp (kerbs, stairs)
    float maxClimb = 0.4f;
    /// degrees: steeper surfaces are not walkable (below 90)
    float maxSlope = 45.0f;
    /// metres: horizontal size of a voxel; smaller follows walls closer but builds slower
    float cellSize = 0.3f;
    /// metres: vertical size of a voxel
    float cellHeight = 0.2f;
    /// cells along one side of a tile (a 128-cell tile at 0.3 m is 38.4 m across)
    int tileSize = 128;
    /// threads that build tiles; 0: every core the process may run on but one
    /// (NavMeshBuilder::DefaultWorkerCount)
    int workerThreads = 0;

    /// Empty when the settings can build a mesh, else what is wrong with them.
    std::string Problem() const;
};

}  // namespace qv
