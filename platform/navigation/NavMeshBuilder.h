#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/navigation/NavMeshAreaTable.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshGeometry.h"

class dtNavMesh;

namespace qv {

/// Builds a whole tiled walk mesh from collected geometry. The scene is cut into
/// square tiles on a grid starting at the geometry's lower corner; every tile
/// with something walkable under it is built on a pool of worker threads and the
/// tiles are joined in grid order, so the same geometry always gives the same
/// mesh (and the same polygon ids) whatever the thread count.
class NavMeshBuilder {
public:
    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    using MeshPtr = std::unique_ptr<dtNavMesh, MeshDeleter>;

    struct Output {
        /// Empty when the build failed.
        MeshPtr mesh;
        NavMeshAreaTable areas;
        int tileCount = 0;
        int polygonCount = 0;
        /// Why the build failed, for the log.
        std::string error;
        /// Something the log should mention although the mesh was built.
        std::string warning;
    };

    /// `onProgress` runs on the calling thread with 0..1 as tiles finish. When
    /// `cancel` is given and becomes true, the workers stop after the tiles they
    /// are on and the output says "cancelled".
    static Output Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                        const std::function<void(float)>& onProgress, const std::atomic<bool>* cancel = nullptr);

    /// Threads a build uses when its settings leave it to the machine: the cores
    /// this process may run on (its affinity mask, not every core of the machine),
    /// less one left to the main thread; at least 1.
    static int DefaultWorkerCount();

    static constexpr const char* kCancelled = "cancelled";
};

}  // namespace qv
