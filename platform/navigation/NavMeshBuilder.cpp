/*
 * Turns registered triangles and volumes into one Detour mesh made of square tiles. Build checks
 * its input, marks the triangles flat enough to walk on, and sorts triangles and volumes into the
 * tiles they touch. Tiles are then built independently, on worker threads or on the calling thread
 * when there are none, each into its own result slot. Once the workers are joined, the calling
 * thread alone adds the tiles to the mesh, in grid order. A failed check returns early with a text
 * in the output's error and no mesh.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/math/Mathf.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshTileBuilder.h"
#include "platform/navigation/NavMeshTileCheck.h"
#include "platform/services/Log.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace qv {

namespace {

// Recast's rasteriser takes the area per triangle: 0 for solid-only, else id + 1.
std::vector<std::uint8_t> RasterAreas(const NavMeshGeometry& geometry, float maxSlope) {
    // The slope limit becomes a limit on the normal's upward part, which saves an arc cosine per
    // triangle: 45 degrees gives about 0.707, and a flat floor has 1.
    const float minUp = std::cos(maxSlope * Mathf::kDeg2Rad);
    const std::vector<float>& v = geometry.vertices();
    const std::vector<int>& t = geometry.triangles();
    // Triangles skipped below keep RC_NULL_AREA. They still go into the tile lists later, because
    // they block even though they can't be walked on.
    std::vector<std::uint8_t> out(geometry.areas().size(), RC_NULL_AREA);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int area = geometry.areas()[i];
        if (area == NavMesh::kNotWalkableArea) continue;
        const auto p = [&](int k) {
            const auto index = static_cast<std::size_t>(t[i * 3 + static_cast<std::size_t>(k)]) * 3;
            return Vector3(v[index], v[index + 1], v[index + 2]);
        };
        const Vector3 a = p(0);
        // The winding decides which side is up: (0,0,0), (0,0,1), (1,0,0) is clockwise from above
        // and gives (0,1,0). The reverse order points down and fails the slope test, since the
        // limit is above 0 for slopes under 90 degrees.
        const Vector3 n = Vector3::Cross(p(1) - a, p(2) - a);
        const float length = n.Magnitude();
        // A triangle without area has no normal, and dividing by its length would give NaN or
        // infinity.
        if (length <= 1e-12f) continue;
        if (n.y / length > minUp) out[i] = static_cast<std::uint8_t>(area + 1);
    }
    return out;
}

// Layout of the tiles over the ground plane. The origin is the lowest x and z corner of the
// geometry, and per-tile arrays are indexed z * tilesX + x.
struct Grid {
    float originX = 0.0f;
    float originZ = 0.0f;
    int tilesX = 0;
    int tilesZ = 0;
};

// Exceptions stop here because one that unwound Build while workers run would destroy joinable
// threads, which ends the process. After the first failure `broken` stays set, so the callback
// isn't called again in that build.
void ReportProgress(const std::function<void(float)>& onProgress, float value, bool& broken) {
    if (!onProgress || broken) return;
    try {
        onProgress(value);
    } catch (const std::exception& ex) {
        broken = true;
        Log::Error(std::string("walk mesh build: the progress callback failed (") + ex.what() +
                   "); building on without progress reports");
    } catch (...) {
        broken = true;
        Log::Error("walk mesh build: the progress callback failed; building on without progress reports");
    }
}

}  // namespace

// Detour allocates the mesh with dtAllocNavMesh, so it has to go back through dtFreeNavMesh and
// not plain delete.
void NavMeshBuilder::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

int NavMeshBuilder::DefaultWorkerCount() {
    int cores = static_cast<int>(std::thread::hardware_concurrency());
#if defined(__linux__)
    // A process limited to some cores (taskset, a container's cpuset) would
    // otherwise start a thread for every core of the machine and crowd the frame out.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
    // One core is left for the rest of the game. hardware_concurrency may return 0 when the count
    // is unknown, and the lower limit of 1 covers that as well as a single core.
    return std::max(1, cores - 1);
}

NavMeshBuilder::Output NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                             const std::function<void(float)>& onProgress,
                                             const std::atomic<bool>* cancel) {
    // A null `cancel` means the build can't be cancelled. Relaxed order is enough because the flag
    // passes no other data along.
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    Output out;
    if (std::string problem = settings.Problem(); !problem.empty()) {
        out.error = "bad build settings: " + problem;
        return out;
    }
    if (geometry.empty()) {
        out.error = "no geometry was registered";
        return out;
    }
    if (geometry.walkableAreas() == 0) {
        out.error = "nothing walkable was registered (every source is an obstacle)";
        return out;
    }

    // The area bits must be settled before any tile is built, since the jobs point to this table
    // and read it from several threads.
    const int shared = out.areas.Assign(geometry.walkableAreas());
    if (shared > 0) {
        out.warning = std::to_string(shared) +
                      " area ids past the 16th share one filter bit: area masks treat them "
                      "as one area";
    }

    const NavMeshTileBuilder::Config config = NavMeshTileBuilder::MakeConfig(settings, geometry);
    // Recast stores span heights in a limited number of cells, so the limit in metres grows with
    // the cell height: 8191 cells of 0.2 m reach about 1638 m.
    if ((config.maxY - config.minY) / settings.cellHeight > static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
        const std::string limit = std::to_string(static_cast<int>(RC_SPAN_MAX_HEIGHT * settings.cellHeight));
        out.warning += (out.warning.empty() ? "" : "; ") + std::string("the scene is taller than ") + limit +
                       " m; surfaces above that are left out (raise the cell height)";
    }

    Grid grid;
    grid.originX = geometry.boundsMin().x;
    grid.originZ = geometry.boundsMin().z;
    // The counts stay in double until the limit check, so a huge scene can't overflow an int. A
    // scene 100 m wide with 38.4 m tiles gives 2.6, rounded up to 3.
    const double tilesX = std::ceil((geometry.boundsMax().x - grid.originX) / config.tileWorldSize);
    const double tilesZ = std::ceil((geometry.boundsMax().z - grid.originZ) / config.tileWorldSize);
    if (tilesX * tilesZ > double(1 << 20)) {
        out.error = "the scene needs more than a million tiles; raise the tile size or the cell size";
        return out;
    }
    // Geometry without extent along an axis gives 0 tiles there; at least one is needed to hold
    // it.
    grid.tilesX = std::max(1, static_cast<int>(tilesX));
    grid.tilesZ = std::max(1, static_cast<int>(tilesZ));

    const std::vector<std::uint8_t> rasterAreas = RasterAreas(geometry, settings.maxSlope);

    // Sort the triangles and volumes into the tiles they reach, border included.
    const float border = static_cast<float>(config.borderSize) * settings.cellSize;
    // Gives the inclusive range of tiles a rectangle reaches once widened by the border, because
    // each tile also samples a margin of its neighbours. With 38.4 m tiles and a 2 m border, x
    // from 37 to 38 m past the origin spans 35 to 40, so it lands in tiles 0 and 1.
    const auto tileRange = [&](float minX, float minZ, float maxX, float maxZ, int& x0, int& z0, int& x1, int& z1) {
        const auto cell = [&](float value, float origin, int count) {
            const double t = std::floor((value - origin) / config.tileWorldSize);
            // Clamping puts geometry on the far edge, or pushed outside by the border, into the
            // nearest existing tile instead of past the arrays.
            return static_cast<int>(std::clamp(t, 0.0, static_cast<double>(count - 1)));
        };
        x0 = cell(minX - border, grid.originX, grid.tilesX);
        x1 = cell(maxX + border, grid.originX, grid.tilesX);
        z0 = cell(minZ - border, grid.originZ, grid.tilesZ);
        z1 = cell(maxZ + border, grid.originZ, grid.tilesZ);
    };
    const auto tileCount = static_cast<std::size_t>(grid.tilesX) * static_cast<std::size_t>(grid.tilesZ);
    std::vector<std::vector<int>> tileTriangles(tileCount);
    std::vector<std::vector<int>> tileVolumes(tileCount);
    std::vector<char> tileWalkable(tileCount, 0);
    const std::vector<float>& v = geometry.vertices();
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
        for (int k = 0; k < 3; ++k) {
            const auto index =
                static_cast<std::size_t>(
                    geometry.triangles()[static_cast<std::size_t>(t) * 3 + static_cast<std::size_t>(k)]) *
                3;
            minX = std::min(minX, v[index]);
            maxX = std::max(maxX, v[index]);
            minZ = std::min(minZ, v[index + 2]);
            maxZ = std::max(maxZ, v[index + 2]);
        }
        int x0, z0, x1, z1;
        tileRange(minX, minZ, maxX, maxZ, x0, z0, x1, z1);
        const bool walkable = rasterAreas[static_cast<std::size_t>(t)] != RC_NULL_AREA;
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const auto i =
                    static_cast<std::size_t>(z) * static_cast<std::size_t>(grid.tilesX) + static_cast<std::size_t>(x);
                tileTriangles[i].push_back(t);
                if (walkable) tileWalkable[i] = 1;
            }
        }
    }
    // Volumes don't set tileWalkable: they add no surface to walk on, so a tile with nothing but
    // volumes needs no job.
    for (std::size_t b = 0; b < geometry.volumes().size(); ++b) {
        const NavMeshGeometry::Volume& volume = geometry.volumes()[b];
        float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
        for (const Vector3& c : volume.corners) {
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minZ = std::min(minZ, c.z);
            maxZ = std::max(maxZ, c.z);
        }
        int x0, z0, x1, z1;
        tileRange(minX, minZ, maxX, maxZ, x0, z0, x1, z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                tileVolumes[static_cast<std::size_t>(z) * static_cast<std::size_t>(grid.tilesX) +
                            static_cast<std::size_t>(x)]
                    .push_back(static_cast<int>(b));
            }
        }
    }

    std::vector<NavMeshTileBuilder::Input> jobs;
    for (int z = 0; z < grid.tilesZ; ++z) {
        for (int x = 0; x < grid.tilesX; ++x) {
            const auto i =
                static_cast<std::size_t>(z) * static_cast<std::size_t>(grid.tilesX) + static_cast<std::size_t>(x);
            if (!tileWalkable[i]) continue;
            NavMeshTileBuilder::Input job;
            // The jobs hold pointers to locals of this function and to `out`, so none of these may
            // move or change until the workers have been joined.
            job.geometry = &geometry;
            job.rasterAreas = &rasterAreas;
            job.settings = &settings;
            job.config = &config;
            job.areaTable = &out.areas;
            job.tileX = x;
            // Detour names the second axis of its tile grid y; here it runs along world z.
            job.tileY = z;
            job.originX = grid.originX + static_cast<float>(x) * config.tileWorldSize;
            job.originZ = grid.originZ + static_cast<float>(z) * config.tileWorldSize;
            job.triangles = std::move(tileTriangles[i]);
            job.volumes = std::move(tileVolumes[i]);
            jobs.push_back(std::move(job));
        }
    }
    tileTriangles.clear();
    tileVolumes.clear();

    // Sized once up front, so each worker writes only its own slot, without a lock and without the
    // vector moving.
    std::vector<NavMeshTileBuilder::Result> results(jobs.size());
    const auto buildOne = [&](std::size_t j) {
        // An exception leaving a thread function ends the process, so it becomes this tile's error
        // text and is reported after the join.
        try {
            results[j] = NavMeshTileBuilder::Build(jobs[j]);
        } catch (const std::exception& ex) {
            results[j] = {};
            results[j].error = ex.what();
        }
    };
    const auto progressAt = [&](std::size_t done) {
        // Tiles fill the first 95 percent, so 10 of 40 reports 0.2375. The value 1 is sent only
        // after the tiles have been joined into a mesh.
        return 0.95f * static_cast<float>(done) / static_cast<float>(jobs.size());
    };

    unsigned threadCount =
        static_cast<unsigned>(settings.workerThreads > 0 ? settings.workerThreads : DefaultWorkerCount());
    // More threads than tiles would have nothing to do. With one tile or none the loop below
    // starts no worker at all.
    threadCount = static_cast<unsigned>(std::min<std::size_t>(threadCount, jobs.size()));
    bool progressBroken = false;
    ReportProgress(onProgress, 0.0f, progressBroken);
    // Workers take tiles in turn; this thread only waits and reports progress, so
    // the callback never runs on a worker. Without workers it builds them itself.
    std::atomic<std::size_t> nextJob{0};
    std::size_t finished = 0;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::thread> workers;
    for (unsigned i = 0; threadCount > 1 && i < threadCount; ++i) {
        try {
            workers.emplace_back([&] {
                for (std::size_t j = nextJob++; j < jobs.size(); j = nextJob++) {
                    // A cancelled build still takes and counts the remaining tiles without
                    // building them; otherwise the waiting thread would never see `finished` reach
                    // the job count.
                    if (!cancelled()) buildOne(j);
                    {
                        std::lock_guard<std::mutex> lock(mutex);
                        ++finished;
                    }
                    changed.notify_one();
                }
            });
        } catch (const std::system_error&) {
            break;  // the system gave us fewer threads; the ones running share the work
        }
    }
    if (workers.empty()) {
        for (std::size_t j = 0; j < jobs.size() && !cancelled(); ++j) {
            buildOne(j);
            ReportProgress(onProgress, progressAt(j + 1), progressBroken);
        }
    } else {
        std::unique_lock<std::mutex> lock(mutex);
        std::size_t reported = 0;
        while (reported < jobs.size()) {
            // Comparing counts instead of waiting for a signal means a notification sent early
            // isn't missed. Tiles finished during one callback are merged: from 3 to 6 gives a
            // single report.
            changed.wait(lock, [&] { return finished != reported; });
            reported = finished;
            // The lock is released during the callback so that a slow one doesn't hold up workers
            // that want to count a tile.
            lock.unlock();
            ReportProgress(onProgress, progressAt(reported), progressBroken);
            lock.lock();
        }
        lock.unlock();
        // The last worker may still be using the mutex and condition variable after its final
        // count, so all must end before these locals go away.
        for (std::thread& worker : workers) worker.join();
    }

    if (cancelled()) {
        out.error = kCancelled;
        return out;
    }

    int maxPolys = 1;
    int builtTiles = 0;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        // Errors are read in job order, so the tile named doesn't depend on which thread failed
        // first.
        if (!results[j].error.empty()) {
            out.error = "tile " + std::to_string(jobs[j].tileX) + "," + std::to_string(jobs[j].tileY) + " (around x " +
                        std::to_string(static_cast<int>(jobs[j].originX)) + ", z " +
                        std::to_string(static_cast<int>(jobs[j].originZ)) + "): " + results[j].error;
            return out;
        }
        if (!results[j].data) continue;
        ++builtTiles;
        maxPolys = std::max(maxPolys, results[j].polygonCount);
    }
    if (builtTiles == 0) {
        out.error = "no walkable surface is left once the agent size is taken into account";
        return out;
    }
    if (builtTiles > NavMeshTileCheck::kMaxTiles) {
        // The file reader refuses more, so such a mesh would be built again every run.
        out.error = std::to_string(builtTiles) + " walkable tiles are more than a walk mesh may have (" +
                    std::to_string(NavMeshTileCheck::kMaxTiles) + "); raise the tile size or the cell size";
        return out;
    }

    // Tile and polygon numbers share one id, each taking the bits of its count rounded up to a
    // power of two. 300 tiles need 9 bits and 1000 polygons 10, which fits; 5000 tiles need 13,
    // and the sum of 23 is refused.
    const unsigned tileBits = dtIlog2(dtNextPow2(static_cast<unsigned>(builtTiles)));
    const unsigned polyBits = dtIlog2(dtNextPow2(static_cast<unsigned>(maxPolys)));
    if (tileBits + polyBits > 22) {
        out.error = std::to_string(builtTiles) + " tiles of up to " + std::to_string(maxPolys) +
                    " polygons do not fit the polygon ids; raise the cell size or lower the tile size";
        return out;
    }

    dtNavMeshParams params{};
    // This origin and the tile size must match those used for the job origins above, or Detour
    // would look for tiles in the wrong place.
    params.orig[0] = grid.originX;
    params.orig[1] = config.minY;
    params.orig[2] = grid.originZ;
    params.tileWidth = config.tileWorldSize;
    params.tileHeight = config.tileWorldSize;
    params.maxTiles = builtTiles;
    params.maxPolys = maxPolys;
    MeshPtr mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        out.error = "could not set up the walk mesh";
        return out;
    }
    for (NavMeshTileBuilder::Result& result : results) {
        if (!result.data) continue;
        // DT_TILE_FREE_DATA makes the mesh free the buffer, but only once addTile has succeeded.
        // The release therefore comes after the check, so on failure the result still owns its
        // data.
        if (dtStatusFailed(mesh->addTile(result.data.get(), result.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            out.error = "could not join a tile into the walk mesh";
            return out;
        }
        (void)result.data.release();  // the mesh owns it now
        out.polygonCount += result.polygonCount;
    }
    out.tileCount = builtTiles;
    // The mesh is handed over only here, so no earlier return can leave a half-joined one in the
    // output.
    out.mesh = std::move(mesh);
    ReportProgress(onProgress, 1.0f, progressBroken);
    return out;
}

}  // namespace qv
