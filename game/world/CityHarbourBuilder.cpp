/*
 * Builds the ground under the city and what lies around it: the quay with its piers, the sea and
 * the island. Each part gathers its shape in a mesh builder, has Drawn turn that into an object,
 * then adds simpler colliders and walk areas from the same corners. The land and the sea both take
 * their edge from LandRect, so the water surface stops exactly where the ground begins. Trees and
 * palms draw from the shared random stream, so the order of the steps in Build affects the result.
 */
#include "game/world/CityHarbourBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/world/CityMeshBuilder.h"
#include "game/world/CityPropBuilder.h"
#include "game/world/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Colliders.h"
#include "platform/render/MeshRenderer.h"

namespace qv {
namespace {

// The open ground beyond the city's bounds on three sides; on the fourth the land ends at the
// harbour line.
constexpr float kLandMargin = 160.0f;
constexpr float kSeaReach = 3000.0f;
constexpr float kSeaBed = -12.0f;
constexpr int kIslandSegments = 32;

// Upward quads over `outer` round `inner` (which lies within it, touching its edges or
// not): the four strips of the frame between them, the south and north ones full width.
void AddFrame(CityMeshBuilder& b, const CityRect& outer, const CityRect& inner, float y, float tile) {
    // Drops strips with no area, which occur where the inner rectangle touches the outer one. With
    // outer 0 to 10 both ways and inner x 2 to 8, z 0 to 6, the south strip vanishes and the other
    // three remain.
    const auto top = [&](float minX, float minZ, float maxX, float maxZ) {
        if (minX < maxX && minZ < maxZ) b.AddTop(0, minX, minZ, maxX, maxZ, y, Color::White(), tile);
    };
    top(outer.minX, outer.minZ, outer.maxX, inner.minZ);
    top(outer.minX, inner.maxZ, outer.maxX, outer.maxZ);
    top(outer.minX, inner.minZ, inner.minX, inner.maxZ);
    top(inner.maxX, inner.minZ, outer.maxX, inner.maxZ);
}

// Turns a filled mesh builder into an object. `bySubMesh` is indexed by the builder's slot numbers
// without a bounds check, so it needs an entry for each slot that holds geometry. Materials follow
// the order of `used`, to match the finished mesh.
GameObject* Drawn(Transform* parent, const std::string& name, CityMeshBuilder& b,
                  const std::vector<std::shared_ptr<Material>>& bySubMesh, int layer) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(layer);
    std::vector<int> used;
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(b.Finish(name, used));
    std::vector<std::shared_ptr<Material>> materials;
    for (int s : used) materials.push_back(bySubMesh[static_cast<std::size_t>(s)]);
    renderer->SetSharedMaterials(std::move(materials));
    return object;
}

// Puts the collider on the object itself, so the corners are in that object's space. Callers pass
// layout coordinates, which fit because these objects stay at their parent's origin.
void Solid(GameObject* object, const Vector3& min, const Vector3& max) {
    auto* collider = object->AddComponent<BoxCollider>();
    collider->SetCenter((min + max) * 0.5f);
    collider->SetSize(max - min);
}

/// A cone frustum round `center` (a beach, a hill): side and top, clockwise from
/// outside, as triangles a collider and the walk mesh can use too.
struct Frustum {
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    // The centre's y is ignored; the heights come from bottomY and topY. Vertices 0 to 31 are the
    // top ring, 32 to 63 the bottom ring and 64 the middle of the top.
    Frustum(Vector3 center, float bottomRadius, float topRadius, float bottomY, float topY) {
        for (int ring = 0; ring < 2; ++ring) {
            const float r = ring == 0 ? topRadius : bottomRadius;
            const float y = ring == 0 ? topY : bottomY;
            for (int j = 0; j < kIslandSegments; ++j) {
                const float phi = 2.0f * Mathf::kPi * static_cast<float>(j) / static_cast<float>(kIslandSegments);
                vertices.push_back({center.x + r * std::cos(phi), y, center.z + r * std::sin(phi)});
            }
        }
        vertices.push_back({center.x, topY, center.z});
        const int centre = 2 * kIslandSegments;
        for (int j = 0; j < kIslandSegments; ++j) {
            // Wraps the last segment back to the first: for j = 31 the side triangles are 31, 0,
            // 32 and 31, 32, 63. No underside is made.
            const int next = (j + 1) % kIslandSegments;
            indices.insert(indices.end(),
                           {j, next, kIslandSegments + next, j, kIslandSegments + next, kIslandSegments + j});
            indices.insert(indices.end(), {centre, next, j});
        }
    }

    void AddTo(CityMeshBuilder& b, int subMesh, Color color) const {
        // Flat shading: each triangle gets its own corners and face normal.
        Mesh mesh("Frustum");
        std::vector<Vector3> corners;
        std::vector<std::uint32_t> tris;
        // Corners are copied per index instead of shared, because a shared vertex would have its
        // normal averaged across faces. The collider and the walk mesh keep using the compact
        // shared list.
        for (int index : indices) {
            corners.push_back(vertices[static_cast<std::size_t>(index)]);
            tris.push_back(static_cast<std::uint32_t>(tris.size()));
        }
        mesh.SetVertices(corners);
        mesh.SetTriangles(tris);
        mesh.RecalculateNormals();
        b.AddMesh(subMesh, mesh, Vector3::Zero(), Vector3::One(), color);
    }
};

// The land the city stands on, down to the sea bed.
CityRect LandRect(const CityLayout& L) {
    return {L.bounds.minX - kLandMargin, L.harbourLineZ, L.bounds.maxX + kLandMargin, L.bounds.maxZ + kLandMargin};
}

void Land(const CityBuildContext& ctx) {
    const CityLayout& L = ctx.layout;
    const CityRect land = LandRect(L);
    CityMeshBuilder b(1);
    const Vector3 min{land.minX, kSeaBed, land.minZ};
    // Lies 2 cm below road level, so the ground does not share a plane with the road.
    const Vector3 max{land.maxX, L.roadLevel - 0.02f, land.maxZ};
    // The land's top shows only round the city: inside its bounds every spot lies under a
    // block's slab, a road or a junction, where grass would only be drawn to be hidden.
    b.AddBox(0, min, max, Color::White(), {3.0f, 3.0f}, 0, CityMeshBuilder::kNoBottom | CityMeshBuilder::kNoTop);
    const CityRect& city = L.bounds;
    AddFrame(b, land, city, max.y, 3.0f);  // with the strip along the harbour
    GameObject* ground = Drawn(ctx.root, "Ground", b, {ctx.materials.grass}, kLayerDefault);
    // Unlike the drawn top, the collider and the walk area cover the full rectangle, including the
    // ground beneath the city.
    Solid(ground, min, max);
    ctx.walk.AddBox(min, max, kNavAreaWalkable);
    // A loose ring of trees on the open land round the city.
    for (int i = 0; i < 90; ++i) {
        const float t = ctx.rng.Range(0.0f, 1.0f);
        // Stays between 12 and 148 of the 160 margin, so trees keep 12 away from both the land's
        // edge and the city's bounds.
        const float inset = ctx.rng.Range(12.0f, kLandMargin - 12.0f);
        Vector3 p;
        // Deals the trees out in turn, 30 each to the north, west and east. The harbour side gets
        // none, and the side rows start 20 back from the quay.
        const int edge = i % 3;
        if (edge == 0) p = {Mathf::Lerp(land.minX, land.maxX, t), max.y, land.maxZ - inset};
        if (edge == 1) p = {land.minX + inset, max.y, Mathf::Lerp(land.minZ + 20.0f, land.maxZ, t)};
        if (edge == 2) p = {land.maxX - inset, max.y, Mathf::Lerp(land.minZ + 20.0f, land.maxZ, t)};
        CityPropBuilder::Tree(ctx, ground->transform(), p, ctx.rng.Range(0, CityPropBuilder::kTreeVariants));
    }
}

void Promenade(const CityBuildContext& ctx, Transform* harbour) {
    const CityLayout& L = ctx.layout;
    const float top = L.roadLevel + L.kerbHeight;
    // Takes the first junction to be in the row nearest the harbour. With its z at -200 and a road
    // width of 14, the promenade ends at -207.
    const float roadEdge = L.junctions.front().position.z - 0.5f * L.roadWidth;
    CityMeshBuilder b(3);
    const Vector3 min{L.harbourMinX, L.waterLevel - 3.0f, L.harbourLineZ};
    const Vector3 max{L.harbourMaxX, top, roadEdge};
    b.AddBox(0, min, max, Color::White(), {2.0f, 2.0f}, 0, CityMeshBuilder::kNoBottom);
    // The quay edge: stone coping and a dark band where the water meets the wall.
    b.AddBox(1, {min.x, top, min.z}, {max.x, top + 0.25f, min.z + 0.8f}, Color::White(), {2.0f, 2.0f});
    // Stands 5 cm proud of the wall, so the band is not drawn in the same plane as the wall.
    b.AddBox(2, {min.x, L.waterLevel - 0.5f, min.z - 0.05f}, {max.x, L.waterLevel + 0.4f, min.z},
             Color(0.25f, 0.28f, 0.22f));
    GameObject* promenade = Drawn(harbour, "Promenade", b,
                                  {ctx.materials.pavement, ctx.materials.stone, ctx.materials.props}, kLayerDefault);
    // Only the slab is solid; the raised coping has no collider.
    Solid(promenade, min, max);
    ctx.walk.AddBox(min, max, kNavAreaWalkable);

    const float midZ = 0.5f * (min.z + max.z);
    // A pattern that repeats every 40: a lamp, a palm 10 further on and a bench 20 further on. The
    // yaw of 180 turns lamps and benches towards the sea, at -z.
    for (float x = min.x + 20.0f; x < max.x - 10.0f; x += 40.0f) {
        CityPropBuilder::LampPost(ctx, promenade->transform(), {x, top, min.z + 2.5f}, 180.0f);
        CityPropBuilder::Bench(ctx, promenade->transform(), {x + 20.0f, top, min.z + 3.5f}, 180.0f);
        CityPropBuilder::Palm(ctx, promenade->transform(), {x + 10.0f, top, midZ + 6.0f}, ctx.rng.Range(0.0f, 360.0f));
    }
}

void Piers(const CityBuildContext& ctx, Transform* harbour) {
    const CityLayout& L = ctx.layout;
    const float top = L.roadLevel + L.kerbHeight;
    const float span = L.harbourMaxX - L.harbourMinX;
    for (int i = 0; i < 3; ++i) {
        // Places the piers at 18, 50 and 82 percent of the harbour's width, evenly about the
        // middle; the middle one is 60 long, the others 45.
        const float x = L.harbourMinX + span * (0.18f + 0.32f * static_cast<float>(i));
        const float length = 45.0f + 15.0f * static_cast<float>(i % 2);
        CityMeshBuilder b(1);
        const Vector3 min{x - 3.0f, top - 0.6f, L.harbourLineZ - length};
        // The deck is level with the promenade and ends at the harbour line, so one can walk
        // straight across.
        const Vector3 max{x + 3.0f, top, L.harbourLineZ};
        b.AddBox(0, min, max, Color(0.62f, 0.46f, 0.3f));
        // Pairs of piles run from the sea bed to the deck's underside. They are drawn only, since
        // the collider and the walk area cover just the deck.
        for (float z = min.z + 1.0f; z < max.z; z += 6.0f) {
            b.AddBox(0, {min.x + 0.2f, kSeaBed, z}, {min.x + 0.7f, min.y, z + 0.5f}, Color(0.4f, 0.3f, 0.2f));
            b.AddBox(0, {max.x - 0.7f, kSeaBed, z}, {max.x - 0.2f, min.y, z + 0.5f}, Color(0.4f, 0.3f, 0.2f));
        }
        GameObject* pier = Drawn(harbour, "Pier_" + std::to_string(i), b, {ctx.materials.props}, kLayerDefault);
        Solid(pier, min, max);
        ctx.walk.AddBox(min, max, kNavAreaWalkable);
        CityPropBuilder::Boat(ctx, harbour, {x + 8.0f, L.waterLevel, L.harbourLineZ - 0.5f * length}, 0.0f);
        CityPropBuilder::Boat(ctx, harbour, {x - 8.5f, L.waterLevel, L.harbourLineZ - 0.4f * length - 6.0f}, 182.0f);
    }
}

void Water(const CityBuildContext& ctx, Transform* harbour) {
    const CityLayout& L = ctx.layout;
    const float cx = 0.5f * (L.harbourMinX + L.harbourMaxX);
    CityMeshBuilder b(1);
    // The sea runs on past the land on every side, so the horizon is water all round. It
    // stops at the land's edges: under the land it would only be hidden, pixel by pixel.
    const CityRect sea{cx - kSeaReach, L.harbourLineZ - kSeaReach, cx + kSeaReach, L.harbourLineZ + kSeaReach};
    const CityRect land = LandRect(L);
    AddFrame(b, sea, land, L.waterLevel, 8.0f);
    GameObject* surface = Drawn(harbour, "WaterSurface", b, {ctx.materials.water}, kLayerWater);
    surface->GetComponent<MeshRenderer>()->SetCastShadows(false);

    GameObject* water = GameObject::Create("Water", harbour);
    water->SetLayer(kLayerWater);
    water->SetTag("Water");
    auto* trigger = water->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    // Under the land the volume lies below ground, so only the sea round the city counts as water.
    trigger->SetCenter({cx, 0.5f * (kSeaBed + L.waterLevel), L.harbourLineZ});
    trigger->SetSize({2.0f * kSeaReach, L.waterLevel - kSeaBed, 2.0f * kSeaReach});

    GameObject* bed = GameObject::Create("SeaBed", harbour);
    bed->SetLayer(kLayerWater);
    // A solid floor 1 thick, its top at the bottom of the water volume. It is not added to the
    // walk mesh, so no paths run along it.
    Solid(bed, {cx - kSeaReach, kSeaBed - 1.0f, L.harbourLineZ - kSeaReach},
          {cx + kSeaReach, kSeaBed, L.harbourLineZ + kSeaReach});
}

void Island(const CityBuildContext& ctx) {
    const CityLayout& L = ctx.layout;
    const Vector3 c = L.islandCenter;
    const float r = L.islandRadius;
    GameObject* island = GameObject::Create("Island", ctx.root);
    const Frustum beach(c, r * 1.08f, r, kSeaBed, L.roadLevel);
    // The hill starts half a metre inside the beach, so no gap shows at its foot, and ends 0.2
    // below the pad's top. For a radius of 100 it is shifted 10 away from the city and is 72 wide
    // at its base, so it reaches 82 at most and stays on the beach.
    const Frustum hill(c + Vector3{0.0f, 0.0f, -0.1f * r}, r * 0.72f, r * 0.55f, L.roadLevel - 0.5f,
                       L.islandSpawn.y - 0.2f);
    CityMeshBuilder b(3);
    beach.AddTo(b, 0, Color::White());
    hill.AddTo(b, 1, Color::White());
    // The landing pad on the high ground, facing the city.
    const Vector3 pad = L.islandSpawn;
    const Vector3 padMin{pad.x - 10.0f, L.roadLevel, pad.z - 10.0f};
    const Vector3 padMax{pad.x + 10.0f, pad.y, pad.z + 10.0f};
    b.AddBox(2, padMin, padMax, Color::White(), {2.0f, 2.0f});
    GameObject* ground = Drawn(island->transform(), "IslandGround", b,
                               {ctx.materials.sand, ctx.materials.grass, ctx.materials.plaza}, kLayerDefault);
    // Both the collider and the walk mesh get the very triangles that are drawn, so slopes match
    // what is seen.
    for (const Frustum* f : {&beach, &hill}) {
        auto* collider = ground->AddComponent<MeshCollider>();
        collider->SetTriangles(f->vertices, f->indices);
        ctx.walk.AddTriangles(f->vertices, f->indices, kNavAreaWalkable);
    }
    Solid(ground, padMin, padMax);
    ctx.walk.AddBox(padMin, padMax, kNavAreaWalkable);

    // A jetty from the beach towards the city.
    CityMeshBuilder jb(1);
    // Starts inside the beach's rim at the same height, so there is no step or gap: for a radius
    // of 100 it runs from 95 to 130 beyond the centre.
    const Vector3 jMin{c.x - 2.0f, L.roadLevel - 0.5f, c.z + r * 0.95f};
    const Vector3 jMax{c.x + 2.0f, L.roadLevel, c.z + r + 30.0f};
    jb.AddBox(0, jMin, jMax, Color(0.62f, 0.46f, 0.3f));
    GameObject* jetty = Drawn(island->transform(), "Jetty", jb, {ctx.materials.props}, kLayerDefault);
    Solid(jetty, jMin, jMax);
    ctx.walk.AddBox(jMin, jMax, kNavAreaWalkable);
    CityPropBuilder::Boat(ctx, island->transform(), {c.x + 6.0f, L.waterLevel, c.z + r + 18.0f}, 8.0f);

    for (int i = 0; i < 16; ++i) {
        // The jitter is at most 0.6 of a step, so palms keep their order round the ring and stand
        // at least 0.4 of 22.5 degrees, or 9 degrees, apart.
        const float phi = 2.0f * Mathf::kPi * (static_cast<float>(i) + ctx.rng.Range(0.0f, 0.6f)) / 16.0f;
        const float d = r * ctx.rng.Range(0.62f, 0.85f);
        const Vector3 p{c.x + d * std::cos(phi), L.roadLevel, c.z + d * std::sin(phi)};
        // Keeps a lane 8 wide open from the centre towards the jetty. A palm that falls in it is
        // dropped, not moved, so fewer than 16 may stand.
        if (std::fabs(p.x - c.x) < 4.0f && p.z > c.z) continue;
        CityPropBuilder::Palm(ctx, island->transform(), p, phi * Mathf::kRad2Deg + 90.0f);
    }

    GameObject* spawn = GameObject::Create("IslandSpawn", island->transform());
    spawn->transform()->SetLocalPosition(pad);
    // Yaw 0 looks along +z, the side the jetty and the city are on.
    spawn->transform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

}  // namespace

void CityHarbourBuilder::Build(const CityBuildContext& ctx) {
    Land(ctx);
    GameObject* harbour = GameObject::Create("Harbour", ctx.root);
    Promenade(ctx, harbour->transform());
    Piers(ctx, harbour->transform());
    Water(ctx, harbour->transform());
    Island(ctx);
}

}  // namespace qv
