/*
 * Counts the roads at a junction, finds junctions by grid cell and shifts a planned city to
 * another place in the world.
 */
#include "game/world/CityLayout.h"

namespace qv {

int CityJunction::wayCount() const {
    int count = 0;
    for (int road : roads) count += road >= 0 ? 1 : 0;
    return count;
}

int CityLayout::JunctionAt(int x, int z) const {
    // Tested first because in a grid 5 wide, x = 5 would otherwise index the first junction of the
    // next row.
    if (x < 0 || z < 0 || x >= junctionsX || z >= junctionsZ) return -1;
    return z * junctionsX + x;
}

void CityLayout::Translate(const Vector3& offset) {
    auto moveRect = [&](CityRect& r) {
        r.minX += offset.x;
        r.maxX += offset.x;
        r.minZ += offset.z;
        r.maxZ += offset.z;
    };
    moveRect(bounds);
    for (CityJunction& j : junctions) j.position += offset;
    for (CityRoad& r : roads) {
        r.start += offset;
        r.end += offset;
    }
    for (CityBlock& b : blocks) moveRect(b.rect);
    for (CityBuilding& b : buildings) moveRect(b.rect);
    for (Vector3& p : spawnPoints) p += offset;
    for (Vector3& p : missionSites) p += offset;
    harbourLineZ += offset.z;
    harbourMinX += offset.x;
    harbourMaxX += offset.x;
    // Absolute heights follow the offset; kerbHeight and building heights are relative, so they
    // stay.
    waterLevel += offset.y;
    roadLevel += offset.y;
    islandCenter += offset;
    islandSpawn += offset;
}

}  // namespace qv
