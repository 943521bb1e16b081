/*
 * Holds one mesh snapshot in memory under a key hashed from the geometry and the settings that
 * shape the mesh. Callers get the key from KeyOf, try Restore, and after a miss build and Store,
 * which replaces what was kept.
 */
#include "platform/navigation/NavMeshCache.h"

#include <utility>

namespace qv {
namespace {

// FNV-1a over raw bytes: the key only has to tell meshes apart on this machine
// (files kept on disk are never shared between machines).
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
        // The length goes in first, so values moved from the end of one vector to the start of the
        // next don't hash alike.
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
    // Hashed field by field, so padding in the struct can't change the key.
    for (const NavMeshGeometry::Volume& v : geometry.volumes()) {
        hash.Bytes(v.corners, sizeof v.corners);
        hash.Bytes(&v.bottom, sizeof v.bottom);
        hash.Bytes(&v.top, sizeof v.top);
        hash.Bytes(&v.walkable, sizeof v.walkable);
    }
    // workerThreads is left out on purpose: it changes how long a build takes, not its mesh.
    const float floats[] = {settings.agentRadius, settings.agentHeight, settings.maxClimb,
                            settings.maxSlope,    settings.cellSize,    settings.cellHeight};
    hash.Bytes(floats, sizeof floats);
    hash.Bytes(&settings.tileSize, sizeof settings.tileSize);
    const std::uint32_t revision = kBuilderRevision;
    hash.Bytes(&revision, sizeof revision);
    // Key 0 means "nothing kept" to Has, so a hash of 0 becomes 1.
    return hash.h == 0 ? 1 : hash.h;
}

NavMeshBuilder::Output NavMeshCache::Restore(std::uint64_t key) const {
    if (!Has(key)) return {};
    NavMeshBuilder::Output out = m_snapshot.Restore();
    if (!out.mesh) return {};
    return out;
}

void NavMeshCache::Store(std::uint64_t key, const NavMeshBuilder::Output& built) {
    Store(key, NavMeshSnapshot::Of(built));
}

void NavMeshCache::Store(std::uint64_t key, NavMeshSnapshot snapshot) {
    // Clears first, so storing an empty snapshot leaves no older mesh behind.
    Forget();
    if (snapshot.empty()) return;
    m_snapshot = std::move(snapshot);
    m_key = key;
}

}  // namespace qv
