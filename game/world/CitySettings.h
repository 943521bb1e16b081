#pragma once
#include <string>

namespace qv {

/// The shape of the generated city. The defaults give a city of 9 x 9 blocks,
/// about 1.25 km square, with a harbour along its south side and the intro's
/// island offshore: about 1.6 km from the north edge to the island.
struct CitySettings {
    /// blocks along x (west to east) and z (south to north)
    int blocksX = 9;
    int blocksZ = 9;
    /// metres: side of a block, pavement included
    float blockSize = 120.0f;
    /// lanes in each direction on every road
    int lanesPerDirection = 2;
    /// metres: width of one lane
    float laneWidth = 3.5f;
    /// metres: pavement strip around each block, inside its edge
    float pavementWidth = 5.0f;
    /// metres: height of the pavement kerb above the road
    float kerbHeight = 0.15f;
    /// share of blocks (0..1) that become parks
    float parkShare = 0.08f;
    /// open squares kept free for missions (at least 1)
    int plazaCount = 6;
    /// metres: tallest towers (city centre) and lowest buildings (edges)
    float maxBuildingHeight = 140.0f;
    float minBuildingHeight = 9.0f;
    /// metres: depth of the harbour promenade between the south road and the quay
    float promenadeDepth = 40.0f;
    /// metres: radius of the island and how far offshore its centre lies from the quay
    float islandRadius = 75.0f;
    float islandOffshore = 260.0f;
    /// metres between lamp posts along a pavement
    float lampSpacing = 60.0f;
    /// street-level spawn points along the pavements (at least 12)
    int spawnPointCount = 24;
    /// build the walk mesh at the end of CityBuilder::Build
    bool buildNavMesh = true;
    /// metres: the walk mesh covers this far from the city centre in x and z (the
    /// whole city when it is larger than the city)
    float navMeshHalfExtent = 10000.0f;

    /// Empty when the settings make a city, else what is wrong, for the log.
    std::string Problem() const;
    /// Road width: lanes both ways plus a metre of gutter on each side.
    float roadWidth() const { return 2.0f * static_cast<float>(lanesPerDirection) * laneWidth + 2.0f; }
    /// Distance from one road centre line to the next.
    float pitch() const { return blockSize + roadWidth(); }
};

}  // namespace qv
