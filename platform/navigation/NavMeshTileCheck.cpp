/*
 * Reads a walk mesh tile as raw bytes and returns the first thing wrong with it as text, or an
 * empty string. TileProblem works from the outside in: header, counts, the exact size those counts
 * imply, bounds, vertices, then polygons, detail meshes and search tree. The order matters,
 * because an index is followed only after the array it points into is known to lie inside the
 * buffer. MeshProblem then holds the tiles against the grid and the room in the polygon ids; it
 * reads each header without a length test, so its tiles must have passed TileProblem.
 */
#include "platform/navigation/NavMeshTileCheck.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <utility>

namespace qv {
namespace {

// Rounds up to a multiple of 4: 5 becomes 8, 8 stays 8. Detour pads each array of a tile this way.
std::uint64_t Align4(std::uint64_t x) { return (x + 3) & ~std::uint64_t{3}; }
// Widens a count so the size products below are done in 64 bits. A negative count would turn into
// a huge offset, so TileProblem refuses those before LayoutOf runs.
std::uint64_t N(int count) { return static_cast<std::uint64_t>(count); }

// Where each of a tile's arrays starts, as Detour lays them out after the header.
struct Layout {
    // Byte offsets from the start of the tile; `end` is the size the whole tile must have.
    std::uint64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons, end;
};

// Each offset is the one before plus that array's padded size, so a wrong count shifts all that
// follows and shows up in `end`.
Layout LayoutOf(const dtMeshHeader& h) {
    Layout l{};
    l.verts = Align4(sizeof(dtMeshHeader));
    l.polys = l.verts + Align4(sizeof(float) * 3 * N(h.vertCount));
    l.links = l.polys + Align4(sizeof(dtPoly) * N(h.polyCount));
    l.detailMeshes = l.links + Align4(sizeof(dtLink) * N(h.maxLinkCount));
    l.detailVerts = l.detailMeshes + Align4(sizeof(dtPolyDetail) * N(h.detailMeshCount));
    l.detailTris = l.detailVerts + Align4(sizeof(float) * 3 * N(h.detailVertCount));
    // A detail triangle is four bytes: three corner indices and one byte of edge flags.
    l.bvTree = l.detailTris + Align4(4 * N(h.detailTriCount));
    l.offMeshCons = l.bvTree + Align4(sizeof(dtBVNode) * N(h.bvNodeCount));
    l.end = l.offMeshCons + Align4(sizeof(dtOffMeshConnection) * N(h.offMeshConCount));
    return l;
}

template <typename T>
T At(const unsigned char* data, std::uint64_t offset, std::size_t index) {
    // Copied out instead of read through a cast pointer, as the bytes need not be aligned for T.
    // No range is checked here: the caller must know that `index` lies inside the array.
    T value;
    std::memcpy(&value, data + offset + sizeof(T) * index, sizeof value);
    return value;
}

bool Finite(const float* v, int n) {
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

// Rounding the builder's coordinates may leave: a hundredth of a cell, plus what
// a float loses at this distance from the origin.
float Tolerance(const dtMeshHeader& h) {
    // Only x and z count, since heights are never compared with this tolerance. With a
    // quantisation factor of 4 and a farthest coordinate of 1000 the result is 0.0025 + 0.001 =
    // 0.0035.
    const float magnitude =
        std::max({std::fabs(h.bmin[0]), std::fabs(h.bmax[0]), std::fabs(h.bmin[2]), std::fabs(h.bmax[2])});
    return 0.01f / h.bvQuantFactor + magnitude * 1e-6f;
}

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

// Twice the area a polygon's corners enclose on the ground, signed the way
// Detour's segment tests need (positive for the builder's winding), and whether
// every corner turns that way (corners on a straight line are allowed).
struct Shape {
    double area = 0.0;
    bool convex = true;
};

Shape ShapeOf(const float* verts, const dtPoly& poly) {
    Shape shape;
    const int n = poly.vertCount;
    for (int k = 0; k < n; ++k) {
        const float* a = &verts[poly.verts[k] * 3];
        const float* b = &verts[poly.verts[(k + 1) % n] * 3];
        const float* c = &verts[poly.verts[(k + 2) % n] * 3];
        // Summed in double, as far from the origin two large, nearly equal products are
        // subtracted. The (x, z) corners (0,0), (0,1), (1,0) give +1, twice the triangle's area of
        // 0.5; the reverse order gives -1.
        shape.area += static_cast<double>(a[2]) * b[0] - static_cast<double>(a[0]) * b[2];
        // Cross product of the edge into b and the edge out of it. The small allowance below lets
        // rounding bend a straight run of corners slightly the wrong way.
        const double turn = (static_cast<double>(b[2]) - a[2]) * (static_cast<double>(c[0]) - b[0]) -
                            (static_cast<double>(b[0]) - a[0]) * (static_cast<double>(c[2]) - b[2]);
        if (turn < -1e-6) shape.convex = false;
    }
    return shape;
}

// The tile side a portal names (Detour's neighbour directions 0, 2, 4, 6) holds
// both ends of its edge.
bool OnSide(const float* a, const float* b, int side, const dtMeshHeader& h, float tolerance) {
    // 0 is the +x side, 2 is +z, 4 is -x and 6 is -z. Any other value names no side, so stray bits
    // in a portal make it fail.
    switch (side) {
        case 0: return Near(a[0], h.bmax[0], tolerance) && Near(b[0], h.bmax[0], tolerance);
        case 2: return Near(a[2], h.bmax[2], tolerance) && Near(b[2], h.bmax[2], tolerance);
        case 4: return Near(a[0], h.bmin[0], tolerance) && Near(b[0], h.bmin[0], tolerance);
        case 6: return Near(a[2], h.bmin[2], tolerance) && Near(b[2], h.bmin[2], tolerance);
        default: return false;
    }
}

std::string PolygonProblem(const unsigned char* data, const dtMeshHeader& h, const Layout& l, const float* verts,
                           float tolerance) {
    // Works in two passes. The first proves each polygon sound by itself; the second follows links
    // between polygons and can then use a neighbour's corners without checking them again.
    std::vector<dtPoly> polys(static_cast<std::size_t>(h.polyCount));
    for (int i = 0; i < h.polyCount; ++i) polys[static_cast<std::size_t>(i)] = At<dtPoly>(data, l.polys, i);
    for (const dtPoly& poly : polys) {
        if (poly.getType() != DT_POLYTYPE_GROUND) return "a tile has polygons of a kind this game never makes";
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) {
            return "a tile has a polygon with too few or too many corners";
        }
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount) return "a tile has a polygon corner outside its vertices";
        }
        // Has to come after the corner indices are checked, because ShapeOf reads the vertices
        // through them.
        const Shape shape = ShapeOf(verts, poly);
        if (!shape.convex || !(shape.area > 1e-9)) return "a tile has a polygon that is not convex or is turned over";
    }
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& poly = polys[static_cast<std::size_t>(i)];
        for (int j = 0; j < poly.vertCount; ++j) {
            const unsigned short nei = poly.neis[j];
            // 0 marks an edge with nothing behind it. With DT_EXT_LINK set the remaining bits name
            // a tile side; otherwise the value is a polygon index plus 1, so 3 means polygon 2.
            if (nei == 0) continue;
            const unsigned short a = poly.verts[j];
            const unsigned short b = poly.verts[(j + 1) % poly.vertCount];
            if (nei & DT_EXT_LINK) {
                if (!OnSide(&verts[a * 3], &verts[b * 3], nei & ~DT_EXT_LINK, h, tolerance)) {
                    return "a tile has a portal that does not lie on the side it leads through";
                }
                continue;
            }
            // The link counts from 1, so polyCount itself is still valid: with 4 polygons, 4 names
            // index 3. A polygon may not be its own neighbour.
            if (nei > h.polyCount || nei - 1 == i) return "a tile has a neighbour link outside its polygons";
            // The neighbour must share the edge, corner for corner, the other way round, and link back.
            const dtPoly& other = polys[static_cast<std::size_t>(nei - 1)];
            // All polygons wind the same way, so a shared edge runs in opposite directions in its
            // two owners. If polygon 0 has the edge 5 to 9, its neighbour needs an edge 9 to 5
            // whose link is 1.
            bool linkedBack = false;
            for (int k = 0; k < other.vertCount && !linkedBack; ++k) {
                linkedBack =
                    other.verts[k] == b && other.verts[(k + 1) % other.vertCount] == a && other.neis[k] == i + 1;
            }
            if (!linkedBack) return "a tile has neighbour polygons that do not share their edge";
        }
    }
    return {};
}

std::string DetailProblem(const unsigned char* data, const dtMeshHeader& h, const Layout& l) {
    // The flags byte holds two bits per edge, which puts the boundary bits of the three edges at
    // shifts 0, 2 and 4.
    constexpr int kAnyBoundary =
        DT_DETAIL_EDGE_BOUNDARY | (DT_DETAIL_EDGE_BOUNDARY << 2) | (DT_DETAIL_EDGE_BOUNDARY << 4);
    // Detail mesh i belongs to polygon i. Reading that polygon relies on the two counts being
    // equal, and using its vertCount relies on PolygonProblem having passed.
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const auto detail = At<dtPolyDetail>(data, l.detailMeshes, static_cast<std::size_t>(i));
        // Added in 64 bits, because a base near the top of 32 bits plus a count would wrap to a
        // small number and pass.
        if (std::uint64_t{detail.vertBase} + detail.vertCount > N(h.detailVertCount) ||
            std::uint64_t{detail.triBase} + detail.triCount > N(h.detailTriCount)) {
            return "a tile's detail mesh points outside it";
        }
        if (detail.triCount == 0) return "a tile has a polygon without a detail mesh";
        const auto poly = At<dtPoly>(data, l.polys, static_cast<std::size_t>(i));
        // Triangle indices run through the polygon's own corners first and then its extra detail
        // vertices: with 4 corners and 2 extras, 0 to 5 are valid.
        const int corners = poly.vertCount + detail.vertCount;
        bool boundary = false;
        for (unsigned t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = data + l.detailTris + 4 * (std::uint64_t{detail.triBase} + t);
            if (tri[0] >= corners || tri[1] >= corners || tri[2] >= corners) {
                return "a tile's detail triangle points outside it";
            }
            boundary = boundary || (tri[3] & kAnyBoundary) != 0;
        }
        // Detour finds the nearest point off a polygon along these edges and reads through a null pointer without one.
        if (!boundary) return "a tile has a detail mesh without boundary edges";
    }
    const auto* detailVerts = reinterpret_cast<const float*>(data + l.detailVerts);
    std::vector<float> values(static_cast<std::size_t>(h.detailVertCount) * 3);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!values.empty()) std::memcpy(values.data(), detailVerts, values.size() * sizeof(float));
    if (!Finite(values.data(), static_cast<int>(values.size())))
        return "a tile has a detail vertex that is not a number";
    return {};
}

std::string SearchTreeProblem(const unsigned char* data, const dtMeshHeader& h, const Layout& l) {
    for (int i = 0; i < h.bvNodeCount; ++i) {
        // A leaf holds the index of its polygon, zero or more; an inner node holds a negative
        // skip. A tile without a tree passes.
        const auto node = At<dtBVNode>(data, l.bvTree, static_cast<std::size_t>(i));
        if (node.i >= h.polyCount) return "a tile's search tree points outside it";
        // A negative index skips that many nodes forward: it must move on and stay inside.
        if (node.i < 0 && (node.i == std::numeric_limits<int>::min() || -node.i > h.bvNodeCount - i)) {
            return "a tile's search tree jumps outside it";
        }
    }
    return {};
}

}  // namespace

std::string NavMeshTileCheck::TileProblem(const unsigned char* data, std::size_t size) {
    if (size < sizeof(dtMeshHeader)) return "a tile is shorter than its header";
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "a tile is not Detour data";
    const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    for (int count : counts) {
        // An element takes at least one byte, so no count can exceed the tile's size.
        if (count < 0 || static_cast<std::size_t>(count) > size) return "a tile has impossible counts";
    }
    if (h.layer != 0) return "a tile lies on a layer this game never makes";
    if (h.polyCount == 0) return "a tile has no polygons";
    // Detour writes the end of the link list at index maxLinkCount - 1.
    if (h.maxLinkCount == 0) return "a tile has no room for links";
    if (h.detailMeshCount != h.polyCount) return "a tile's detail mesh does not match its polygons";
    if (h.offMeshConCount != 0) return "a tile has links this game never makes";
    // A binary tree over n polygons needs at most 2n - 1 nodes, and Detour sets aside 2n.
    if (h.bvNodeCount > 2 * h.polyCount) return "a tile's search tree is larger than its polygons need";
    const Layout l = LayoutOf(h);
    // Must match exactly, so a cut-off tile and one with extra bytes both fail. The array reads
    // below rest on this line.
    if (l.end != size) return "a tile's size does not match its counts";
    // Finiteness is tested first because a comparison with NaN is false and would let it through.
    // The factor must be above zero, as Tolerance divides by it.
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || h.bmin[0] > h.bmax[0] || h.bmin[1] > h.bmax[1] ||
        h.bmin[2] > h.bmax[2] || !std::isfinite(h.walkableClimb) || h.walkableClimb < 0.0f ||
        !std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) || !std::isfinite(h.bvQuantFactor) ||
        !(h.bvQuantFactor > 0.0f)) {
        return "a tile's bounds or cell size are damaged";
    }

    std::vector<float> verts(static_cast<std::size_t>(h.vertCount) * 3);
    if (!verts.empty()) std::memcpy(verts.data(), data + l.verts, verts.size() * sizeof(float));
    const float tolerance = Tolerance(h);
    for (int v = 0; v < h.vertCount; ++v) {
        const float* p = &verts[static_cast<std::size_t>(v) * 3];
        if (!Finite(p, 3)) return "a tile has a vertex that is not a number";
        if (p[0] < h.bmin[0] - tolerance || p[0] > h.bmax[0] + tolerance || p[2] < h.bmin[2] - tolerance ||
            p[2] > h.bmax[2] + tolerance) {
            return "a tile has a vertex outside its bounds";
        }
    }
    // Polygons go before detail meshes, since DetailProblem builds on corner counts proved here.
    if (std::string problem = PolygonProblem(data, h, l, verts.data(), tolerance); !problem.empty()) return problem;
    if (std::string problem = DetailProblem(data, h, l); !problem.empty()) return problem;
    return SearchTreeProblem(data, h, l);
}

std::string NavMeshTileCheck::MeshProblem(const dtNavMeshParams& params,
                                          const std::vector<std::vector<unsigned char>>& tiles) {
    if (!Finite(params.orig, 3) || !std::isfinite(params.tileWidth) || !std::isfinite(params.tileHeight) ||
        !(params.tileWidth > 0.0f) || !(params.tileHeight > 0.0f)) {
        return "its mesh parameters are damaged";
    }
    // The tile count must match maxTiles exactly; being above zero, it also gives the power-of-two
    // rounding below a proper input.
    if (tiles.empty() || tiles.size() > static_cast<std::size_t>(kMaxTiles) ||
        params.maxTiles != static_cast<int>(tiles.size())) {
        return "its tile count is damaged";
    }
    // Both counts are rounded up to a power of two to find their bits: 300 tiles take 9 and 5000
    // polygons take 13, together 22, which just fits.
    if (params.maxPolys <= 0 || dtIlog2(dtNextPow2(static_cast<unsigned>(params.maxTiles))) +
                                        dtIlog2(dtNextPow2(static_cast<unsigned>(params.maxPolys))) >
                                    kMaxIdBits) {
        return "its polygon count does not fit the polygon ids";
    }
    std::set<std::pair<int, int>> seen;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const std::vector<unsigned char>& tile : tiles) {
        dtMeshHeader h;
        std::memcpy(&h, tile.data(), sizeof h);
        if (h.polyCount > params.maxPolys) return "a tile has more polygons than the mesh allows";
        const float tolerance = Tolerance(h);
        // The header's y counts tiles along world z. From an origin of -1000 with tiles 50 wide, x
        // index 40 must span 1000 to 1050.
        const double x0 = params.orig[0] + static_cast<double>(h.x) * params.tileWidth;
        const double z0 = params.orig[2] + static_cast<double>(h.y) * params.tileHeight;
        if (!Near(h.bmin[0], static_cast<float>(x0), tolerance) ||
            !Near(h.bmax[0], static_cast<float>(x0 + params.tileWidth), tolerance) ||
            !Near(h.bmin[2], static_cast<float>(z0), tolerance) ||
            !Near(h.bmax[2], static_cast<float>(z0 + params.tileHeight), tolerance)) {
            return "a tile does not lie where the grid puts it";
        }
        // TileProblem admits only layer 0, so x and y alone identify a tile.
        if (!seen.emplace(h.x, h.y).second) return "two tiles lie in the same place";
        // The first tile seeds the range; starting from 0 would stretch a mesh that lies far from
        // cell 0.
        if (seen.size() == 1) {
            minX = maxX = h.x;
            minY = maxY = h.y;
        }
        minX = std::min(minX, h.x);
        maxX = std::max(maxX, h.x);
        minY = std::min(minY, h.y);
        maxY = std::max(maxY, h.y);
    }
    // Widened before subtracting so that far-apart indices don't overflow an int. x from -3 to 4
    // and y from 0 to 9 span 8 * 10 = 80 cells, empty ones included.
    const long long span = (static_cast<long long>(maxX) - minX + 1) * (static_cast<long long>(maxY) - minY + 1);
    if (span > kMaxTileSpan) return "its tiles spread over more ground than a city needs";
    return {};
}

}  // namespace qv
