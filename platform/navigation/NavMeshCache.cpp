#include "platform/navigation/NavMeshCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstring>

namespace qv {
namespace {

// FNV-1a over raw bytes: the key only has to tell builds of this run apart.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    template <typename T>
    void Vector(const std::vector<T>& v) {
        const std::size_t n = v.size();
        Bytes(&n, sizeof n);
        if (n) Bytes(v.data(), n * sizeof(T));
    }
};

}  // namespace

std::uint64_t NavMeshCache::KeyOf(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    Hasher hash;
    hash.Vector(geometry.vertices());
    hash.Vector(geometry.triangles());
    hash.Vector(geometry.areas());
    for (const NavMeshGeometry::Volume& v : geometry.volumes()) {
        hash.Bytes(v.corners, sizeof v.corners);
        hash.Bytes(&v.bottom, sizeof v.bottom);
        hash.Bytes(&v.top, sizeof v.top);
        hash.Bytes(&v.walkable, sizeof v.walkable);
    }
    const float floats[] = {settings.agentRadius, settings.agentHeight, settings.maxClimb,
                            settings.maxSlope,    settings.cellSize,    settings.cellHeight};
    hash.Bytes(floats, sizeof floats);
    hash.Bytes(&settings.tileSize, sizeof settings.tileSize);
    return hash.h == 0 ? 1 : hash.h;
}

NavMeshBuilder::Output NavMeshCache::Restore(std::uint64_t key) const {
    NavMeshBuilder::Output out;
    if (key == 0 || key != m_key) return out;
    NavMeshBuilder::MeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&m_params))) return out;
    for (const auto& tile : m_tiles) {
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!data) return {};
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(mesh->addTile(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return {};
        }
    }
    out.mesh = std::move(mesh);
    out.areas = m_areas;
    out.tileCount = m_tileCount;
    out.polygonCount = m_polygonCount;
    out.warning = m_warning;
    return out;
}

void NavMeshCache::Store(std::uint64_t key, const NavMeshBuilder::Output& built) {
    Forget();
    if (!built.mesh) return;
    const dtNavMesh* mesh = built.mesh.get();
    m_params = *mesh->getParams();
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header || !tile->data || tile->dataSize <= 0) continue;
        m_tiles.emplace_back(tile->data, tile->data + tile->dataSize);
    }
    m_areas = built.areas;
    m_tileCount = built.tileCount;
    m_polygonCount = built.polygonCount;
    m_warning = built.warning;
    m_key = key;
}

}  // namespace qv
