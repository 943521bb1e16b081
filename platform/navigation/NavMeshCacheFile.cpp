/*
 * Writes a walk mesh snapshot to one binary file and reads it back after checking it. Save
 * serialises the payload first, because the header holds its size and checksum, then writes both
 * to a temporary file, renames that into place and clears out other files with the same prefix.
 * Load finds the file by key, limits its size and reads it whole, then leaves the decoding to
 * Parse. Parse takes the fields in the order Save puts them, so the two must change together,
 * along with kFormatVersion.
 */
#include "platform/navigation/NavMeshCacheFile.h"

#include <DetourNavMesh.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/navigation/NavMeshTileCheck.h"

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace qv {
namespace {

// Exactly 8 bytes with no terminator. With version, byte order, key, payload size and checksum
// that makes 8 + 4 + 4 + 8 + 8 + 8 = 40, the value of kHeaderBytes.
constexpr char kMagic[8] = {'Q', 'V', 'W', 'A', 'L', 'K', 'M', 'S'};
// Read back byte-swapped on a machine of the other byte order, so such a file is foreign.
constexpr std::uint32_t kByteOrder = 0x01020304u;
// Save deletes regular files whose names start with this, so nothing else in the cache directory
// may use the prefix.
constexpr const char* kPrefix = "walkmesh-";

struct Writer {
    std::vector<unsigned char> bytes;
    // Copies the value's raw bytes, so the width of T is part of the file format. Save casts its
    // int fields and sizes to fixed-width types for that reason.
    template <typename T>
    void Put(const T& value) {
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void Put(const unsigned char* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); }
};

// Every read is bounds-checked against what is left; a failed read leaves `ok` false.
struct Reader {
    const unsigned char* data;
    std::size_t size;
    std::size_t at = 0;
    bool ok = true;

    // A failure is sticky: once `ok` is false, later reads give zero values without moving on, so
    // a caller can read a run of fields and test `ok` once at the end.
    template <typename T>
    T Get() {
        T value{};
        // `at` never passes `size`, so the subtraction can't wrap, whereas `at + sizeof(T) > size`
        // could overflow.
        if (!ok || size - at < sizeof(T)) {
            ok = false;
            return value;
        }
        std::memcpy(&value, data + at, sizeof(T));
        at += sizeof(T);
        return value;
    }
    // Returns a pointer into the caller's buffer, not a copy, so it is valid only as long as that
    // buffer. Null means the bytes weren't there.
    const unsigned char* Take(std::size_t count) {
        if (!ok || size - at < count) {
            ok = false;
            return nullptr;
        }
        const unsigned char* p = data + at;
        at += count;
        return p;
    }
    std::size_t left() const { return size - at; }
};

// Closes the file on early returns. Save releases the handle and calls fclose itself, because it
// needs the result.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Zero-padded to 16 digits, so names have a fixed length: key 0x2a gives "000000000000002a". The
// buffer has one more place for the terminator.
std::string Hex(std::uint64_t key) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(key));
    return text;
}

}  // namespace

std::string NavMeshCacheFile::FileName(std::uint64_t key) { return kPrefix + Hex(key) + ".bin"; }

std::filesystem::path NavMeshCacheFile::PathFor(const std::filesystem::path& directory, std::uint64_t key) {
    return directory / FileName(key);
}

// Mixes in one byte at a time, xor before multiply, wrapping modulo 2^64. Both constants belong to
// the file format: changing either makes existing files fail the checksum test in Parse.
std::uint64_t NavMeshCacheFile::Checksum(const unsigned char* data, std::size_t size) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

NavMeshCacheFile::LoadResult NavMeshCacheFile::Load(const std::filesystem::path& directory, std::uint64_t key) {
    LoadResult result;
    const std::filesystem::path path = PathFor(directory, key);
    std::error_code error;
    // A path that can't be examined also counts as Missing, since exists returns false on an
    // error.
    if (!std::filesystem::exists(path, error)) return result;
    // From here on there is a file, so any failure is Refused with a reason rather than Missing.
    result.status = LoadStatus::Refused;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    if (error) {
        result.problem = "it can't be read (" + error.message() + ")";
        return result;
    }
    // Sized by the file itself, and only once that is a size a walk mesh can have.
    if (fileSize > kHeaderBytes + kMaxPayloadBytes) {
        result.problem = "it is larger than any walk mesh";
        return result;
    }
    File file(std::fopen(path.string().c_str(), "rb"));
    if (!file) {
        result.problem = "it can't be opened";
        return result;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(fileSize));
    // A file that shrank after its size was taken gives a short count and is refused here.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        result.problem = "it can't be read";
        return result;
    }
    return Parse(bytes.data(), bytes.size(), key);
}

NavMeshCacheFile::LoadResult NavMeshCacheFile::Parse(const unsigned char* data, std::size_t size, std::uint64_t key) {
    LoadResult result;
    result.status = LoadStatus::Refused;
    // Drops whatever was already decoded, so a refused result doesn't carry half a snapshot.
    const auto refuse = [&](std::string problem) {
        result.problem = std::move(problem);
        result.snapshot = {};
        return result;
    };

    // Must come first: the header reads below take exactly kHeaderBytes, and the payload size test
    // subtracts it from `size`.
    if (size < kHeaderBytes) return refuse("it is too short to be a walk mesh file");
    Reader head{data, kHeaderBytes};
    const unsigned char* magic = head.Take(sizeof kMagic);
    const auto version = head.Get<std::uint32_t>();
    const auto byteOrder = head.Get<std::uint32_t>();
    const auto storedKey = head.Get<std::uint64_t>();
    const auto payloadSize = head.Get<std::uint64_t>();
    const auto checksum = head.Get<std::uint64_t>();
    // Tested before the version, because the other header numbers mean nothing in a foreign or
    // byte-swapped file.
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || byteOrder != kByteOrder) {
        return refuse("it is not a walk mesh file");
    }
    if (version != kFormatVersion) return refuse("it was written by another version of the game");
    if (key != 0 && storedKey != key) return refuse("it holds the walk mesh of other geometry");
    if (payloadSize > kMaxPayloadBytes) return refuse("its size field is impossible");
    // An exact match, so the checksum below covers every byte after the header and stays inside
    // the buffer.
    if (payloadSize != size - kHeaderBytes) return refuse("it is cut short or has bytes past its end");
    const unsigned char* payload = data + kHeaderBytes;
    if (Checksum(payload, static_cast<std::size_t>(payloadSize)) != checksum) {
        return refuse("its checksum does not match (damaged)");
    }

    Reader in{payload, static_cast<std::size_t>(payloadSize)};
    NavMeshSnapshot& s = result.snapshot;
    for (float& v : s.params.orig) v = in.Get<float>();
    s.params.tileWidth = in.Get<float>();
    s.params.tileHeight = in.Get<float>();
    s.params.maxTiles = in.Get<std::int32_t>();
    s.params.maxPolys = in.Get<std::int32_t>();
    s.usedAreas = in.Get<std::uint32_t>();
    s.tileCount = in.Get<std::int32_t>();
    s.polygonCount = in.Get<std::int32_t>();
    const auto warningSize = in.Get<std::uint32_t>();
    // Covers the whole run of reads above through the sticky `ok`, and bounds the warning before
    // its text is taken.
    if (!in.ok || warningSize > in.left()) return refuse("its header fields are damaged");
    const unsigned char* warning = in.Take(warningSize);
    s.warning.assign(reinterpret_cast<const char*>(warning), warningSize);
    const auto tileCount = in.Get<std::uint32_t>();
    // Each tile needs at least its 4-byte size field, so 100 bytes left allow at most 25 tiles.
    // This keeps the reserve below in proportion to the file. The count is stored twice and both
    // must agree.
    if (!in.ok || tileCount == 0 || tileCount > static_cast<std::uint32_t>(NavMeshTileCheck::kMaxTiles) ||
        tileCount > in.left() / sizeof(std::uint32_t) || static_cast<std::int64_t>(tileCount) != s.tileCount) {
        return refuse("its tile count is damaged");
    }
    s.tiles.reserve(tileCount);
    std::int64_t polygons = 0;
    for (std::uint32_t t = 0; t < tileCount; ++t) {
        const auto tileSize = in.Get<std::uint32_t>();
        if (!in.ok || tileSize > in.left()) return refuse("a tile runs past the end of the file");
        const unsigned char* tile = in.Take(tileSize);
        // Has to run before the copy below, which reads a full dtMeshHeader from the tile.
        if (std::string problem = NavMeshTileCheck::TileProblem(tile, tileSize); !problem.empty()) {
            return refuse(problem);
        }
        dtMeshHeader header;
        // Copied rather than cast, because a tile follows a warning of any length and may not be
        // aligned in the buffer.
        std::memcpy(&header, tile, sizeof header);
        polygons += header.polyCount;
        s.tiles.emplace_back(tile, tile + tileSize);
    }
    if (in.left() != 0) return refuse("it has bytes after its last tile");
    if (polygons != s.polygonCount) return refuse("its polygon count is damaged");
    // Looks at the parameters and tiles together, once each tile has passed on its own.
    if (std::string problem = NavMeshTileCheck::MeshProblem(s.params, s.tiles); !problem.empty()) {
        return refuse(problem);
    }
    // Set only after the last check, so every earlier return leaves the status Refused.
    result.status = LoadStatus::Loaded;
    return result;
}

std::string NavMeshCacheFile::Save(const std::filesystem::path& directory, std::uint64_t key,
                                   const NavMeshSnapshot& snapshot) {
    // Returns before touching the directory, so a file saved earlier stays.
    if (snapshot.empty()) return "there is no walk mesh to save";
    Writer body;
    for (float v : snapshot.params.orig) body.Put(v);
    body.Put(snapshot.params.tileWidth);
    body.Put(snapshot.params.tileHeight);
    body.Put(static_cast<std::int32_t>(snapshot.params.maxTiles));
    body.Put(static_cast<std::int32_t>(snapshot.params.maxPolys));
    body.Put(snapshot.usedAreas);
    body.Put(static_cast<std::int32_t>(snapshot.tileCount));
    body.Put(static_cast<std::int32_t>(snapshot.polygonCount));
    // Variable-length parts are written as a 32-bit size followed by their bytes, which is how
    // Parse knows where each ends.
    body.Put(static_cast<std::uint32_t>(snapshot.warning.size()));
    body.Put(reinterpret_cast<const unsigned char*>(snapshot.warning.data()), snapshot.warning.size());
    body.Put(static_cast<std::uint32_t>(snapshot.tiles.size()));
    for (const auto& tile : snapshot.tiles) {
        body.Put(static_cast<std::uint32_t>(tile.size()));
        body.Put(tile.data(), tile.size());
    }
    Writer head;
    head.Put(reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic);
    head.Put(kFormatVersion);
    head.Put(kByteOrder);
    head.Put(key);
    head.Put(static_cast<std::uint64_t>(body.bytes.size()));
    head.Put(Checksum(body.bytes.data(), body.bytes.size()));

    const std::filesystem::path target = PathFor(directory, key);
    // In the same directory as the target, so the rename stays within one file system. It also
    // carries the prefix, so the cleanup below removes one left behind by an interrupted save
    // under another key.
    const std::filesystem::path temporary = directory / (kPrefix + Hex(key) + ".tmp");
    std::error_code error;
    {
        File file(std::fopen(temporary.string().c_str(), "wb"));
        if (!file) return std::string("can't create ") + temporary.string() + " (" + std::strerror(errno) + ")";
        // The flush is part of the test, because fwrite may only have filled the stdio buffer and
        // a full disk can show up later.
        bool written = std::fwrite(head.bytes.data(), 1, head.bytes.size(), file.get()) == head.bytes.size() &&
                       std::fwrite(body.bytes.data(), 1, body.bytes.size(), file.get()) == body.bytes.size() &&
                       std::fflush(file.get()) == 0;
#if defined(__unix__) || defined(__APPLE__)
        // On disk before the rename, so a power cut can't leave the real name on an empty file.
        written = written && fsync(fileno(file.get())) == 0;
#endif
        // Kept because fclose and remove can overwrite errno before the message is put together.
        const int savedErrno = errno;
        // Closed before the rename, since Windows may refuse to move an open file. release() stops
        // FileCloser from closing it a second time.
        const bool closed = std::fclose(file.release()) == 0;
        if (!written || !closed) {
            std::filesystem::remove(temporary, error);
            return "can't write " + temporary.string() + " (" + std::strerror(written ? errno : savedErrno) + ")";
        }
    }
    // Replaces an existing file of the same key. On failure the temporary file is removed, after
    // its reason has been copied, because remove reuses `error`.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        return "can't move the walk mesh into " + target.string() + " (" + reason + ")";
    }

    // Only the newest mesh is worth keeping: older ones are for geometry no scene builds any more.
    const std::string keep = target.filename().string();
    // Cleaning up is best effort: the new mesh is already in place, so errors in listing or
    // deleting don't make Save fail.
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // rfind with position 0 can match only at the start of the name, so this is a "starts
        // with" test.
        if (name == keep || name.rfind(kPrefix, 0) != 0) continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored)) std::filesystem::remove(it->path(), ignored);
    }
    return {};
}

}  // namespace qv
