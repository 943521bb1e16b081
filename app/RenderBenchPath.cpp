/*
 * Works out the benchmark camera's pose from the frame number alone. A path is a start point and a
 * length along +z, taken from a city's roads or from fixed numbers; At turns a frame into a pose
 * and Place writes it to the camera. Nothing is remembered between frames, so they can be asked
 * for in any order.
 */
#include "app/RenderBenchPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/world/City.h"
#include "game/world/CityLayout.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace qv {
namespace {

constexpr float kMetresPerFrame = 0.8f;
constexpr float kEyeHeight = 2.0f;
constexpr float kPitch = 4.0f;
constexpr float kSway = 10.0f;

}  // namespace

RenderBenchPath RenderBenchPath::ThroughCity(const CityLayout& layout) {
    // The avenue: the north-south roads whose line runs closest to the centre.
    const float centreX = layout.bounds.center().x;
    float avenueX = centreX;
    float best = std::numeric_limits<float>::max();
    for (const CityRoad& road : layout.roads) {
        if (road.alongX) continue;
        const float d = std::fabs(road.start.x - centreX);
        // On a tie the road listed first wins: with the centre at 0 and roads at -20 and 20,
        // whichever comes first.
        if (d < best) {
            best = d;
            avenueX = road.start.x;
        }
    }
    float minZ = std::numeric_limits<float>::max();
    float maxZ = std::numeric_limits<float>::lowest();
    for (const CityRoad& road : layout.roads) {
        // One avenue may be made of several roads; those within 0.01 of its x are joined into one
        // span.
        if (road.alongX || std::fabs(road.start.x - avenueX) > 0.01f) continue;
        minZ = std::min({minZ, road.start.z, road.end.z});
        maxZ = std::max({maxZ, road.start.z, road.end.z});
    }
    // Without a north-south road both limits keep their starting values, so minZ is still above
    // maxZ.
    if (minZ > maxZ) return AlongBlockGrid();
    // Northbound traffic keeps to the east half; the camera rides its inner lane.
    const Vector3 start(avenueX + 0.5f * layout.laneWidth, layout.roadLevel + kEyeHeight, minZ);
    // A length of at least 1 keeps the fmod in At from dividing by zero.
    return {start, std::max(maxZ - minZ, 1.0f)};
}

RenderBenchPath RenderBenchPath::AlongBlockGrid() { return {{35.0f * 22.0f + 17.5f, kEyeHeight, -60.0f}, 1500.0f}; }

RenderBenchPath RenderBenchPath::ForOpenScene() {
    if (const City* city = Engine::Get().FindObjectOfType<City>(true)) return ThroughCity(city->layout());
    return AlongBlockGrid();
}

RenderBenchPath::Pose RenderBenchPath::At(long frame) const {
    const double travelled = static_cast<double>(frame + 1);
    // Frame 0 is already 0.8 m along; on a 1500 m path, frame 1874 is back at the start.
    const auto along = static_cast<float>(std::fmod(travelled * kMetresPerFrame, static_cast<double>(m_length)));
    // A full sway takes about 628 frames, whatever the path's length.
    const auto yaw = static_cast<float>(std::sin(travelled * 0.01) * kSway);
    return {m_start + Vector3(0.0f, 0.0f, along), Quaternion::Euler(kPitch, yaw, 0.0f)};
}

void RenderBenchPath::Place(Camera& camera, long frame) const {
    const Pose pose = At(frame);
    camera.transform()->SetPositionAndRotation(pose.position, pose.rotation);
}

}  // namespace qv
