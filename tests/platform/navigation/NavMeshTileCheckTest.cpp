/*
 * Checks that tile data read from a cache file is either refused with a reason or fit for Detour
 * to answer queries on. The fixture builds the yard in small tiles and keeps the bytes of its
 * saved file. Tiles works out from each tile's own counts where its arrays lie, and the tests use
 * those offsets to change chosen fields or random bytes. The checksum is then made right again, so
 * that Parse reaches the checks of the contents. Files that are taken are restored to a mesh and
 * put through AskEverything.
 */
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshCacheFile.h"
#include "platform/navigation/NavMeshSnapshot.h"
#include "platform/navigation/NavMeshTileCheck.h"
#include "tests/platform/navigation/NavFixture.h"
#include "tests/support/TempDir.h"

namespace qv::test {
namespace {

using Bytes = std::vector<unsigned char>;

template <typename T>
T Peek(const Bytes& bytes, std::size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

// Has no bounds check, so the offset must come from a layout worked out on an intact file.
template <typename T>
void Poke(Bytes& bytes, std::size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

constexpr std::size_t kPayloadAt = NavMeshCacheFile::kHeaderBytes;
constexpr std::size_t kMaxTilesAt = kPayloadAt + 20;  // after the origin and the tile size
constexpr std::size_t kMaxPolysAt = kPayloadAt + 24;
constexpr std::size_t kChecksumAt = 32;

// Rounds up to a multiple of 4, as Detour pads the arrays of a tile: 13 becomes 16 and 16 stays
// 16.
std::size_t Align4(std::size_t x) { return (x + 3) & ~std::size_t{3}; }

/// Where a tile and its arrays sit in the file, from the tile's own counts.
struct TileAt {
    std::size_t start = 0;
    // A copy taken when Tiles ran. Later changes to the bytes do not show in it.
    dtMeshHeader header{};
    std::size_t verts = 0, polys = 0, detailMeshes = 0, detailTris = 0, bvTree = 0;

    std::size_t Poly(int i) const { return polys + sizeof(dtPoly) * static_cast<std::size_t>(i); }
    std::size_t Detail(int i) const { return detailMeshes + sizeof(dtPolyDetail) * static_cast<std::size_t>(i); }
    std::size_t Node(int i) const { return bvTree + sizeof(dtBVNode) * static_cast<std::size_t>(i); }
};

// Walks the tile list, in which each tile's data follows its own 4-byte size. The counts and sizes
// are taken at their word, so call this before damaging them.
std::vector<TileAt> Tiles(const Bytes& file) {
    const std::size_t warningAt = kPayloadAt + 28 + 12;
    std::size_t at = warningAt + 4 + Peek<std::uint32_t>(file, warningAt);
    const auto count = Peek<std::uint32_t>(file, at);
    at += 4;
    std::vector<TileAt> tiles;
    for (std::uint32_t t = 0; t < count; ++t) {
        const auto size = Peek<std::uint32_t>(file, at);
        TileAt tile;
        tile.start = at + 4;
        tile.header = Peek<dtMeshHeader>(file, tile.start);
        const dtMeshHeader& h = tile.header;
        tile.verts = tile.start + Align4(sizeof(dtMeshHeader));
        tile.polys = tile.verts + Align4(12 * static_cast<std::size_t>(h.vertCount));
        // Links lie between the polygons and the detail meshes, and detail vertices between the
        // detail meshes and the detail triangles. Neither offset is kept, but their sizes must be
        // added or the later arrays would be sought too early.
        tile.detailMeshes = tile.polys + Align4(sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount)) +
                            Align4(sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount));
        tile.detailTris = tile.detailMeshes +
                          Align4(sizeof(dtPolyDetail) * static_cast<std::size_t>(h.detailMeshCount)) +
                          Align4(12 * static_cast<std::size_t>(h.detailVertCount));
        tile.bvTree = tile.detailTris + Align4(4 * static_cast<std::size_t>(h.detailTriCount));
        tiles.push_back(tile);
        // Steps on by the stored size and not by the sum of the arrays, which lands on the size
        // field of the next tile.
        at = tile.start + size;
    }
    return tiles;
}

void FixChecksum(Bytes& file) {
    Poke(file, kChecksumAt, NavMeshCacheFile::Checksum(file.data() + kPayloadAt, file.size() - kPayloadAt));
}

/// The first polygon edge of the file whose neighbour field passes `want`: its
/// tile, polygon, edge and where its neighbour field lies.
struct Edge {
    TileAt tile;
    int poly = -1;
    int edge = -1;
    std::size_t neiAt = 0;
    unsigned short nei = 0;
};

// Looks at the first vertCount slots of a polygon, since the rest of its fixed arrays hold no
// edges. If nothing matches, the test is marked failed and an Edge with poly -1 and neiAt 0 comes
// back.
Edge FindEdge(const Bytes& file, const std::function<bool(unsigned short)>& want) {
    for (const TileAt& tile : Tiles(file)) {
        for (int i = 0; i < tile.header.polyCount; ++i) {
            const auto poly = Peek<dtPoly>(file, tile.Poly(i));
            for (int j = 0; j < poly.vertCount; ++j) {
                if (!want(poly.neis[j])) continue;
                return {tile, i, j, tile.Poly(i) + offsetof(dtPoly, neis) + 2 * static_cast<std::size_t>(j),
                        poly.neis[j]};
            }
        }
    }
    ADD_FAILURE() << "the yard has no such edge";
    return {};
}

// Detour keeps three things in a neighbour field: 0 for an outer border, the DT_EXT_LINK bit with
// a side number for a portal to another tile, or else the index of the neighbour in the same tile
// plus one.
bool IsPortal(unsigned short nei) { return (nei & DT_EXT_LINK) != 0; }
bool IsInner(unsigned short nei) { return nei != 0 && !IsPortal(nei); }

/// Asks a restored mesh every kind of question the game's walkers ask; they
/// must all come back.
void AskEverything(const dtNavMesh& mesh) {
    // Detour allocates the query, so it must go back through dtFreeNavMeshQuery and not through
    // delete.
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query(dtAllocNavMeshQuery(), dtFreeNavMeshQuery);
    ASSERT_TRUE(dtStatusSucceed(query->init(&mesh, 2048)));
    dtQueryFilter filter;
    const float reach[3] = {2.0f, 4.0f, 2.0f};
    const float wide[3] = {500.0f, 500.0f, 500.0f};
    const float points[][3] = {{-5, 0, -6}, {5, 0, 6}, {14, 0, -14}, {0, 0, 0}, {-20, 0, 3}};
    dtPolyRef refs[5] = {};
    float nearest[5][3] = {};
    // The first four points look 2 m sideways and 4 m up and down. The last looks 500 m each way,
    // which takes in the whole yard.
    for (int i = 0; i < 5; ++i) query->findNearestPoly(points[i], i == 4 ? wide : reach, &filter, &refs[i], nearest[i]);
    for (int i = 0; i < 5; ++i) {
        // No polygon near a point is a fair answer on a changed mesh, so that point is skipped.
        // The results of the queries are not judged either: the test is that they return at all.
        if (!refs[i]) continue;
        float closest[3];
        bool over = false;
        // Asks with a point that belongs to another polygon's search, so the closest point often
        // lies on the polygon's edge and not inside it.
        query->closestPointOnPoly(refs[i], points[(i + 2) % 5], closest, &over);
        float height = 0.0f;
        query->getPolyHeight(refs[i], nearest[i], &height);
        const dtPolyRef to = refs[(i + 1) % 5];
        if (!to) continue;
        dtPolyRef path[256];
        int count = 0;
        query->findPath(refs[i], to, nearest[i], nearest[(i + 1) % 5], &filter, path, &count, 256);
        // The corners are worked out from the polygons findPath returned, so there must be at
        // least one.
        if (count > 0) {
            float corners[256 * 3];
            unsigned char flags[256];
            dtPolyRef cornerRefs[256];
            int cornerCount = 0;
            query->findStraightPath(nearest[i], nearest[(i + 1) % 5], path, count, corners, flags, cornerRefs,
                                    &cornerCount, 256);
        }
        float t = 0.0f, normal[3];
        dtPolyRef hits[256];
        int hitCount = 0;
        query->raycast(refs[i], nearest[i], points[(i + 3) % 5], &filter, &t, normal, hits, &hitCount, 256);
        float result[3];
        dtPolyRef visited[64];
        int visitedCount = 0;
        query->moveAlongSurface(refs[i], nearest[i], points[(i + 1) % 5], &filter, result, visited, &visitedCount, 64);
        float wall = 0.0f, hitPos[3], hitNormal[3];
        query->findDistanceToWall(refs[i], nearest[i], 3.0f, &filter, &wall, hitPos, hitNormal);
    }
    dtPolyRef found[512];
    int foundCount = 0;
    // The box covers every tile, so this goes through their search trees, not just those near the
    // points above.
    query->queryPolygons(points[3], wide, &filter, found, &foundCount, 512);
}

// The yard cut into 9.6 m tiles, so there are portals between tiles.
class NavMeshTileCheckTest : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        // A mesh still in memory from an earlier test could be reused, and then this fixture might
        // find no file to read.
        NavMesh::ForgetCache();
        NavMesh::SetCacheDirectory(m_dir.path().string());
        NavMeshBuildSettings settings;
        // Counted in cells: 32 cells of 0.3 m make the 9.6 m tiles.
        settings.tileSize = 32;
        BuildYard(settings);
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            m_good.assign(std::istreambuf_iterator<char>(in), {});
        }
        // The cases below need a second tile and portals between tiles, which a yard in one tile
        // would not have.
        ASSERT_GT(Tiles(m_good).size(), 4u);
    }
    void TearDown() override {
        NavMesh::SetCacheDirectory("");
        NavMesh::ForgetCache();
        NavFixture::TearDown();
    }

    TempDir m_dir{"walkmesh"};
    Bytes m_good;
};

TEST_F(NavMeshTileCheckTest, TheBuildersOwnFileIsTakenAndAnswersLikeTheBuiltMesh) {
    const NavMeshCacheFile::LoadResult read = NavMeshCacheFile::Parse(m_good.data(), m_good.size(), 0);
    ASSERT_EQ(read.status, NavMeshCacheFile::LoadStatus::Loaded) << read.problem;
    NavMeshBuilder::Output restored = read.snapshot.Restore();
    ASSERT_TRUE(restored.mesh) << restored.error;
    EXPECT_EQ(restored.polygonCount, NavMesh::PolygonCount());
    AskEverything(*restored.mesh);
}

TEST_F(NavMeshTileCheckTest, FilesThatWouldMisleadDetourAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"ten million tiles asked for", [](Bytes& b) { Poke<std::int32_t>(b, kMaxTilesAt, 10'000'000); },
         "tile count is damaged"},
        {"more polygons than the ids hold", [](Bytes& b) { Poke<std::int32_t>(b, kMaxPolysAt, 1 << 30); },
         "polygon ids"},
        {"a neighbour link past the polygons",
         [](Bytes& b) {
             // Fields hold the index plus one, so 1 to polyCount are valid. The value polyCount +
             // 1 names index polyCount, one past the last polygon.
             const Edge e = FindEdge(b, IsInner);
             Poke<std::uint16_t>(b, e.neiAt, static_cast<std::uint16_t>(e.tile.header.polyCount + 1));
         },
         "neighbour link outside"},
        {"a neighbour that does not link back",
         [](Bytes& b) {
             const Edge e = FindEdge(b, IsInner);
             // Skips the polygon itself and its true neighbour, whose index is nei - 1. For
             // polygon 0 with field 2 (neighbour 1) it stops at 2 and writes 3, a polygon that
             // exists but has no such shared edge.
             int other = 0;  // a polygon of the tile that does not share this edge
             while (other == e.poly || other == e.nei - 1) ++other;
             ASSERT_LT(other, e.tile.header.polyCount);
             Poke<std::uint16_t>(b, e.neiAt, static_cast<std::uint16_t>(other + 1));
         },
         "do not share their edge"},
        {"a portal through the wrong side",
         [](Bytes& b) {
             const Edge e = FindEdge(b, IsPortal);
             const int side = e.nei & 0xff;
             // Sides are numbered round the tile in eighths of a turn, so adding 2 is a quarter
             // turn: 0 becomes 2 and 6 becomes 0. Even numbers are the four sides and odd ones the
             // corners, which the next case uses.
             Poke<std::uint16_t>(b, e.neiAt, static_cast<std::uint16_t>(DT_EXT_LINK | ((side + 2) % 8)));
         },
         "portal"},
        {"a portal through a corner",
         [](Bytes& b) { Poke<std::uint16_t>(b, FindEdge(b, IsPortal).neiAt, DT_EXT_LINK | 1); }, "portal"},
        {"a detail mesh without boundary edges",
         [](Bytes& b) {
             const TileAt tile = Tiles(b).front();
             const auto detail = Peek<dtPolyDetail>(b, tile.Detail(0));
             // A detail triangle is 4 bytes, three vertex indices and then the edge flags, so + 3
             // reaches the flags. With them at 0 no edge of this polygon counts as boundary, and
             // those are the edges Detour searches for the closest point.
             for (unsigned t = 0; t < detail.triCount; ++t) b[tile.detailTris + 4 * (detail.triBase + t) + 3] = 0;
         },
         "without boundary edges"},
        {"a polygon without detail triangles",
         [](Bytes& b) {
             const TileAt tile = Tiles(b).front();
             // triCount is a single byte in dtPolyDetail, so writing one byte changes nothing
             // beside it.
             b[tile.Detail(0) + offsetof(dtPolyDetail, triCount)] = 0;
         },
         "without a detail mesh"},
        {"a search tree that jumps out of its tile",
         [](Bytes& b) {
             for (const TileAt& tile : Tiles(b)) {
                 for (int i = 0; i < tile.header.bvNodeCount; ++i) {
                     // A leaf holds a polygon index of 0 or more. A negative value marks an inner
                     // node and says how many nodes to skip when its box is missed.
                     if (Peek<dtBVNode>(b, tile.Node(i)).i >= 0) continue;
                     // A jump longer than the whole tree leaves the tile from whichever node it
                     // starts.
                     Poke<std::int32_t>(b, tile.Node(i) + offsetof(dtBVNode, i), -(tile.header.bvNodeCount + 7));
                     return;
                 }
             }
             ADD_FAILURE() << "no inner search-tree node";
         },
         "search tree jumps"},
        {"a tile far from its place in the grid",
         [](Bytes& b) {
             const TileAt tile = Tiles(b)[1];
             // The header alone moves by five tiles. The vertices and bounds stay where they were,
             // so the two no longer agree.
             Poke<std::int32_t>(b, tile.start + offsetof(dtMeshHeader, x), tile.header.x + 5);
         },
         "where the grid puts it"},
        {"a vertex that is not a number",
         [](Bytes& b) { Poke<float>(b, Tiles(b).front().verts, std::numeric_limits<float>::quiet_NaN()); },
         "not a number"},
        {"a polygon turned over",
         [](Bytes& b) {
             const TileAt tile = Tiles(b).front();
             const auto poly = Peek<dtPoly>(b, tile.Poly(0));
             const std::size_t verts = tile.Poly(0) + offsetof(dtPoly, verts);
             // Swapping the first two corners turns a triangle the other way round and makes a
             // larger polygon cross itself. The corners were copied into poly first, so the second
             // write does not read what the first one changed.
             Poke<std::uint16_t>(b, verts, poly.verts[1]);
             Poke<std::uint16_t>(b, verts + 2, poly.verts[0]);
         },
         "not convex"},
        {"an off-mesh link polygon",
         [](Bytes& b) {
             const std::size_t at = Tiles(b).front().Poly(0) + offsetof(dtPoly, areaAndtype);
             // The low 6 bits hold the area and the top 2 the type. Ground is type 0, so setting
             // the type by OR leaves the area as it was.
             b[at] = static_cast<unsigned char>(b[at] | (DT_POLYTYPE_OFFMESH_CONNECTION << 6));
         },
         "kind this game never makes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = m_good;
        c.damage(bad);
        // Without this each case would be refused for its checksum, and the check it aims at would
        // not run.
        FixChecksum(bad);
        const NavMeshCacheFile::LoadResult read = NavMeshCacheFile::Parse(bad.data(), bad.size(), 0);
        EXPECT_EQ(read.status, NavMeshCacheFile::LoadStatus::Refused);
        EXPECT_NE(read.problem.find(c.reason), std::string::npos) << read.problem;
        // A refused file must leave nothing half read for a caller to restore.
        EXPECT_TRUE(read.snapshot.empty());
    }
}

// Whatever the reader lets through, Detour must be able to answer on: bytes of
// the tiles changed at random (the checksum fixed up each time), and every file
// taken is restored and asked every kind of question.
TEST_F(NavMeshTileCheckTest, EveryFileTakenAnswersEveryQuery) {
    const std::vector<TileAt> tiles = Tiles(m_good);
    // The seed is fixed, and the raw output of mt19937 is the same with every standard library, so
    // a failing round can be repeated. The standard distributions do not promise that.
    std::mt19937 random(20270104u);
    int taken = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes bad = m_good;
        const TileAt& tile = tiles[random() % tiles.size()];
        // The tile's size is the 4 bytes before its data. Changes stay between start and end, so
        // the header, the mesh parameters and the tile sizes are left intact.
        const std::size_t end = tile.start + Peek<std::uint32_t>(bad, tile.start - 4);
        for (int k = 0, n = 1 + static_cast<int>(random() % 3); k < n; ++k) {
            // The right side of an assignment is evaluated first since C++17, so the new value is
            // drawn before the position. Splitting the line in the other order would give other
            // files for the same seed.
            bad[tile.start + random() % (end - tile.start)] = static_cast<unsigned char>(random());
        }
        FixChecksum(bad);
        const NavMeshCacheFile::LoadResult read = NavMeshCacheFile::Parse(bad.data(), bad.size(), 0);
        // A refusal is a good outcome here, and so is a failed restore below. The queries are run
        // on what gets past both.
        if (read.status != NavMeshCacheFile::LoadStatus::Loaded) continue;
        NavMeshBuilder::Output restored = read.snapshot.Restore();
        if (!restored.mesh) continue;
        ++taken;
        AskEverything(*restored.mesh);
    }
    // If everything were refused, the loop would pass without asking a single query.
    EXPECT_GT(taken, 0) << "no change was harmless enough to be taken: the check refuses good data";
}

}  // namespace
}  // namespace qv::test
