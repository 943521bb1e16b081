/*
 * Owns the walk mesh in use, answers point and path queries on it, and swaps in new ones. A build
 * request gathers the registered geometry and the enabled sources and derives a key, which decides
 * between keeping the present mesh, staying with the job in flight and starting another. Build
 * finishes its job on the spot, while BuildInBackground leaves it for OnAnimation to land on a
 * later frame; both end in Install. The crowd is given pointers to the mesh and its query, so it
 * is detached before they change and attached again afterwards.
 */
#include "platform/navigation/NavMeshWorld.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {

namespace {

// Detour's query accepts no more search nodes than this.
constexpr int kMaxSearchNodes = 65535;
// A route through more polygons than this is cut off, and CalculatePath reports it as partial.
constexpr std::size_t kMaxPathPolys = 8192;

// Only for the log line that says how long a build took; nothing depends on it.
double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// False (logged) when the callback threw; the caller stops reporting to it.
bool CallProgress(const std::function<void(float)>& onProgress, float value) {
    try {
        onProgress(value);
        return true;
    } catch (const std::exception& ex) {
        Log::Error(std::string("walk mesh build: the progress callback failed (") + ex.what() +
                   "); building on without progress reports");
    } catch (...) {
        Log::Error("walk mesh build: the progress callback failed; building on without progress reports");
    }
    return false;
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Walks every polygon in the query box and keeps the one with the closest point
// in straight-line distance (Detour's own nearest-polygon search prefers polygons
// the point stands over, which is right for feet but not for "nearest point").
class NearestPointQuery final : public dtPolyQuery {
public:
    /// `reach`, when given, is the half size of the box round `point` that the answer must lie in.
    NearestPointQuery(const dtNavMeshQuery& query, const float* point, const Vector3* reach)
        : m_query(query), m_point(point), m_reach(reach) {}

    // Detour hands over polygons in batches, so the best answer so far is kept in the members
    // between calls.
    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            // A polygon that gives no closest point is passed over; the search goes on with the
            // rest.
            if (dtStatusFailed(m_query.closestPointOnPoly(refs[i], m_point, closest, nullptr))) continue;
            const float dx = closest[0] - m_point[0];
            const float dy = closest[1] - m_point[1];
            const float dz = closest[2] - m_point[2];
            // Polygons come by their bounds; the closest point of a big one can lie far outside the box.
            if (m_reach && (std::abs(dx) > m_reach->x || std::abs(dy) > m_reach->y || std::abs(dz) > m_reach->z)) {
                continue;
            }
            const float d = dx * dx + dy * dy + dz * dz;
            // The first accepted polygon counts whatever its distance, since bestDistanceSqr means
            // nothing until bestRef is set. On a tie the earlier polygon stays.
            if (bestRef != 0 && d >= bestDistanceSqr) continue;
            bestRef = refs[i];
            bestDistanceSqr = d;
            best = {closest[0], closest[1], closest[2]};
            bestArea = polys[i]->getArea();
        }
    }

    // 0 is Detour's null reference and stands for nothing found.
    dtPolyRef bestRef = 0;
    float bestDistanceSqr = 0.0f;
    Vector3 best{};
    int bestArea = -1;

private:
    // The query, the point and the reach are borrowed and must outlive this object.
    const dtNavMeshQuery& m_query;
    const float* m_point;
    const Vector3* m_reach;
};

}  // namespace

// The query comes from dtAllocNavMeshQuery, so it has to go back through Detour's allocator and
// not through delete.
void NavMeshWorld::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavMeshWorld& NavMeshWorld::Get() {
    static NavMeshWorld world;
    // The flag keeps later calls from adding the same system to the engine twice.
    if (!world.m_registered) {
        Engine::Get().AddSystem(&world);
        world.m_registered = true;
    }
    return world;
}

NavMeshWorld::~NavMeshWorld() {
    // The program is closing: the build thread must not outlive the world it builds for.
    if (m_job) m_job->Cancel();
}

void NavMeshWorld::OnAnimation(float dt) {
    if (m_job) {
        // Real-time play never waits here for the workers: the window must keep drawing.
        const bool due = m_landWhenReady && m_job->threaded() ? m_job->done() : Time::frameCount() >= m_landingFrame;
        // A threaded job with m_landWhenReady set is due as soon as it is done, whatever the
        // frame. Any other job is due on the frame fixed when it was requested.
        if (due) {
            Land();
        } else {
            // 1 is kept for the moment the mesh lands, whenever the work itself ended.
            ReportPendingProgress(std::min(m_job->progress(), 0.99f));
        }
    }
    // Runs after the landing, so agents already move on a new mesh in the frame it goes in.
    m_crowd.Update(dt);
}

void NavMeshWorld::OnSceneUnloaded(const Scene& scene) {
    // Only the registered geometry goes. The mesh in place still covers the closed scene until
    // another build replaces it.
    std::erase_if(m_geometry, [&](const SceneGeometry& g) { return g.sceneHandle == scene.handle(); });
}

// Finds or makes the entry of the scene being opened; geometry added while none is opening is
// filed under kNoScene. The reference points into m_geometry, so it must not be kept past the
// removal of that entry.
NavMeshGeometry& NavMeshWorld::GeometryForOpeningScene() {
    const Scene* scene = Engine::Get().openingScene();
    const int handle = scene ? scene->handle() : kNoScene;
    for (SceneGeometry& g : m_geometry) {
        if (g.sceneHandle == handle) return g.geometry;
    }
    return m_geometry.emplace_back(SceneGeometry{handle, {}}).geometry;
}

NavMeshGeometry NavMeshWorld::RegisteredGeometry() const {
    // Gathers copies, leaving the entries of each scene in place for the next build.
    NavMeshGeometry all;
    for (const SceneGeometry& g : m_geometry) all.Append(g.geometry);
    return all;
}

// The memory cache and the cache directory survive a reset, so a mesh built before it can still be
// reused.
void NavMeshWorld::OnReset() {
    m_crowd.Forget();
    Clear();
    m_settings = {};
}

void NavMeshWorld::SetCacheDirectory(std::string directory) {
    if (directory == m_cacheDirectory) return;
    // The new directory may fail for a reason of its own, so its first save error is logged again.
    m_saveErrorLogged = false;
    // The job in flight was made with the old directory.
    if (m_job) m_job->DropDirectory();
    m_cacheDirectory = std::move(directory);
}

bool NavMeshWorld::PrepareRequest(const NavMeshBuildSettings& settings, Request& request) const {
    // Settings are checked before any geometry is gathered. A refusal leaves both the mesh in
    // place and a job in flight as they were.
    if (std::string problem = settings.Problem(); !problem.empty()) {
        const std::string keep = m_mesh ? "; the previous walk mesh stays" : "; agents stay off the mesh";
        Log::Error("walk mesh not built: bad build settings: " + problem + keep);
        return false;
    }
    request.geometry = RegisteredGeometry();
    for (NavMeshSource* source : FindObjectsOfType<NavMeshSource>()) {
        if (source->enabled()) source->Collect(request.geometry);
    }
    // Taken last, once every source has been collected. Equal keys are treated as the same mesh
    // from here on, so whatever shapes the mesh must be in the geometry or the settings by now.
    request.key = NavMeshCache::KeyOf(request.geometry, settings);
    return true;
}

std::unique_ptr<NavMeshBuildJob> NavMeshWorld::MakeJob(Request request, const NavMeshBuildSettings& settings) const {
    // Looked up here, before the job exists; the job receives the answer and never the cache
    // itself.
    NavMeshBuilder::Output memoryHit = m_cache.Restore(request.key);
    return std::make_unique<NavMeshBuildJob>(std::move(request.geometry), settings, request.key, m_cacheDirectory,
                                             std::move(memoryHit));
}

bool NavMeshWorld::KeepMeshInPlace(std::uint64_t key, const NavMeshBuildSettings& settings) {
    if (!m_mesh || key != m_meshKey) return false;
    // A job still in flight has another key, as both callers look for a matching one first. Left
    // running, it would later replace the mesh this request asked for.
    CancelBuild();
    m_settings = settings;
    Log::Info("walk mesh kept: the scene asks for the mesh already in place (" + std::to_string(m_tileCount) +
              " tiles, " + std::to_string(m_polygonCount) + " polygons); no build");
    return true;
}

void NavMeshWorld::CancelBuild() {
    if (!m_job) return;
    m_job->Cancel();
    m_job.reset();
    // The callback goes with the job, so a cancelled build reports nothing more.
    m_jobProgress = {};
}

void NavMeshWorld::ReportPendingProgress(float value) {
    // Passes on rising values only: after 0.4, another 0.4 or a 0.3 is dropped. m_jobReported is
    // set to -1 for each request, which lets the opening 0 through.
    if (!m_jobProgress || value <= m_jobReported) return;
    m_jobReported = value;
    if (!CallProgress(m_jobProgress, value)) m_jobProgress = {};
}

// Blocks until the mesh is in or has failed. True means the requested mesh is in place.
bool NavMeshWorld::Build(const NavMeshBuildSettings& settings, const std::function<void(float)>& onProgress) {
    const double started = NowMs();
    Request request;
    if (!PrepareRequest(settings, request)) return false;
    if (m_job && m_job->key() == request.key) {
        // The same mesh is already on its way: waiting for it beats starting over.
        m_jobProgress = onProgress;
        // The earlier request's callback has been replaced, so only the new one hears the final 1.
        // The time logged still counts from the background request.
        return Land();
    }
    if (KeepMeshInPlace(request.key, settings)) {
        if (onProgress) CallProgress(onProgress, 1.0f);
        return true;
    }
    CancelBuild();  // this build replaces the one in flight
    // Kept in a local and not in m_job, so OnAnimation or a callback cannot land or cancel it
    // while it runs.
    std::unique_ptr<NavMeshBuildJob> job = MakeJob(std::move(request), settings);
    bool broken = false;
    const auto guarded = [&](float value) {
        if (onProgress && !broken) broken = !CallProgress(onProgress, value);
    };
    return Install(job->Run(guarded), settings, started);
}

// True means the request was accepted, not that the mesh is ready: until the landing, queries are
// answered from the old mesh. Only bad settings give false.
bool NavMeshWorld::BuildInBackground(const NavMeshBuildSettings& settings, const std::function<void(float)>& onProgress,
                                     int landingFrames) {
    const double started = NowMs();
    Request request;
    if (!PrepareRequest(settings, request)) return false;
    // A scene opened again before its mesh landed asks for the same mesh: the work
    // in flight goes on, and only when it lands is counted afresh.
    const bool same = m_job && m_job->key() == request.key;
    if (!same && KeepMeshInPlace(request.key, settings)) {
        // Called last: the callback may well ask for the next build.
        if (onProgress && CallProgress(onProgress, 0.0f)) CallProgress(onProgress, 1.0f);
        return true;
    }
    // A job carried on keeps its first start time, so the logged duration covers the whole wait;
    // settings, callback and landing frame are taken from the new request.
    if (!same) {
        CancelBuild();
        m_job = MakeJob(std::move(request), settings);
        m_jobStartedMs = started;
    }
    m_jobSettings = settings;
    m_jobProgress = onProgress;
    m_jobReported = -1.0f;
    // At least one frame ahead: at frame 100, a landingFrames of 0 or 1 gives 101, and 5 gives
    // 105.
    m_landingFrame = Time::frameCount() + static_cast<std::uint64_t>(std::max(1, landingFrames));
    ReportPendingProgress(0.0f);
    if (!same) m_job->Start(m_backgroundHook);
    return true;
}

// On failure the previous mesh stays and the callback never hears 1.
bool NavMeshWorld::Land() {
    if (!m_job) return false;
    // Taken out first: a progress callback or a log line must not find it half landed.
    std::unique_ptr<NavMeshBuildJob> job = std::move(m_job);
    std::function<void(float)> progress = std::move(m_jobProgress);
    // A moved-from std::function is left in an unspecified state, so it is emptied by hand.
    m_jobProgress = {};
    NavMeshBuildJob::Result result = job->Finish();
    job.reset();
    const bool ok = Install(std::move(result), m_jobSettings, m_jobStartedMs);
    // Called last and from a local: the callback may well ask for the next build.
    if (ok && progress) CallProgress(progress, 1.0f);
    return ok;
}

// Everything that can refuse the new mesh comes before the swap, so an early return leaves the old
// mesh, its query and the crowd untouched.
bool NavMeshWorld::Install(NavMeshBuildJob::Result result, const NavMeshBuildSettings& settings, double startedMs) {
    NavMeshBuilder::Output& out = result.out;
    if (!result.refusedFile.empty()) {
        Log::Warning("the walk mesh file " + result.refusedFile +
                     "; building the walk mesh afresh and replacing the file");
    }
    // Logged once until the directory changes. A failed save does not stop the mesh from going in.
    if (!result.saveError.empty() && !m_saveErrorLogged) {
        m_saveErrorLogged = true;
        Log::Error("can't keep the walk mesh on disk: " + result.saveError +
                   "; it will be built again next run (check the free space and the permissions of " +
                   result.directory + ")");
    }
    const std::string keep = m_mesh ? "; the previous walk mesh stays" : "; agents stay off the mesh";
    if (!out.mesh) {
        Log::Error("walk mesh not built: " + out.error + keep);
        return false;
    }
    // Set up in a local against the new mesh, while the old pair stays in use until this has
    // succeeded.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(out.mesh.get(), kMaxSearchNodes))) {
        Log::Error("walk mesh not built: out of memory for the path search" + keep);
        return false;
    }
    if (!out.warning.empty()) Log::Warning("walk mesh: " + out.warning);
    // A result from memory came out of m_cache, so only meshes loaded from disk or freshly built
    // are stored.
    if (result.source != NavMeshBuildJob::Source::Memory) {
        m_cache.Store(result.key, std::move(result.snapshot));
    }

    // The order follows who points at whom: the crowd lets go first, then the old query is freed,
    // then the old mesh it searches.
    m_crowd.Detach();
    m_query = std::move(query);
    m_mesh = std::move(out.mesh);
    m_meshKey = result.key;
    m_areas = out.areas;
    m_settings = settings;
    m_tileCount = out.tileCount;
    m_polygonCount = out.polygonCount;

    const dtNavMesh* mesh = m_mesh.get();
    // The first used tile overwrites the bounds left by the previous mesh; merging into them would
    // keep the old extent. ClampToMesh relies on these bounds.
    bool first = true;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        const Vector3 lo{tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]};
        const Vector3 hi{tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]};
        m_boundsMin = first ? lo : Vector3::Min(m_boundsMin, lo);
        m_boundsMax = first ? hi : Vector3::Max(m_boundsMax, hi);
        first = false;
    }

    // Comes after the swap because it hands over raw pointers, which must be those of the new mesh
    // and query.
    m_crowd.Attach(m_mesh.get(), m_query.get(), &m_areas);
    const char* how = result.source == NavMeshBuildJob::Source::Memory ? "walk mesh reused: "
                      : result.source == NavMeshBuildJob::Source::Disk ? "walk mesh loaded from disk: "
                                                                       : "walk mesh built: ";
    Log::Info(std::string(how) + std::to_string(m_tileCount) + " tiles, " + std::to_string(m_polygonCount) +
              " polygons in " + std::to_string(static_cast<int>(NowMs() - startedMs)) + " ms");
    return true;
}

// The job goes first so it cannot land in the emptied world, then the crowd, the query and the
// mesh, each before what it points at. The bounds may stay stale, since queries return on a null
// m_query before using them.
void NavMeshWorld::Clear() {
    CancelBuild();
    m_crowd.Detach();
    m_query.reset();
    m_mesh.reset();
    m_meshKey = 0;
    m_geometry.clear();
    m_tileCount = 0;
    m_polygonCount = 0;
}

void NavMeshWorld::MakeFilter(std::uint32_t areaMask, dtQueryFilter& filter) const {
    // Detour lets a polygon through when it shares at least one include flag. With no exclude
    // flags, nothing else rules it out.
    filter.setIncludeFlags(m_areas.IncludeFlags(areaMask));
    filter.setExcludeFlags(0);
}

// Cuts the query box down to the mesh's bounds, so a huge or infinite reach becomes a finite box.
// On one axis, a centre of 90 with reach 1000 and bounds 0 to 100 gives centre 50 and half size
// 50. As the centre moves, callers must measure distance from their own point.
bool NavMeshWorld::ClampToMesh(const Vector3& center, const Vector3& halfExtents, float* outCenter,
                               float* outHalf) const {
    const Vector3 lo = Vector3::Max(center - halfExtents, m_boundsMin);
    const Vector3 hi = Vector3::Min(center + halfExtents, m_boundsMax);
    // Boxes that only touch still count, so a perfectly flat mesh can be found.
    if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return false;
    const Vector3 c = (lo + hi) * 0.5f;
    const Vector3 h = (hi - lo) * 0.5f;
    outCenter[0] = c.x;
    outCenter[1] = c.y;
    outCenter[2] = c.z;
    outHalf[0] = h.x;
    outHalf[1] = h.y;
    outHalf[2] = h.z;
    return true;
}

// Returns 0 and leaves `nearest` alone when nothing is in reach. The clamped box only picks
// candidate polygons; distance and reach are still measured from `point`.
dtPolyRef NavMeshWorld::FindNearest(const Vector3& point, const Vector3& reach, const dtQueryFilter& filter,
                                    Vector3& nearest) const {
    if (!m_query || !Finite(point)) return 0;
    float center[3], half[3];
    if (!ClampToMesh(point, reach, center, half)) return 0;
    const float p[3] = {point.x, point.y, point.z};
    NearestPointQuery query(*m_query, p, &reach);
    // The search can succeed without meeting a polygon, so bestRef is tested as well.
    if (dtStatusFailed(m_query->queryPolygons(center, half, &filter, &query)) || query.bestRef == 0) return 0;
    nearest = query.best;
    return query.bestRef;
}

bool NavMeshWorld::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance,
                                  std::uint32_t areaMask) const {
    // Filled in first, so each false return leaves the query point, area -1 and no hit.
    hit = NavMeshHit{};
    hit.position = point;
    // Infinity is allowed as a distance, since ClampToMesh cuts it down. NaN has to be caught here
    // because it would pass the negative test below.
    if (!Finite(point) || std::isnan(maxDistance)) {
        Log::Warning("NavMesh.SamplePosition: point " + Describe(point) + " or distance is not a number");
        return false;
    }
    if (maxDistance < 0.0f) {
        Log::Warning("NavMesh.SamplePosition: max distance " + std::to_string(maxDistance) + " is negative");
        return false;
    }
    if (!m_query) return false;
    float center[3], half[3];
    if (!ClampToMesh(point, {maxDistance, maxDistance, maxDistance}, center, half)) return false;
    dtQueryFilter filter;
    MakeFilter(areaMask, filter);
    const float p[3] = {point.x, point.y, point.z};
    NearestPointQuery nearest(*m_query, p, nullptr);
    if (dtStatusFailed(m_query->queryPolygons(center, half, &filter, &nearest)) || nearest.bestRef == 0) return false;
    const float distance = std::sqrt(nearest.bestDistanceSqr);
    // The search covers a box, but the limit is a sphere: with a distance of 1, a point offset by
    // 0.8 on each axis is about 1.39 away and is refused.
    if (distance > maxDistance) return false;
    hit.position = nearest.best;
    hit.distance = distance;
    hit.area = nearest.bestArea;
    hit.hit = true;
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls a line tight
// through it to get the corners. The buffers are members reused from call to call, so calls must
// not overlap.
bool NavMeshWorld::CalculatePath(const Vector3& from, const Vector3& to, std::uint32_t areaMask, NavMeshPath& path) {
    path.status = NavMeshPathStatus::PathInvalid;
    path.corners.clear();
    if (!Finite(from) || !Finite(to)) {
        Log::Warning("NavMesh.CalculatePath: end point " + Describe(Finite(from) ? to : from) + " is not a number");
        return false;
    }
    if (!m_query) return false;
    dtQueryFilter filter;
    MakeFilter(areaMask, filter);
    Vector3 start, end;
    const dtPolyRef startRef = FindNearest(from, NavMesh::kEndpointReach, filter, start);
    const dtPolyRef endRef = FindNearest(to, NavMesh::kEndpointReach, filter, end);
    if (!startRef || !endRef) return false;

    m_pathPolys.resize(kMaxPathPolys);
    const float startPos[3] = {start.x, start.y, start.z};
    float endPos[3] = {end.x, end.y, end.z};
    int polyCount = 0;
    const dtStatus status = m_query->findPath(startRef, endRef, startPos, endPos, &filter, m_pathPolys.data(),
                                              &polyCount, static_cast<int>(m_pathPolys.size()));
    if (dtStatusFailed(status) || polyCount == 0) return false;
    const dtPolyRef last = m_pathPolys[static_cast<std::size_t>(polyCount - 1)];
    // The second test also catches a chain cut off at kMaxPathPolys.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || last != endRef;
    if (last != endRef) {
        // Walk to the point of the last reachable polygon nearest to the goal.
        float closest[3];
        if (dtStatusFailed(m_query->closestPointOnPoly(last, endPos, closest, nullptr))) return false;
        // The goal is replaced, because the straight path below must end on the last polygon of
        // the chain.
        std::copy(closest, closest + 3, endPos);
    }

    // The room grows with the chain: 10 polygons give 22 corners, or 66 floats. If it still runs
    // out, the corners found are kept and the path counts as partial.
    const int maxCorners = polyCount * 2 + 2;
    m_straight.resize(static_cast<std::size_t>(maxCorners) * 3);
    m_straightFlags.resize(static_cast<std::size_t>(maxCorners));
    int cornerCount = 0;
    const dtStatus straightStatus =
        m_query->findStraightPath(startPos, endPos, m_pathPolys.data(), polyCount, m_straight.data(),
                                  m_straightFlags.data(), nullptr, &cornerCount, maxCorners);
    if (dtStatusFailed(straightStatus) || cornerCount == 0) return false;
    if (dtStatusDetail(straightStatus, DT_BUFFER_TOO_SMALL)) partial = true;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        const float* c = &m_straight[static_cast<std::size_t>(i) * 3];
        path.corners.push_back({c[0], c[1], c[2]});
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// Goes tile by tile, so a corner on a border between tiles appears once for each tile that holds
// it. Without a mesh the list is empty.
std::vector<Vector3> NavMeshWorld::Vertices() const {
    std::vector<Vector3> out;
    if (!m_mesh) return out;
    const dtNavMesh* mesh = m_mesh.get();
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // getMaxTiles counts slots, and a slot without a header holds no tile.
        if (!tile || !tile->header) continue;
        for (int v = 0; v < tile->header->vertCount; ++v) {
            const float* p = &tile->verts[static_cast<std::ptrdiff_t>(v) * 3];
            out.push_back({p[0], p[1], p[2]});
        }
    }
    return out;
}

}  // namespace qv
