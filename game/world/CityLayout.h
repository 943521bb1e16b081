#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

/// An axis-aligned rectangle on the ground (x and z, metres).
struct CityRect {
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;

    float width() const { return maxX - minX; }
    float depth() const { return maxZ - minZ; }
    Vector3 center(float y = 0.0f) const { return {(minX + maxX) * 0.5f, y, (minZ + maxZ) * 0.5f}; }
    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
    /// The rectangle grown by `margin` on every side (shrunk when negative).
    CityRect Grown(float margin) const { return {minX - margin, minZ - margin, maxX + margin, maxZ + margin}; }
};

enum class CityBlockKind { Buildings, Park, Plaza };

/// One block between four roads: its pavement runs round the inside of `rect`.
struct CityBlock {
    CityRect rect;
    CityBlockKind kind = CityBlockKind::Buildings;
    /// column (west to east) and row (south to north) in the block grid
    int gridX = 0;
    int gridZ = 0;
};

enum class CityBuildingStyle { Concrete, Brick, Glass };

/// A building: a box standing on its block's pavement level.
struct CityBuilding {
    CityRect rect;
    /// metres from the pavement to the roof
    float height = 0.0f;
    int block = 0;
    CityBuildingStyle style = CityBuildingStyle::Concrete;
    /// index into the wall tint palette
    int tint = 0;
};

/// Directions out of a junction, in the order of CityJunction::roads.
enum class CityHeading { North, East, South, West };

/// A straight road between two neighbouring junctions. Traffic keeps right: the
/// lanes from start to end lie to the right of the centre line seen from start.
struct CityRoad {
    /// centre line, junction centre to junction centre, at road level
    Vector3 start;
    Vector3 end;
    bool alongX = false;
    int fromJunction = -1;
    int toJunction = -1;
};

/// Where roads cross. `roads` holds the road leaving towards each heading, or -1.
struct CityJunction {
    Vector3 position;
    int gridX = 0;
    int gridZ = 0;
    std::array<int, 4> roads = {-1, -1, -1, -1};

    int wayCount() const;
};

/// Everything later systems need to know about the city without walking its
/// objects: the road graph for traffic, blocks and buildings for the map and
/// the missions, street-level spawn points, the harbour and the island. All
/// positions are world space.
struct CityLayout {
    std::uint32_t seed = 0;
    float laneWidth = 3.5f;
    int lanesPerDirection = 2;
    /// full width of every road, kerb to kerb
    float roadWidth = 16.0f;
    /// height of the road surface
    float roadLevel = 0.0f;
    /// height of the pavements and block tops above the road
    float kerbHeight = 0.15f;
    float pavementWidth = 5.0f;
    /// land the city stands on, roads included (the harbour promenade too)
    CityRect bounds;

    int junctionsX = 0;
    int junctionsZ = 0;
    std::vector<CityJunction> junctions;
    std::vector<CityRoad> roads;
    std::vector<CityBlock> blocks;
    std::vector<CityBuilding> buildings;

    /// street-level points on pavements, the first on the harbour promenade
    std::vector<Vector3> spawnPoints;
    /// centres of the open squares, free for mission set pieces
    std::vector<Vector3> missionSites;

    /// the quay edge runs along z = harbourLineZ from harbourMinX to harbourMaxX;
    /// water lies south of it
    float harbourLineZ = 0.0f;
    float harbourMinX = 0.0f;
    float harbourMaxX = 0.0f;
    /// height of the water surface
    float waterLevel = -1.5f;
    Vector3 islandCenter;
    float islandRadius = 0.0f;
    /// landing area on the island where the intro puts the hero
    Vector3 islandSpawn;

    /// Junction at grid column `x`, row `z`, or -1 outside the grid.
    int JunctionAt(int x, int z) const;
    /// Moves every position by `offset`.
    void Translate(const Vector3& offset);
};

}  // namespace qv
