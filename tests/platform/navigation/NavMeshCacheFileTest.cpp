/*
 * Checks that a walk mesh saved to disk by one run is used by the next, and that a damaged file is
 * refused with a logged reason, rebuilt and replaced. The tests build the yard through NavMesh
 * with the cache pointed at a temporary directory, then change bytes of the saved file at known
 * offsets. A new run is imitated by dropping both the engine state and the mesh held in memory, so
 * that only the file can spare a build. What happened is read from the kept log, the directory
 * listing and a path round the wall.
 */
#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshCacheFile.h"
#include "platform/navigation/NavMeshPath.h"
#include "tests/platform/navigation/NavFixture.h"
#include "tests/support/TempDir.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies with memcpy because offsets into the file need not suit T's alignment. A failed ASSERT
// leaves Poke alone, not its caller, so the bytes stay unchanged and the test runs on as failed.
template <typename T>
void Poke(Bytes& bytes, std::size_t at, T value) {
    ASSERT_LE(at + sizeof(T), bytes.size());
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

template <typename T>
T Peek(const Bytes& bytes, std::size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// Header: magic 8, version 4, byte order 4, key 8, payload size 8, checksum 8.
constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kKeyAt = 16;
constexpr std::size_t kSizeAt = 24;
constexpr std::size_t kChecksumAt = 32;
constexpr std::size_t kPayloadAt = NavMeshCacheFile::kHeaderBytes;

// The checksum covers the payload alone, so changes to the key, version or size field need no
// fixing. Call it after the last change to the payload, or the file is refused for its checksum
// before the deeper checks are reached.
void FixChecksum(Bytes& bytes) {
    Poke(bytes, kChecksumAt, NavMeshCacheFile::Checksum(bytes.data() + kPayloadAt, bytes.size() - kPayloadAt));
}

// Where the first tile's data starts: past the mesh parameters (28 bytes), used
// areas, tile and polygon counts, the warning and the tile count and size.
std::size_t FirstTileAt(const Bytes& bytes) {
    // Three 4-byte values follow the parameters, then the warning as a 4-byte length and its text.
    // With a warning of length 0 the first tile starts at 40 + 4 + 0 + 4 + 4 = 52 bytes into the
    // payload.
    const std::size_t warningAt = kPayloadAt + 28 + 12;
    return warningAt + 4 + Peek<std::uint32_t>(bytes, warningAt) + 4 + 4;
}

class NavMeshCacheFileTest : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        NavMesh::ForgetCache();
        NavMesh::SetCacheDirectory(m_dir.path().string());
    }
    void TearDown() override {
        // The directory and the mesh in memory are static state of NavMesh, so they would carry
        // over into the next test if left set.
        NavMesh::SetCacheDirectory("");
        NavMesh::ForgetCache();
        NavFixture::TearDown();
    }

    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no set order, so the names are sorted to compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Takes the first .bin file met, so it is meaningful while the directory holds one mesh. With
    // none it returns an empty path.
    fs::path MeshFile() const {
        for (const auto& entry : fs::directory_iterator(m_dir.path())) {
            if (entry.path().extension() == ".bin") return entry.path();
        }
        return {};
    }
    /// What a new run sees: no mesh in memory, the same scene built again.
    static void NextRun() {
        Engine::Reset();
        NavMesh::ForgetCache();
        // Cleared before the yard is built, so the log checks that follow see this run's messages
        // and not those of the run before.
        Log::ClearKept();
        BuildYard();
    }
    static NavMeshPath PathRoundTheWall() {
        NavMeshPath path;
        NavMesh::CalculatePath({-5, 0, -6}, {5, 0, 6}, NavMesh::kAllAreas, path);
        return path;
    }
    // Compares coordinates exactly, with no tolerance. The sizes are asserted first because the
    // loop indexes both lists by the expected count.
    static void ExpectSamePath(const NavMeshPath& actual, const NavMeshPath& expected) {
        ASSERT_EQ(actual.status, expected.status);
        ASSERT_EQ(actual.corners.size(), expected.corners.size());
        for (std::size_t i = 0; i < expected.corners.size(); ++i) {
            EXPECT_EQ(actual.corners[i].x, expected.corners[i].x);
            EXPECT_EQ(actual.corners[i].y, expected.corners[i].y);
            EXPECT_EQ(actual.corners[i].z, expected.corners[i].z);
        }
    }

    TempDir m_dir{"walkmesh"};
};

TEST_F(NavMeshCacheFileTest, ANextRunLoadsTheMeshFromDiskAndFindsTheSamePaths) {
    BuildYard();
    ASSERT_EQ(FilesInDir().size(), 1u);
    EXPECT_EQ(MeshFile().filename().string().rfind("walkmesh-", 0), 0u);
    const NavMeshPath built = PathRoundTheWall();
    ASSERT_EQ(built.status, NavMeshPathStatus::PathComplete);
    // A path with two corners is a straight line, so more than two shows that it bends round the
    // wall.
    ASSERT_GT(built.corners.size(), 2u);
    const int polygons = NavMesh::PolygonCount();

    NextRun();
    EXPECT_TRUE(Log::Contains("walk mesh loaded from disk")) << "built again instead of loading the file";
    EXPECT_EQ(NavMesh::PolygonCount(), polygons);
    ExpectSamePath(PathRoundTheWall(), built);
}

TEST_F(NavMeshCacheFileTest, BadFilesAreRefusedOnceThenRebuiltAndReplaced) {
    BuildYard();
    const NavMeshPath built = PathRoundTheWall();
    const fs::path file = MeshFile();
    const Bytes good = ReadAll(file);
    // Keeps the cases below distinct: half of more than 200 bytes is still longer than the 40
    // bytes of header fields, so that file is cut short, not too short, and the flipped middle
    // byte lies in the payload.
    ASSERT_GT(good.size(), 200u);

    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"empty", [](Bytes& b) { b.clear(); }, "too short"},
        {"cut short", [](Bytes& b) { b.resize(b.size() / 2); }, "cut short"},
        {"one byte flipped", [](Bytes& b) { b[b.size() / 2] ^= 0x40; }, "checksum"},
        {"foreign",
         [](Bytes& b) {
             // 100 bytes are longer than the header, so the refusal comes from the contents and
             // not from the length.
             const std::string text(100, 'x');
             b.assign(text.begin(), text.end());
         },
         "not a walk mesh file"},
        {"other geometry", [](Bytes& b) { Poke<std::uint64_t>(b, kKeyAt, 42); }, "other geometry"},
        {"other version", [](Bytes& b) { Poke<std::uint32_t>(b, kVersionAt, 99); }, "another version"},
        {"impossible size field", [](Bytes& b) { Poke<std::uint64_t>(b, kSizeAt, 1ull << 62); }, "impossible"},
        {"tile counts that lie (checksum fixed up)",
         [](Bytes& b) {
             const std::size_t vertCountAt = FirstTileAt(b) + 28;  // dtMeshHeader::vertCount
             // Ten more vertices are claimed while the tile keeps its size, so the size worked out
             // from the counts no longer fits.
             Poke<std::int32_t>(b, vertCountAt, Peek<std::int32_t>(b, vertCountAt) + 10);
             FixChecksum(b);
         },
         "does not match its counts"},
        {"polygon corner past the vertices (checksum fixed up)",
         [](Bytes& b) {
             const std::size_t tileAt = FirstTileAt(b);
             const auto vertCount = Peek<std::int32_t>(b, tileAt + 28);
             // The polygons follow the tile header and the vertices, three floats or 12 bytes
             // each, both rounded up to 4 bytes. Vertices are numbered from 0, so vertCount itself
             // is the first index out of range.
             const std::size_t firstPolyAt = tileAt + ((sizeof(dtMeshHeader) + 3) & ~std::size_t{3}) +
                                             ((12 * static_cast<std::size_t>(vertCount) + 3) & ~std::size_t{3});
             Poke<std::uint16_t>(b, firstPolyAt + offsetof(dtPoly, verts), static_cast<std::uint16_t>(vertCount));
             FixChecksum(b);
         },
         "corner outside its vertices"},
        {"a mesh that asks for ten million tiles (checksum fixed up)",
         [](Bytes& b) {
             Poke<std::int32_t>(b, kPayloadAt + 20, 10'000'000);  // dtNavMeshParams::maxTiles
             FixChecksum(b);
         },
         "tile count is damaged"},
        {"tile count that lies (checksum fixed up)",
         [](Bytes& b) {
             // The tile count and the first tile's size, 4 bytes each, come just before the tile
             // data, so the count is 8 bytes back.
             const std::size_t countAt = FirstTileAt(b) - 8;
             Poke<std::uint32_t>(b, countAt, 0x7fffffffu);
             FixChecksum(b);
         },
         "tile count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        c.damage(bad);
        WriteAll(file, bad);

        NextRun();
        EXPECT_EQ(Log::CountContaining("was not used"), 1u);
        EXPECT_TRUE(Log::Contains(c.reason));
        EXPECT_TRUE(Log::Contains("walk mesh built"));
        ExpectSamePath(PathRoundTheWall(), built);
        // Comparing whole files relies on the same geometry giving the same bytes at each build.
        EXPECT_EQ(ReadAll(file), good) << "the bad file was not replaced";

        // A second run without new damage shows that the replacement is itself accepted.
        NextRun();
        EXPECT_TRUE(Log::Contains("walk mesh loaded from disk"));
        EXPECT_FALSE(Log::Contains("was not used"));
    }
}

TEST_F(NavMeshCacheFileTest, AnUnwritableDirectoryIsLoggedOnceAndTheMeshStillBuilds) {
    // A plain file stands where a parent directory is needed, so creating the cache directory
    // fails whatever rights the user running the test has.
    WriteAll(m_dir / "not-a-directory", {'x'});
    NavMesh::SetCacheDirectory((m_dir / "not-a-directory" / "cache").string());
    BuildYard();
    EXPECT_TRUE(NavMesh::IsBuilt());
    EXPECT_EQ(PathRoundTheWall().status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(Log::CountContaining("can't keep the walk mesh on disk"), 1u);

    // The log is not cleared here, so the count of one below covers both builds.
    Engine::Reset();
    NavMesh::ForgetCache();
    AddYard();  // another scene, another file that can't be written
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_EQ(Log::CountContaining("can't keep the walk mesh on disk"), 1u) << "logged once a run";
}

TEST_F(NavMeshCacheFileTest, OnlyTheNewestMeshFileIsKept) {
    WriteAll(m_dir / "walkmesh-0000000000000001.bin", {1, 2, 3});
    WriteAll(m_dir / "walkmesh-0000000000000002.tmp", {1, 2, 3});
    WriteAll(m_dir / "progress.db", {1, 2, 3});
    BuildYard();
    const std::string first = MeshFile().filename().string();
    // The older mesh file and the leftover .tmp are gone, while a file that is not a mesh stays
    // untouched.
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"progress.db", first}));

    Engine::Reset();
    AddYard();  // other geometry: its file replaces the first
    ASSERT_TRUE(NavMesh::Build());
    const std::vector<std::string> names = FilesInDir();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(MeshFile().filename().string(), first);
}

TEST_F(NavMeshCacheFileTest, WithoutADirectoryNothingIsWritten) {
    NavMesh::SetCacheDirectory("");
    BuildYard();
    EXPECT_TRUE(FilesInDir().empty());
}

}  // namespace
}  // namespace qv::test
