/*
 * Times software occlusion culling on a generated city: the walls of the buildings are drawn into
 * a small coverage buffer, then the buildings are tested against it. The city and camera are
 * worked out once, on first use, and kept as plain boxes and a matrix, so the timed loop needs no
 * live scene. That first use resets the engine, so it must not happen while a scene is still
 * wanted.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "game/world/City.h"
#include "game/world/CityBuilder.h"
#include "platform/core/Engine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/OcclusionBuffer.h"

namespace {

struct CityBoxes {
    std::vector<qv::Vector3> centers;
    std::vector<qv::Vector3> extents;
    qv::Matrix4x4 viewProj;
};

// The buildings of the default city as boxes, seen from street level at the south end
// of the avenue nearest the centre, looking north.
const CityBoxes& Boxes() {
    static const CityBoxes boxes = [] {
        qv::Engine::Reset();
        qv::CitySettings settings;
        settings.buildNavMesh = false;
        const qv::City* city = qv::CityBuilder::Build(nullptr, settings, 20260101u);
        CityBoxes out;
        float avenueX = 0.0f;
        float best = 1e9f;
        float minZ = 1e9f;
        for (const qv::CityRoad& road : city->layout().roads) {
            if (road.alongX) continue;
            const float d = std::abs(road.start.x - city->layout().bounds.center().x);
            if (d < best) best = d, avenueX = road.start.x;
        }
        // Road entries that share the avenue's x, within 1 cm, count as parts of it, so its south
        // end is the lowest z over both ends of them.
        for (const qv::CityRoad& road : city->layout().roads) {
            if (!road.alongX && std::abs(road.start.x - avenueX) < 0.01f)
                minZ = std::min({minZ, road.start.z, road.end.z});
        }
        for (const qv::CityBuilding& b : city->layout().buildings) {
            const float half = 0.5f * b.height;
            out.centers.push_back(b.rect.center(half));
            out.extents.push_back({0.5f * b.rect.width(), half, 0.5f * b.rect.depth()});
        }
        const qv::Vector3 eye(avenueX + 1.75f, 2.0f, minZ);
        // World to camera reverses the placing of the camera: the eye is shifted to the origin
        // first, then its rotation is undone.
        const qv::Matrix4x4 view =
            qv::Matrix4x4::Rotate(qv::Quaternion::Inverse(qv::Quaternion::Euler(4.0f, 5.0f, 0.0f))) *
            qv::Matrix4x4::Translate(-eye);
        out.viewProj = qv::Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 2500.0f) * view;
        qv::Engine::Reset();
        return out;
    }();
    return boxes;
}

// Drawing every building's four walls into the 160x90 picture the renderer uses at
// 1280x720, then testing every building against it.
void BM_OcclusionCityWalls(benchmark::State& state) {
    const CityBoxes& boxes = Boxes();
    qv::OcclusionBuffer buffer;
    int hidden = 0;
    for (auto _ : state) {
        buffer.Begin(boxes.viewProj, 160, 90);
        for (std::size_t i = 0; i < boxes.centers.size(); ++i) {
            const qv::Vector3 lo = boxes.centers[i] - boxes.extents[i];
            const qv::Vector3 hi = boxes.centers[i] + boxes.extents[i];
            // Each wall clockwise from outside, its diagonal shared.
            const qv::Vector3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                                      {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
            // Corners 0 to 3 lie on the lo.z side and 4 to 7 on the hi.z side, so the rows are the
            // lo.z, hi.z, lo.x and hi.x walls; roof and floor are not drawn. The diagonal
            // w[0]-w[2] is the last edge of the first triangle and the first edge of the second,
            // so keep the corner order when editing.
            const int walls[4][4] = {{0, 3, 2, 1}, {5, 6, 7, 4}, {4, 7, 3, 0}, {1, 2, 6, 5}};
            for (const auto& w : walls) {
                buffer.AddTriangle(c[w[0]], c[w[1]], c[w[2]], 4);
                buffer.AddTriangle(c[w[0]], c[w[2]], c[w[3]], 1);
            }
        }
        buffer.Finish();
        // Restarted on each pass, so the counter reports one pass and not a sum over iterations.
        hidden = 0;
        // Needs the finished buffer. With a half width of 10 m the tested box reaches 9.8 m, which
        // leaves 0.2 m to the building's own walls.
        for (std::size_t i = 0; i < boxes.centers.size(); ++i) {
            // Shrunk a little so a building is not kept by its own walls.
            if (!buffer.IsVisible(boxes.centers[i], boxes.extents[i] * 0.98f)) ++hidden;
        }
        benchmark::DoNotOptimize(hidden);
    }
    state.counters["buildings"] = static_cast<double>(boxes.centers.size());
    state.counters["hidden"] = hidden;
    state.counters["covered_cells"] = buffer.coveredCells();
}
BENCHMARK(BM_OcclusionCityWalls)->Unit(benchmark::kMicrosecond);

}  // namespace
