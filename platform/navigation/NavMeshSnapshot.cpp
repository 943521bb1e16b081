/*
 * Copies each filled tile out of a built mesh, and makes a new Detour mesh by adding those copies
 * in the same order. When restoring fails, the output carries an error and no mesh, because the
 * mesh is handed over only after the last tile has been added.
 */
#include "platform/navigation/NavMeshSnapshot.h"

#include <DetourAlloc.h>

#include <cstring>

namespace qv {

NavMeshSnapshot NavMeshSnapshot::Of(const NavMeshBuilder::Output& built) {
    NavMeshSnapshot snapshot;
    if (!built.mesh) return snapshot;
    const dtNavMesh* mesh = built.mesh.get();
    snapshot.params = *mesh->getParams();
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Slots without tile data are skipped, so the snapshot can hold fewer tiles than
        // getMaxTiles.
        if (!tile || !tile->header || !tile->data || tile->dataSize <= 0) continue;
        snapshot.tiles.emplace_back(tile->data, tile->data + tile->dataSize);
    }
    snapshot.usedAreas = built.areas.usedAreas();
    snapshot.tileCount = built.tileCount;
    snapshot.polygonCount = built.polygonCount;
    snapshot.warning = built.warning;
    return snapshot;
}

NavMeshBuilder::Output NavMeshSnapshot::Restore() const {
    NavMeshBuilder::Output out;
    NavMeshBuilder::MeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        out.error = "the kept walk mesh has parameters Detour refuses";
        return out;
    }
    for (const auto& tile : tiles) {
        // The mesh will free this block through Detour, so it must come from dtAlloc.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!data) {
            out.error = "out of memory for the kept walk mesh";
            return out;
        }
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // The mesh does not take over a tile it refuses, so the block is freed here.
            dtFree(data);
            out.error = "a tile of the kept walk mesh does not fit it";
            return out;
        }
    }
    out.mesh = std::move(mesh);
    out.areas.Assign(usedAreas);
    out.tileCount = tileCount;
    out.polygonCount = polygonCount;
    out.warning = warning;
    return out;
}

}  // namespace qv
