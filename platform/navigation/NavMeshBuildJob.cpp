/*
 * Produces a navigation mesh from the cheapest source that works: a result already in memory, a
 * cache file, or a full build. Work holds that sequence; Run calls it on the caller's thread,
 * while Start moves it to a thread of its own and Finish collects the result. Progress, completion
 * and cancelling travel through atomics, but m_result is plain data that Finish reads only after
 * joining.
 */
#include "platform/navigation/NavMeshBuildJob.h"

#include <exception>
#include <system_error>
#include <utility>

#include "platform/navigation/NavMeshCacheFile.h"

namespace qv {

NavMeshBuildJob::NavMeshBuildJob(NavMeshGeometry geometry, const NavMeshBuildSettings& settings, std::uint64_t key,
                                 std::filesystem::path cacheDirectory, NavMeshBuilder::Output memoryHit)
    : m_geometry(std::move(geometry)),
      m_settings(settings),
      m_key(key),
      m_directory(std::move(cacheDirectory)),
      m_memoryHit(std::move(memoryHit)) {}

NavMeshBuildJob::~NavMeshBuildJob() { Cancel(); }

NavMeshBuildJob::Result NavMeshBuildJob::Run(const std::function<void(float)>& onProgress) { return Work(onProgress); }

void NavMeshBuildJob::Start(std::function<void()> beforeWork) {
    m_started = true;
    try {
        m_thread = std::thread([this, beforeWork = std::move(beforeWork)] {
            try {
                if (beforeWork) beforeWork();
                m_result = Work([this](float value) { m_progress.store(value, std::memory_order_relaxed); });
            } catch (const std::exception& ex) {
                m_result = {};
                m_result.key = m_key;
                m_result.out.error = std::string("the build thread failed: ") + ex.what();
            }
            // Stored last with release order, so a thread that sees it with an acquire load also
            // sees the finished m_result.
            m_done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        m_started = false;  // no thread to spare: Finish does the work
    }
}

NavMeshBuildJob::Result NavMeshBuildJob::Finish() {
    if (m_thread.joinable()) {
        m_thread.join();
    } else if (!m_started) {
        m_result = Work([this](float value) { m_progress.store(value, std::memory_order_relaxed); });
    }
    // Marks the work as spent, so a further Finish does not run it again. Cancel sets it for the
    // same reason.
    m_started = true;
    return std::move(m_result);
}

void NavMeshBuildJob::Cancel() {
    // Raised before the join; the other way round the caller would sit through the whole build.
    m_cancel.store(true);
    if (m_thread.joinable()) m_thread.join();
    m_started = true;
}

NavMeshBuildJob::Result NavMeshBuildJob::Work(const std::function<void(float)>& onProgress) {
    Result result;
    result.key = m_key;
    const auto report = [&](float value) {
        if (onProgress) onProgress(value);
    };
    if (m_memoryHit.mesh) {
        result.source = Source::Memory;
        result.out = std::move(m_memoryHit);
        report(1.0f);
        return result;
    }
    if (!m_directory.empty() && !m_dropDirectory.load()) {
        result.directory = m_directory.string();
        NavMeshCacheFile::LoadResult file = NavMeshCacheFile::Load(m_directory, m_key);
        if (file.status == NavMeshCacheFile::LoadStatus::Loaded) {
            result.out = file.snapshot.Restore();
            if (result.out.mesh) {
                result.source = Source::Disk;
                result.snapshot = std::move(file.snapshot);
                report(1.0f);
                return result;
            }
            // A file can load and still fail to restore. Its status is not Missing, so the reason
            // is reported below and the build goes ahead; a missing file is normal and goes
            // unreported.
            file.problem = result.out.error;
        }
        if (file.status != NavMeshCacheFile::LoadStatus::Missing) {
            result.refusedFile =
                NavMeshCacheFile::PathFor(m_directory, m_key).string() + " was not used: " + file.problem;
        }
    }
    if (m_cancel.load()) {
        result.out = {};
        result.out.error = NavMeshBuilder::kCancelled;
        return result;
    }
    result.source = Source::Built;
    result.out = NavMeshBuilder::Build(m_geometry, m_settings, onProgress, &m_cancel);
    if (result.out.mesh) {
        result.snapshot = NavMeshSnapshot::Of(result.out);
        // The flags are read again because they may have changed during the long build. A failed
        // save only fills saveError, and the mesh is still returned.
        if (!m_directory.empty() && !m_cancel.load() && !m_dropDirectory.load()) {
            result.saveError = NavMeshCacheFile::Save(m_directory, m_key, result.snapshot);
        }
    }
    return result;
}

}  // namespace qv
