#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/navigation/NavMeshSnapshot.h"

namespace qv {

/// A walk mesh kept on disk between runs, one file per cache directory named
/// after its key ("walkmesh-<key>.bin"). The file starts with a magic, the
/// format version, the key, the payload size and a checksum of the payload; the
/// payload holds the mesh parameters and every tile. Anything that does not add
/// up (short, damaged, foreign, for other geometry) is refused with the reason:
/// every size read from the file is checked against the file before anything is
/// allocated for it, and the mesh parameters and every tile must pass
/// NavMeshTileCheck before Detour sees them, so a refused file is simply built
/// again. Files are written to a temporary name and renamed into place, so a
/// crash never leaves a half-written file under the real name. Safe to call from
/// a worker thread: it touches no shared state.
class NavMeshCacheFile {
public:
    static constexpr std::uint32_t kFormatVersion = 1;
    /// Files larger than this are refused unread (the city's mesh is about 2 MB).
    static constexpr std::uint64_t kMaxPayloadBytes = 64ull << 20;
    static constexpr std::size_t kHeaderBytes = 40;

    enum class LoadStatus { Loaded, Missing, Refused };
    struct LoadResult {
        LoadStatus status = LoadStatus::Missing;
        NavMeshSnapshot snapshot;
        /// Why a file was refused, for the log.
        std::string problem;
    };

    static std::string FileName(std::uint64_t key);
    static std::filesystem::path PathFor(const std::filesystem::path& directory, std::uint64_t key);

    static LoadResult Load(const std::filesystem::path& directory, std::uint64_t key);
    /// The checks of Load on a whole file held in memory (Missing never comes
    /// back). `key` 0 takes the key the file names (tools and fuzzing); any
    /// other key must match it. A Loaded snapshot is safe to Restore and query.
    static LoadResult Parse(const unsigned char* data, std::size_t size, std::uint64_t key);
    /// Writes the snapshot and deletes the directory's other walk-mesh files.
    /// Empty on success, else what went wrong.
    static std::string Save(const std::filesystem::path& directory, std::uint64_t key, const NavMeshSnapshot& snapshot);

    /// The payload checksum (FNV-1a, 64 bits).
    static std::uint64_t Checksum(const unsigned char* data, std::size_t size);
};

}  // namespace qv
