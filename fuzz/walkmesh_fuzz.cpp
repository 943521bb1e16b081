// The walk-mesh file in the data directory is read back at every start. Whatever it
// holds must be refused, or give a mesh that Detour's queries can walk without
// crashing or hanging. The harness puts the right size and checksum in the header,
// so the fuzzer's changes reach the tiles instead of stopping at the checksum.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/navigation/NavMeshCacheFile.h"

namespace {

// Byte offsets of three adjacent 8-byte header fields: key at 16, payload size at 24, checksum at
// 32. The last ends at byte 40, so kHeaderBytes must be at least that for the size check below to
// cover the writes.
constexpr std::size_t kKeyAt = 16;
constexpr std::size_t kSizeAt = 24;
constexpr std::size_t kChecksumAt = 32;

// Made once per process. The process id in the name keeps fuzzers running side by side from
// overwriting each other's files.
const std::filesystem::path& Directory() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() /
                                  ("qorvan-fuzz-walkmesh-" + std::to_string(static_cast<long>(getpid())));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Detour allocates the query with its own allocator, so it has to go back through
// dtFreeNavMeshQuery and not through delete.
struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

// Runs each query type on every ordered pair of sample points, a point with itself included.
// Results are dropped: the harness looks for crashes and hangs, not for right answers.
void WalkTheMesh(const dtNavMesh& mesh) {
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(&mesh, 2048))) return;
    dtQueryFilter filter;
    const float reach[3] = {4.0f, 8.0f, 4.0f};
    std::vector<dtPolyRef> polys(256);
    std::vector<float> straight(256 * 3);
    // Paths between the corners and the middle of each of the first tiles, as the
    // hero's helpers and the fighters ask for them.
    std::vector<float> points;
    // Each used tile adds nine floats, so the limit of 24 is passed at the third tile (27). That
    // gives at most nine points and 81 pairs, which bounds the work per input.
    for (int i = 0; i < mesh.getMaxTiles() && points.size() < 8 * 3; ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // A slot of the tile array that holds no tile has a null header.
        if (!tile || !tile->header) continue;
        const float* lo = tile->header->bmin;
        const float* hi = tile->header->bmax;
        for (float f : {0.1f, 0.5f, 0.9f}) {
            for (int k = 0; k < 3; ++k) points.push_back(lo[k] + (hi[k] - lo[k]) * f);
        }
    }
    for (std::size_t a = 0; a + 3 <= points.size(); a += 3) {
        for (std::size_t b = 0; b + 3 <= points.size(); b += 3) {
            dtPolyRef from = 0, to = 0;
            float fromPos[3], toPos[3];
            // The search can succeed and still find no polygon within reach; the reference is then
            // 0, so both are tested.
            if (dtStatusFailed(query->findNearestPoly(&points[a], reach, &filter, &from, fromPos)) || !from) continue;
            if (dtStatusFailed(query->findNearestPoly(&points[b], reach, &filter, &to, toPos)) || !to) continue;
            int count = 0;
            if (dtStatusFailed(query->findPath(from, to, fromPos, toPos, &filter, polys.data(), &count,
                                               static_cast<int>(polys.size())))) {
                continue;
            }
            int corners = 0;
            query->findStraightPath(fromPos, toPos, polys.data(), count, straight.data(), nullptr, nullptr, &corners,
                                    static_cast<int>(straight.size() / 3));
            float t = 0.0f, normal[3];
            int hits = 0;
            // Reuses polys for the polygons the ray crosses, which overwrites the path. It has to
            // stay after findStraightPath, which reads that path.
            query->raycast(from, fromPos, toPos, &filter, &t, normal, polys.data(), &hits,
                           static_cast<int>(polys.size()));
            float height = 0.0f;
            query->getPolyHeight(to, toPos, &height);
            float closest[3];
            bool over = false;
            query->closestPointOnPoly(to, fromPos, closest, &over);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Besides refusing inputs with no full header, this keeps the unsigned subtraction below from
    // wrapping.
    if (size < qv::NavMeshCacheFile::kHeaderBytes) return 0;
    std::vector<unsigned char> file(data, data + size);
    const std::uint64_t payload = size - qv::NavMeshCacheFile::kHeaderBytes;
    const std::uint64_t checksum =
        qv::NavMeshCacheFile::Checksum(file.data() + qv::NavMeshCacheFile::kHeaderBytes, payload);
    std::memcpy(file.data() + kSizeAt, &payload, sizeof payload);
    std::memcpy(file.data() + kChecksumAt, &checksum, sizeof checksum);
    // The key stays as the fuzzer made it. Reading it back here lets the file name and the Load
    // call agree with the header.
    std::uint64_t key = 0;
    std::memcpy(&key, file.data() + kKeyAt, sizeof key);

    const std::filesystem::path path = qv::NavMeshCacheFile::PathFor(Directory(), key);
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), out);
        std::fclose(out);
    }
    const qv::NavMeshCacheFile::LoadResult loaded = qv::NavMeshCacheFile::Load(Directory(), key);
    // The name depends on the key, so files left behind would pile up, one for each new key.
    std::filesystem::remove(path);
    if (loaded.status != qv::NavMeshCacheFile::LoadStatus::Loaded) return 0;
    const qv::NavMeshBuilder::Output restored = loaded.snapshot.Restore();
    if (restored.mesh) WalkTheMesh(*restored.mesh);
    return 0;
}
