/*
 * Runs one tile through Recast and packs the result for Detour. MakeConfig is called once for a
 * whole build and turns metres into cells; Build then takes that config, the shared geometry and
 * the triangle and volume lists of its tile through a fixed chain of steps, each reading what the
 * one before it produced. Intermediate grids and meshes are held by unique_ptrs whose deleters
 * call the matching Recast free function, so an early return leaks nothing. A failed step leaves
 * through Fail, which joins the step's name with the errors the context collected, while a tile
 * without polygons returns an empty result with no error.
 */
#include "platform/navigation/NavMeshTileBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>

namespace qv {

namespace {

// Recast reports problems through its context; keep the errors for the build report.
class TileContext : public rcContext {
public:
    // Logging stays on because doLog feeds the error text; the timers are off, as nothing here
    // reads them.
    TileContext() : rcContext(true) { enableTimer(false); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(len));
    }
};

struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Settings in metres become whole cells; the small slack keeps 1.8 / 0.2 at 9
// cells although the floats do not divide exactly.
int CellsUp(float metres, float cell) { return static_cast<int>(std::ceil(metres / cell - 1e-3f)); }
// Climb is rounded down so that an agent is not promised a step higher than its setting: 0.5 m
// with 0.2 m cells gives 2 cells, or 0.4 m. Height and radius go through CellsUp instead, so
// clearances are not cut short.
int CellsDown(float metres, float cell) { return static_cast<int>(std::floor(metres / cell + 1e-3f)); }

// With two logged errors the text reads "tracing outlines failed: first; second"; with none it
// ends at "failed". The result carries no data, and its non-empty error is what tells it from an
// empty tile.
NavMeshTileBuilder::Result Fail(TileContext& ctx, const char* step) {
    NavMeshTileBuilder::Result result;
    result.error = std::string(step) + (ctx.errors.empty() ? std::string(" failed") : " failed: " + ctx.errors);
    return result;
}

}  // namespace

// dtCreateNavMeshData allocates the buffer with Detour's allocator, so it has to go back through
// dtFree and not delete[].
void NavMeshTileBuilder::FreeTileData::operator()(unsigned char* data) const { dtFree(data); }

NavMeshTileBuilder::Config NavMeshTileBuilder::MakeConfig(const NavMeshBuildSettings& settings,
                                                          const NavMeshGeometry& geometry) {
    Config config;
    config.walkableHeight = CellsUp(settings.agentHeight, settings.cellHeight);
    config.walkableClimb = CellsDown(settings.maxClimb, settings.cellHeight);
    config.walkableRadius = CellsUp(settings.agentRadius, settings.cellSize);
    // The border must be wider than the erosion radius, so that walls just outside the tile trim
    // its cells as they trim the neighbour's. A 0.5 m radius on 0.2 m cells is 3 cells, which
    // makes the border 6.
    config.borderSize = config.walkableRadius + 3;
    config.tileWorldSize = static_cast<float>(settings.tileSize) * settings.cellSize;
    // Voxel tops are rounded up to whole cells above the grid's floor, so a floor
    // that sits on a cell boundary comes out exact only if float error cannot tip it
    // into the next cell: start the grid on a cell boundary plus a hair. Floors at
    // other heights still read up to one cell height high.
    const float ch = settings.cellHeight;
    // With 0.2 m cells and a lowest point at 0 this gives -0.198. A floor at 0 is then 0.99 cells
    // up, rounds to 1 and reads back as 0.002; without the hair, an error just above 1 would round
    // to 2 and lift it a whole cell.
    config.minY = (std::floor(geometry.boundsMin().y / ch) - 1.0f) * ch + 0.01f * ch;
    config.maxY = geometry.boundsMax().y + settings.agentHeight;
    return config;
}

// The pointers in the input are followed without a check, so all of them must be set, and
// rasterAreas needs an entry for each triangle index listed. The steps can't be reordered freely:
// areas must be final before erosion, and erosion done before distances and regions are computed.
NavMeshTileBuilder::Result NavMeshTileBuilder::Build(const Input& input) {
    const NavMeshBuildSettings& s = *input.settings;
    const Config& c = *input.config;
    const NavMeshGeometry& geometry = *input.geometry;
    TileContext ctx;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = c.walkableHeight;
    cfg.walkableClimb = c.walkableClimb;
    cfg.walkableRadius = c.walkableRadius;
    // Outline edges are split at about 12 m, given here in cells: 48 for 0.25 m cells.
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Region limits count cells, so their real size follows the cell size: with 0.25 m cells, 64
    // cells are 4 square metres and 400 are 25.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = c.borderSize;
    // The grid covers the tile and its border on both sides: 64 cells with a border of 6 make 76.
    // The bounds below grow by the same border in metres and must stay in step with this.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = input.originX - border;
    cfg.bmin[1] = c.minY;
    cfg.bmin[2] = input.originZ - border;
    cfg.bmax[0] = input.originX + c.tileWorldSize + border;
    cfg.bmax[1] = c.maxY;
    cfg.bmax[2] = input.originZ + c.tileWorldSize + border;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Fail(ctx, "making the voxel grid");
    }

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(input.triangles.size() * 3);
    areas.reserve(input.triangles.size());
    for (int t : input.triangles) {
        const auto base = static_cast<std::size_t>(t) * 3;
        // Triangle 5 copies indices 15 to 17. The indices still point into the whole geometry's
        // vertex array, which is why that array is passed on uncut.
        tris.insert(tris.end(), geometry.triangles().begin() + static_cast<std::ptrdiff_t>(base),
                    geometry.triangles().begin() + static_cast<std::ptrdiff_t>(base + 3));
        areas.push_back((*input.rasterAreas)[static_cast<std::size_t>(t)]);
    }
    const int vertexCount = static_cast<int>(geometry.vertices().size() / 3);
    if (!rcRasterizeTriangles(&ctx, geometry.vertices().data(), vertexCount, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        return Fail(ctx, "voxelising the triangles");
    }

    // This filter can make the top of a low obstacle walkable again, so it has to run before the
    // ledge filter, whose verdict it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        return Fail(ctx, "compacting the voxels");
    }
    // The compact field holds all that the later steps need, so the larger voxel grid is released
    // early.
    solid.reset();

    // The bottom face of a building lies on the street and would leave a walkable
    // floor sealed inside it; clear everything from the bottom of a solid box to
    // below its top (an obstacle's top is not walkable anyway).
    const float climb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    for (int v : input.volumes) {
        const NavMeshGeometry::Volume& volume = geometry.volumes()[static_cast<std::size_t>(v)];
        float corners[12];
        for (int i = 0; i < 4; ++i) {
            corners[i * 3 + 0] = volume.corners[i].x;
            corners[i * 3 + 1] = volume.corners[i].y;
            corners[i * 3 + 2] = volume.corners[i].z;
        }
        // A walkable box from 0 to 3 with a climb of 0.4 is cleared from -0.4 to 2.6, which leaves
        // its roof at 3 alone; an obstacle is cleared right up to 3.
        const float hmax = volume.walkable ? volume.top - climb : volume.top;
        // Nothing is left to clear, as with a walkable box whose top is not above its bottom.
        if (hmax <= volume.bottom - climb) continue;
        rcMarkConvexPolyArea(&ctx, corners, 4, volume.bottom - climb, hmax, RC_NULL_AREA, *chf);
    }

    // Cleared cells count as walls here, so the agent radius is also kept from the solid boxes
    // marked above.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail(ctx, "keeping clear of walls");
    if (!rcBuildDistanceField(&ctx, *chf)) return Fail(ctx, "measuring distances to walls");
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Fail(ctx, "splitting regions");
    }

    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return Fail(ctx, "tracing outlines");
    }
    // Nothing walkable is a normal outcome: no data, and no error either.
    if (contours->nconts == 0) return {};

    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return Fail(ctx, "making polygons");
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        return Fail(ctx, "making the height detail");
    }
    // The detail mesh was the last step to sample heights from the compact field, so both inputs
    // can go before packing.
    chf.reset();
    contours.reset();
    if (mesh->npolys == 0) return {};
    // Polygons store 16-bit vertex indices and 0xffff marks an unused slot, so it can't number a
    // vertex.
    if (mesh->nverts >= 0xffff) {
        Result result;
        result.error = "too many vertices in one tile; use a smaller tile size";
        return result;
    }

    // Recast areas are the area id + 1; the finished mesh carries the id itself.
    for (int i = 0; i < mesh->npolys; ++i) {
        const int area = static_cast<int>(mesh->areas[i]) - 1;
        mesh->areas[i] = static_cast<unsigned char>(area);
        // Query filters test these flags and not the area, so a polygon left with flags 0 would be
        // passed over by every search.
        mesh->flags[i] = input.areaTable->FlagFor(area);
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour wants these in metres, so they come from the settings and not from the rounded cell
    // counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    params.tileX = input.tileX;
    params.tileY = input.tileY;
    params.tileLayer = 0;
    // The mesh bounds are already those of the tile without its border; cfg.bmin and cfg.bmax
    // would place the tile too far out.
    rcVcopy(params.bmin, mesh->bmin);
    rcVcopy(params.bmax, mesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Result result;
        result.error = "packing the tile data failed";
        return result;
    }
    Result result;
    // The packed buffer is a copy of its own and now belongs to the result, so the mesh and detail
    // can be freed on return.
    result.data.reset(data);
    result.size = size;
    result.polygonCount = mesh->npolys;
    return result;
}

}  // namespace qv
