#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshSnapshot.h"

namespace qv {

/// One walk-mesh build: from the kept copy in memory when the caller found one,
/// else from the file in the cache directory, else built by Recast and then
/// saved there. It runs either on the calling thread (Run) or on a thread of its
/// own (Start, then Finish or Cancel). It touches nothing but its own data, and
/// leaves every log line to the caller, so the world decides on the main thread
/// when the result shows.
class NavMeshBuildJob {
public:
    enum class Source { Memory, Disk, Built };

    struct Result {
        NavMeshBuilder::Output out;
        Source source = Source::Built;
        std::uint64_t key = 0;
        /// The mesh as bytes, for the in-memory copy (empty for a memory hit).
        NavMeshSnapshot snapshot;
        /// The cache directory the work used.
        std::string directory;
        /// Which cache file was not used and why, when there was one.
        std::string refusedFile;
        /// Why saving the cache file failed.
        std::string saveError;
    };

    /// `memoryHit`, when it holds a mesh, is used as it is. `cacheDirectory` may be empty (no disk cache).
    NavMeshBuildJob(NavMeshGeometry geometry, const NavMeshBuildSettings& settings, std::uint64_t key,
                    std::filesystem::path cacheDirectory, NavMeshBuilder::Output memoryHit);
    ~NavMeshBuildJob();
    NavMeshBuildJob(const NavMeshBuildJob&) = delete;
    NavMeshBuildJob& operator=(const NavMeshBuildJob&) = delete;

    /// Runs on the calling thread, reporting progress there.
    Result Run(const std::function<void(float)>& onProgress);
    /// Runs on a thread of its own; `beforeWork` (tests slow builds down with it)
    /// runs first on that thread. When the system has no thread to spare, the
    /// work waits for Finish and runs there.
    void Start(std::function<void()> beforeWork);
    /// Waits for the work to end and hands over its result.
    Result Finish();
    /// Stops the work as soon as the tiles being built are done and waits for it.
    void Cancel();
    /// The cache directory is no longer the game's: the work neither reads nor
    /// writes it from now on (it may be about to be removed).
    void DropDirectory() { m_dropDirectory.store(true); }
    /// 0..1, how far the work has come (any thread may read it).
    float progress() const { return m_progress.load(std::memory_order_relaxed); }
    std::uint64_t key() const { return m_key; }
    /// The work on its own thread has ended, so Finish will not wait (any thread may read it).
    bool done() const { return m_done.load(std::memory_order_acquire); }
    /// Start found a thread for the work (else it waits for Finish and never reads done).
    bool threaded() const { return m_thread.joinable(); }

private:
    Result Work(const std::function<void(float)>& onProgress);

    NavMeshGeometry m_geometry;
    NavMeshBuildSettings m_settings;
    std::uint64_t m_key;
    std::filesystem::path m_directory;
    NavMeshBuilder::Output m_memoryHit;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_dropDirectory{false};
    std::atomic<float> m_progress{0.0f};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
    bool m_started = false;
    Result m_result;
};

}  // namespace qv
