/*
 * Turns each road and junction of the layout into one object whose drawn top, box collider and
 * walk box share the same bounds. BuildRoad measures in the road's own u and v through RoadFrame,
 * so one set of numbers serves roads along x and along z, while BuildJunction works straight from
 * the junction's centre. Both fill a two-part mesh, asphalt in sub-mesh 0 and paint in 1, and hand
 * it to Surface, which makes the object and registers it with ctx.walk. Junctions then get their
 * signals as children.
 */
#include "game/world/CityRoadBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/world/CityMeshBuilder.h"
#include "game/world/CityPropBuilder.h"
#include "game/world/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/StaticColliderGroup.h"
#include "platform/render/MeshRenderer.h"

namespace qv {
namespace {

// Height of the marks themselves, not an offset from roadLevel, so the asphalt must lie lower than
// this for the paint to show.
constexpr float kMarkY = 0.012f;
// Thickness of the collider and walk box below the surface; only the top face is drawn.
constexpr float kRoadDepth = 0.5f;
const Color kWhite(0.95f, 0.95f, 0.92f);
const Color kYellow(0.95f, 0.75f, 0.2f);

// Pads to three digits, so 7 gives 007 and names sort in index order up to 999; longer numbers
// pass unchanged.
std::string Padded(int value) {
    std::string s = std::to_string(value);
    return s.size() < 3 ? std::string(3 - s.size(), '0') + s : s;
}

/// A mark from `a` to `b` along the road (u runs along it, v across), `width` wide.
/// Works in road space: u along the road from its start, v to the left.
struct RoadFrame {
    Vector3 origin;
    bool alongX;

    // Left of travel is +z on a road along x but -x on a road along z, hence the minus on v. The
    // origin's own y is ignored.
    Vector3 At(float u, float v, float y) const {
        return alongX ? Vector3{origin.x + u, y, origin.z + v} : Vector3{origin.x - v, y, origin.z + u};
    }
    // At can swap the corners: on a road along z, v from 1 to 2 gives x offsets from -1 to -2. The
    // bounds are therefore sorted again before AddTop.
    void Mark(CityMeshBuilder& b, int subMesh, float u0, float u1, float v0, float v1, Color c) const {
        const Vector3 p = At(u0, v0, kMarkY);
        const Vector3 q = At(u1, v1, kMarkY);
        b.AddTop(subMesh, std::min(p.x, q.x), std::min(p.z, q.z), std::max(p.x, q.x), std::max(p.z, q.z), kMarkY, c);
    }
};

// The object is not moved after creation, so mesh, collider and walk box can all take the same
// city-space min and max.
GameObject* Surface(const CityBuildContext& ctx, const std::string& name, Transform* parent, CityMeshBuilder& b,
                    const Vector3& min, const Vector3& max) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(kLayerRoad);
    std::vector<int> used;
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(b.Finish(name, used));
    std::vector<std::shared_ptr<Material>> materials;
    // Materials must follow the order of the sub-meshes Finish kept. A junction has no paint, so
    // it ends up with asphalt alone.
    for (int s : used) materials.push_back(s == 0 ? ctx.materials.asphalt : ctx.materials.paint);
    renderer->SetSharedMaterials(std::move(materials));
    renderer->SetCastShadows(false);
    auto* collider = object->AddComponent<BoxCollider>();
    collider->SetCenter((min + max) * 0.5f);
    collider->SetSize(max - min);
    ctx.walk.AddBox(min, max, kNavAreaRoad);
    return object;
}

void BuildRoad(const CityBuildContext& ctx, Transform* parent, int index) {
    const CityLayout& L = ctx.layout;
    const CityRoad& road = L.roads[static_cast<std::size_t>(index)];
    const float half = 0.5f * L.roadWidth;
    const float length = road.alongX ? road.end.x - road.start.x : road.end.z - road.start.z;
    // Each end stops half a road width short, the half side of a junction square. A 136 m road 16
    // m wide is paved from u = 8 to 128.
    const float u0 = half;
    const float u1 = length - half;
    const RoadFrame frame{road.start, road.alongX};
    const float y = L.roadLevel;

    CityMeshBuilder b(2);
    const Vector3 a = frame.At(u0, -half, y);
    const Vector3 c = frame.At(u1, half, y);
    const Vector3 min{std::min(a.x, c.x), y - kRoadDepth, std::min(a.z, c.z)};
    const Vector3 max{std::max(a.x, c.x), y, std::max(a.z, c.z)};
    b.AddTop(0, min.x, min.z, max.x, max.z, y, Color::White(), 4.0f);

    // Zebra crossings at both ends, stop lines before them, then lane marks between.
    constexpr float kCrossing = 4.0f;
    constexpr float kStripe = 0.6f;
    // Stripes and gaps are both 0.6 m: with half = 8 they start at v = -7.4, -6.2 and so on, and
    // the last must end at least 0.4 m inside the edge.
    for (float v = -half + 0.6f; v + kStripe <= half - 0.4f; v += 2.0f * kStripe) {
        frame.Mark(b, 1, u0 + 0.5f, u0 + 0.5f + kCrossing, v, v + kStripe, kWhite);
        frame.Mark(b, 1, u1 - 0.5f - kCrossing, u1 - 0.5f, v, v + kStripe, kWhite);
    }
    // The crossing takes u0 + 0.5 to u0 + 4.5, which leaves 1 m before the stop line. With u0 = 8
    // and u1 = 128, laneStart is 13.5 and laneEnd 122.5.
    const float laneStart = u0 + kCrossing + 1.5f;
    const float laneEnd = u1 - kCrossing - 1.5f;
    // Cars from the start drive on the right (v < 0) and stop at the far end; the other way round for the other side.
    frame.Mark(b, 1, laneEnd - 0.5f, laneEnd, -half + 1.0f, 0.0f, kWhite);
    frame.Mark(b, 1, laneStart, laneStart + 0.5f, 0.0f, half - 1.0f, kWhite);
    frame.Mark(b, 1, laneStart, laneEnd, -0.25f, -0.1f, kYellow);
    frame.Mark(b, 1, laneStart, laneEnd, 0.1f, 0.25f, kYellow);
    // Dashes part lanes of the same direction, so a road with one lane each way gets none.
    for (int lane = 1; lane < L.lanesPerDirection; ++lane) {
        const float v = static_cast<float>(lane) * L.laneWidth;
        // Dashes are 3 m long with 6 m gaps. The end test keeps them clear of the far stop line:
        // from 13.5 to 122.5 the last one runs from 114.5 to 117.5.
        for (float u = laneStart + 2.0f; u + 3.0f < laneEnd - 1.0f; u += 9.0f) {
            frame.Mark(b, 1, u, u + 3.0f, v - 0.07f, v + 0.07f, kWhite);
            frame.Mark(b, 1, u, u + 3.0f, -v - 0.07f, -v + 0.07f, kWhite);
        }
    }
    // Edge lines lie just outside the lanes: with half = 8 and two 3.5 m lanes, the lanes end at 7
    // and the line covers 7.15 to 7.3.
    frame.Mark(b, 1, laneStart, laneEnd, -half + 0.7f, -half + 0.85f, kWhite);
    frame.Mark(b, 1, laneStart, laneEnd, half - 0.85f, half - 0.7f, kWhite);
    Surface(ctx, "Road_" + Padded(index), parent, b, min, max);
}

// Must agree with HeadingDirection: this yaw turns a prop's local +z to the direction given there,
// which is what makes a signal face its road.
float HeadingYaw(CityHeading h) {
    switch (h) {
        case CityHeading::North: return 0.0f;
        case CityHeading::East: return 90.0f;
        case CityHeading::South: return 180.0f;
        case CityHeading::West: return 270.0f;
    }
    return 0.0f;
}

Vector3 HeadingDirection(CityHeading h) {
    switch (h) {
        case CityHeading::North: return Vector3::Forward();
        case CityHeading::East: return Vector3::Right();
        case CityHeading::South: return Vector3::Back();
        case CityHeading::West: return Vector3::Left();
    }
    return Vector3::Forward();
}

void BuildJunction(const CityBuildContext& ctx, Transform* parent, int index) {
    const CityLayout& L = ctx.layout;
    const CityJunction& j = L.junctions[static_cast<std::size_t>(index)];
    const float half = 0.5f * L.roadWidth;
    const float y = L.roadLevel;
    CityMeshBuilder b(2);
    const Vector3 min{j.position.x - half, y - kRoadDepth, j.position.z - half};
    const Vector3 max{j.position.x + half, y, j.position.z + half};
    b.AddTop(0, min.x, min.z, max.x, max.z, y, Color::White(), 4.0f);
    GameObject* junction =
        Surface(ctx, "Junction_" + std::to_string(j.gridX) + "_" + std::to_string(j.gridZ), parent, b, min, max);
    // A signal on the kerb to the right of the cars arriving from each road, facing them.
    for (int h = 0; h < 4; ++h) {
        // The slots of j.roads follow the CityHeading values and the letters of "NESW", so all
        // three must keep one order. A negative entry means no road on that side.
        const int road = j.roads[static_cast<std::size_t>(h)];
        if (road < 0) continue;
        const auto heading = static_cast<CityHeading>(h);
        const Vector3 towardsRoad = HeadingDirection(heading);
        const Vector3 travel = -towardsRoad;
        // For the north road, travel is -z and right is -x, so with half = 8 the pole stands 9.2 m
        // north and 9.2 m west of the centre, 1.2 m beyond the road edge on both axes.
        const Vector3 right = Vector3::Cross(Vector3::Up(), travel);
        const Vector3 base =
            j.position + towardsRoad * (half + 1.2f) + right * (half + 1.2f) + Vector3{0.0f, L.kerbHeight, 0.0f};
        // Roads that cross start with opposite aspects: east and west red, north and south green.
        const bool alongX = heading == CityHeading::East || heading == CityHeading::West;
        StreetSignal* signal =
            CityPropBuilder::Signal(ctx, junction->transform(), std::string("Signal_") + "NESW"[h], base,
                                    HeadingYaw(heading), alongX ? SignalAspect::Red : SignalAspect::Green);
        signal->junction = index;
        signal->road = road;
    }
}

/// metres: the side of the squares of the city whose road colliders are merged together
constexpr float kColliderCell = 150.0f;

}  // namespace

void CityRoadBuilder::Build(const CityBuildContext& ctx) {
    // The road surfaces and kerbs are static objects to the physics world by the
    // city's quarters, not one each.
    GameObject* roads = GameObject::Create("Roads", ctx.root);
    roads->AddComponent<StaticColliderGroup>()->cellSize = kColliderCell;
    for (int i = 0; i < static_cast<int>(ctx.layout.roads.size()); ++i) BuildRoad(ctx, roads->transform(), i);
    GameObject* junctions = GameObject::Create("Junctions", ctx.root);
    junctions->AddComponent<StaticColliderGroup>()->cellSize = kColliderCell;
    for (int i = 0; i < static_cast<int>(ctx.layout.junctions.size()); ++i)
        BuildJunction(ctx, junctions->transform(), i);
}

}  // namespace qv
