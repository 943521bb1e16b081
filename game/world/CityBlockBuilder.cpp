/*
 * Turns each block of the layout into one scene object with a single mesh split by material, child
 * colliders, and entries in the walk mesh. Build hands the blocks in index order to a short-lived
 * BlockWork, whose Run lays the pavement, adds what the block's kind calls for, puts up the lamps
 * and only then finishes the mesh. Tiers, roof details and planting draw on the one random stream
 * in the context, so the order of draws is part of the result: adding, dropping or moving one
 * changes what is built after it.
 */
#include "game/world/CityBlockBuilder.h"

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
#include "platform/render/Primitives.h"

namespace qv {
namespace {

// The values index the block mesh's submeshes, so kSubMeshCount has to stay last: BlockWork sizes
// its mesh with it.
enum SubMesh {
    kConcrete,
    kBrick,
    kGlass,
    kRoof,
    kRoofEdge,
    kRoofProps,
    kPavement,
    kPlaza,
    kGrass,
    kProps,
    kWater,
    kSubMeshCount
};

// A new SubMesh value needs a case of its own, or it reaches the default and is drawn as water.
const std::shared_ptr<Material>& MaterialFor(const CityMaterials& m, int subMesh) {
    switch (subMesh) {
        case kConcrete: return m.concrete;
        case kBrick: return m.brick;
        case kGlass: return m.glass;
        case kRoof: return m.roof;
        case kRoofEdge: return m.roofEdge;
        case kRoofProps: return m.roofProps;
        case kPavement: return m.pavement;
        case kPlaza: return m.plaza;
        case kGrass: return m.grass;
        case kProps: return m.props;
        default: return m.water;
    }
}

/// One static box collider child, for walls the hero can crawl (or props he bumps into).
void SolidBox(Transform* parent, const std::string& name, const Vector3& min, const Vector3& max, int layer) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(layer);
    auto* collider = object->AddComponent<BoxCollider>();
    // The corners go in without conversion, so they have to be in the new child's own frame. A box
    // from y -0.5 to 0.15 gets centre -0.175 and height 0.65.
    collider->SetCenter((min + max) * 0.5f);
    collider->SetSize(max - min);
}

class BlockWork {
public:
    // `index` has to be a valid block index, as nothing checks it here. The object keeps
    // references to the context and the block, so both have to outlive it.
    BlockWork(const CityBuildContext& ctx, int index)
        : m_ctx(ctx),
          m_index(index),
          m_block(ctx.layout.blocks[static_cast<std::size_t>(index)]),
          m_mesh(kSubMeshCount) {}

    void Run() {
        const CityLayout& L = m_ctx.layout;
        const std::string name = "Block_" + std::to_string(m_block.gridX) + "_" + std::to_string(m_block.gridZ);
        m_object = GameObject::Create(name, m_ctx.root);
        // The block's walls, kerbs and props are one static object to the physics world.
        m_object->AddComponent<StaticColliderGroup>();
        // Buildings, Park, Plaza and Lamps all measure their heights from this, so it has to be
        // set before they run.
        m_top = L.roadLevel + L.kerbHeight;
        // The box starts half a metre below the road, so its own sides form the kerb and leave no
        // gap at road level.
        const Vector3 min{m_block.rect.minX, L.roadLevel - 0.5f, m_block.rect.minZ};
        const Vector3 max{m_block.rect.maxX, m_top, m_block.rect.maxZ};
        m_mesh.AddBox(kPavement, min, max, Color::White(), {2.0f, 2.0f});
        SolidBox(m_object->transform(), "Pavement", min, max, kLayerDefault);
        m_ctx.walk.AddBox(min, max, kNavAreaWalkable);

        switch (m_block.kind) {
            case CityBlockKind::Buildings: Buildings(); break;
            case CityBlockKind::Park: Park(); break;
            case CityBlockKind::Plaza: Plaza(); break;
        }
        Lamps();

        // Finish has to follow the last piece of geometry. It fills `used` with submesh indices,
        // and pushing the materials in that same order keeps each slot matched to its submesh.
        std::vector<int> used;
        auto* renderer = m_object->AddComponent<MeshRenderer>();
        renderer->SetMesh(m_mesh.Finish(name, used));
        std::vector<std::shared_ptr<Material>> materials;
        for (int s : used) materials.push_back(MaterialFor(m_ctx.materials, s));
        renderer->SetSharedMaterials(std::move(materials));
    }

private:
    void Buildings() {
        const CityLayout& L = m_ctx.layout;
        int number = 0;
        for (const CityBuilding& b : L.buildings) {
            // `number` counts only this block's buildings, so names start again at Building_0 in
            // the next block.
            if (b.block != m_index) continue;
            Building(b, number++);
        }
    }

    void Building(const CityBuilding& b, int number) {
        const std::string name = "Building_" + std::to_string(number);
        const int facade =
            b.style == CityBuildingStyle::Glass ? kGlass : (b.style == CityBuildingStyle::Brick ? kBrick : kConcrete);
        const auto& tints =
            b.style == CityBuildingStyle::Glass ? CityMaterials::GlassTints() : CityMaterials::WallTints();
        // The remainder keeps the index inside the palette: with 8 tints, 9 picks entry 1.
        const Color tint = tints[static_cast<std::size_t>(b.tint) % tints.size()];
        CityRect tier = b.rect;
        float base = m_top;
        float height = b.height;
        // Tall towers step back once or twice as they rise.
        const int tiers = b.height > 60.0f ? 1 + m_ctx.rng.Range(0, 3) : 1;
        // `base` and `height` carry the foot of the next tier and the metres still to build. A
        // tower above 60 m draws 1 to 3 tiers, so some still rise straight.
        for (int t = 0; t < tiers; ++t) {
            const bool last = t == tiers - 1;
            // A lower tier takes 45 to 65 % of what is left, rounded to whole 3.5 m floors so that
            // no row of windows is cut. With 100 m left and a draw of 0.5, 50 m becomes 14 floors
            // or 49 m, leaving 51. The last tier takes the remainder, so the tiers add up to the
            // building's height.
            const float tierHeight = last ? height : std::round(height * m_ctx.rng.Range(0.45f, 0.65f) / 3.5f) * 3.5f;
            const Vector3 min{tier.minX, base, tier.minZ};
            const Vector3 max{tier.maxX, base + tierHeight, tier.maxZ};
            m_mesh.AddBox(facade, min, max, tint, CityMaterials::kFacadeTile, CityMaterials::kWindowCells,
                          CityMeshBuilder::kNoBottom | CityMeshBuilder::kNoTop);
            Roof(tier, max.y, b, last);
            SolidBox(m_object->transform(), t == 0 ? name : name + "_Tier" + std::to_string(t), min, max,
                     kLayerCrawlerGround);
            m_ctx.walk.AddBox(min, max, kNavAreaObstacle);
            base = max.y;
            height -= tierHeight;
            // A 30 by 20 m tier with a draw of 0.15 is pulled in 3 m on every side, to 24 by 14.
            // The draw is made after the last tier too, so skipping it there would shift the
            // random numbers of everything built later.
            const float inset = std::min(tier.width(), tier.depth()) * m_ctx.rng.Range(0.12f, 0.2f);
            tier = tier.Grown(-inset);
        }
    }

    void Roof(const CityRect& r, float y, const CityBuilding& b, bool top) {
        const Color roofColor(0.9f, 0.9f, 0.9f);
        m_mesh.AddTop(kRoof, r.minX, r.minZ, r.maxX, r.maxZ, y, roofColor, 3.0f);
        constexpr float kParapet = 0.35f;
        const float lip = y + 0.9f;
        const Color edge(0.7f, 0.7f, 0.72f);
        // Two parapets run the full width, and the other two stop kParapet short at both ends, so
        // the corners meet without overlapping faces.
        m_mesh.AddBox(kRoofEdge, {r.minX, y, r.minZ}, {r.maxX, lip, r.minZ + kParapet}, edge);
        m_mesh.AddBox(kRoofEdge, {r.minX, y, r.maxZ - kParapet}, {r.maxX, lip, r.maxZ}, edge);
        m_mesh.AddBox(kRoofEdge, {r.minX, y, r.minZ + kParapet}, {r.minX + kParapet, lip, r.maxZ - kParapet}, edge);
        m_mesh.AddBox(kRoofEdge, {r.maxX - kParapet, y, r.minZ + kParapet}, {r.maxX, lip, r.maxZ - kParapet}, edge);
        // Lower tiers stop here, because the next tier stands on the middle of their roof.
        if (!top) return;
        // Plant rooms, vents and the odd water tank; an aerial on the tall ones.
        const int units = m_ctx.rng.RangeInclusive(1, 3);
        for (int i = 0; i < units; ++i) {
            // Units take at most 30 % of the roof's side, up to 5 m: on a 12 m side the limit is
            // 3.6. The position ranges subtract the unit's size, which keeps it a metre from the
            // roof's edge and clear of the parapet.
            const float w = m_ctx.rng.Range(1.5f, std::min(5.0f, r.width() * 0.3f));
            const float d = m_ctx.rng.Range(1.5f, std::min(5.0f, r.depth() * 0.3f));
            const float x = m_ctx.rng.Range(r.minX + 1.0f, r.maxX - 1.0f - w);
            const float z = m_ctx.rng.Range(r.minZ + 1.0f, r.maxZ - 1.0f - d);
            const float h = m_ctx.rng.Range(1.0f, 3.2f);
            m_mesh.AddBox(kRoofProps, {x, y, z}, {x + w, y + h, z + d}, Color(0.62f, 0.63f, 0.64f));
        }
        // Only brick buildings reach the random draw, so changing a building's style also shifts
        // the draws that follow.
        if (b.style == CityBuildingStyle::Brick && m_ctx.rng.Value() < 0.5f) {
            static const auto tank = Primitives::Cylinder(0.5f, 2.0f, 10);
            const Vector3 c = r.center(y);
            m_mesh.AddBox(kRoofProps, c + Vector3{-1.2f, 0.0f, -1.2f}, c + Vector3{1.2f, 1.5f, 1.2f},
                          Color(0.3f, 0.3f, 0.3f));
            // The tank mesh is made once and shared by all blocks. Scaled by 1.5, its 2 m height
            // becomes 3 m, so centring it 3 m up rests it on the 1.5 m stand.
            m_mesh.AddMesh(kRoofProps, *tank, c + Vector3{0.0f, 3.0f, 0.0f}, {2.6f, 1.5f, 2.6f},
                           Color(0.5f, 0.36f, 0.26f));
        }
        if (b.height > 70.0f) {
            const Vector3 c = r.center(y);
            const float mast = m_ctx.rng.Range(6.0f, 18.0f);
            // Aerials mark the skyline from afar: drawn as far as the trees.
            m_mesh.AddBox(kProps, c + Vector3{-0.2f, 0.0f, -0.2f}, c + Vector3{0.2f, mast, 0.2f},
                          Color(0.5f, 0.5f, 0.52f));
        }
    }

    // The block without its pavement ring: an 80 m block with 5 m pavements leaves 70 m.
    CityRect Inner() const { return m_block.rect.Grown(-m_ctx.layout.pavementWidth); }

    void Park() {
        const CityRect inner = Inner();
        const float y = m_top + 0.05f;
        m_mesh.AddBox(kGrass, {inner.minX, m_top - 0.1f, inner.minZ}, {inner.maxX, y, inner.maxZ}, Color::White(),
                      {3.0f, 3.0f});
        const Vector3 c = inner.center(y);
        constexpr float kPath = 2.5f;
        // The crossing paths lie a centimetre apart in height, so they do not flicker where they
        // overlap.
        m_mesh.AddTop(kPavement, inner.minX, c.z - kPath, inner.maxX, c.z + kPath, y + 0.04f, Color::White(), 2.0f);
        m_mesh.AddTop(kPavement, c.x - kPath, inner.minZ, c.x + kPath, inner.maxZ, y + 0.05f, Color::White(), 2.0f);
        // A pond in one quarter.
        const float qx = m_ctx.rng.Value() < 0.5f ? -1.0f : 1.0f;
        const float qz = m_ctx.rng.Value() < 0.5f ? -1.0f : 1.0f;
        // A quarter of the size from the centre is the middle of the chosen quarter. In a 70 m
        // square park that is 17.5 m out, and the pond's half-width is 9.8 m, so its rim stays
        // clear of the paths.
        const Vector3 pond = c + Vector3{qx * inner.width() * 0.25f, 0.0f, qz * inner.depth() * 0.25f};
        const float pr = std::min(inner.width(), inner.depth()) * 0.14f;
        m_mesh.AddBox(kProps, pond + Vector3{-pr - 0.5f, -0.02f, -pr - 0.5f},
                      pond + Vector3{pr + 0.5f, 0.25f, pr + 0.5f}, Color(0.6f, 0.58f, 0.55f), {1.0f, 1.0f}, 0,
                      CityMeshBuilder::kNoTop | CityMeshBuilder::kNoBottom);
        m_mesh.AddTop(kWater, pond.x - pr, pond.z - pr, pond.x + pr, pond.z + pr, y + 0.15f, Color::White());
        SolidBox(m_object->transform(), "Pond", pond + Vector3{-pr - 0.5f, -0.2f, -pr - 0.5f},
                 pond + Vector3{pr + 0.5f, 0.25f, pr + 0.5f}, kLayerDefault);
        m_ctx.walk.AddBox(pond + Vector3{-pr, -0.2f, -pr}, pond + Vector3{pr, 1.0f, pr}, kNavAreaObstacle);

        const int trees = 18 + m_ctx.rng.Range(0, 10);
        // Only a placed tree advances `i`, while each attempt counts in `tries`. A park with
        // little free ground therefore ends with fewer trees instead of looping forever.
        for (int i = 0, tries = 0; i < trees && tries < 200; ++tries) {
            const Vector3 p{m_ctx.rng.Range(inner.minX + 3.0f, inner.maxX - 3.0f), y,
                            m_ctx.rng.Range(inner.minZ + 3.0f, inner.maxZ - 3.0f)};
            if (std::fabs(p.x - c.x) < kPath + 2.0f || std::fabs(p.z - c.z) < kPath + 2.0f) continue;
            if (std::fabs(p.x - pond.x) < pr + 3.0f && std::fabs(p.z - pond.z) < pr + 3.0f) continue;
            CityPropBuilder::Tree(m_ctx, m_object->transform(), p, m_ctx.rng.Range(0, CityPropBuilder::kTreeVariants));
            ++i;
        }
        for (int side = 0; side < 4; ++side) {
            // Sides 0 and 1 stand along the path that runs in x, 2 and 3 along the one in z, so
            // `offsets` and `yaws` have to keep the same order.
            const float along = (side < 2 ? inner.width() : inner.depth()) * 0.22f;
            const Vector3 offsets[4] = {{along, 0.0f, kPath + 0.8f},
                                        {-along, 0.0f, -kPath - 0.8f},
                                        {kPath + 0.8f, 0.0f, -along},
                                        {-kPath - 0.8f, 0.0f, along}};
            const float yaws[4] = {180.0f, 0.0f, 270.0f, 90.0f};
            CityPropBuilder::Bench(m_ctx, m_object->transform(), c + offsets[side], yaws[side]);
        }
    }

    void Plaza() {
        const CityRect inner = Inner();
        const float y = m_top + 0.05f;
        m_mesh.AddTop(kPlaza, inner.minX, inner.minZ, inner.maxX, inner.maxZ, y, Color::White(), 3.0f);
        const Vector3 c = inner.center(y);
        // The middle stays open for mission set pieces: a low fountain off centre, trees round the edge.
        const Vector3 f = c + Vector3{inner.width() * 0.28f, 0.0f, inner.depth() * 0.28f};
        m_mesh.AddBox(kProps, f + Vector3{-5.0f, 0.0f, -5.0f}, f + Vector3{5.0f, 0.6f, 5.0f}, Color(0.72f, 0.7f, 0.66f),
                      {1.0f, 1.0f}, 0, CityMeshBuilder::kNoTop | CityMeshBuilder::kNoBottom);
        // The water sheet sits 0.15 m below the basin's rim and reaches 0.4 m under it on each
        // side, which hides its edge.
        m_mesh.AddTop(kWater, f.x - 4.6f, f.z - 4.6f, f.x + 4.6f, f.z + 4.6f, y + 0.45f, Color::White());
        m_mesh.AddBox(kProps, f + Vector3{-0.6f, 0.0f, -0.6f}, f + Vector3{0.6f, 3.0f, 0.6f},
                      Color(0.75f, 0.73f, 0.7f));
        SolidBox(m_object->transform(), "Fountain", f + Vector3{-5.0f, 0.0f, -5.0f}, f + Vector3{5.0f, 0.6f, 5.0f},
                 kLayerDefault);
        m_ctx.walk.AddBox(f + Vector3{-5.0f, 0.0f, -5.0f}, f + Vector3{5.0f, 1.0f, 5.0f}, kNavAreaObstacle);
        const float step = 14.0f;
        // On a 70 m wide inner area the trees stand 4, 18, 32, 46 and 60 m along, in two facing
        // rows.
        for (float x = inner.minX + 4.0f; x <= inner.maxX - 4.0f; x += step) {
            CityPropBuilder::Tree(m_ctx, m_object->transform(), {x, y, inner.minZ + 3.0f}, 0);
            CityPropBuilder::Tree(m_ctx, m_object->transform(), {x, y, inner.maxZ - 3.0f}, 0);
        }
        for (int i = 0; i < 4; ++i) {
            // The four benches of a row sit evenly about the centre, at -13.5, -4.5, 4.5 and 13.5
            // m.
            const float x = c.x + (static_cast<float>(i) - 1.5f) * 9.0f;
            CityPropBuilder::Bench(m_ctx, m_object->transform(), {x, y, inner.minZ + 7.0f}, 0.0f);
            CityPropBuilder::Bench(m_ctx, m_object->transform(), {x, y, inner.maxZ - 7.0f}, 180.0f);
        }
    }

    /// Lamp posts a metre in from the kerb, arms over the road, clear of the corners
    /// where the signals stand.
    void Lamps() {
        const CityRect r = m_block.rect;
        const float spacing = m_ctx.settings.lampSpacing;
        const float side = r.width();
        // At least 10 m stays free at both ends of a side. With 80 m and a spacing of 30, three
        // lamps stand at 10, 40 and 70. A side under 20 m still gets one lamp, in its middle.
        const int count = std::max(1, static_cast<int>(std::floor((side - 20.0f) / spacing)) + 1);
        const float first = 0.5f * (side - spacing * static_cast<float>(count - 1));
        for (int i = 0; i < count; ++i) {
            const float t = first + spacing * static_cast<float>(i);
            Transform* parent = m_object->transform();
            CityPropBuilder::LampPost(m_ctx, parent, {r.minX + t, m_top, r.maxZ - 0.8f}, 0.0f);
            CityPropBuilder::LampPost(m_ctx, parent, {r.minX + t, m_top, r.minZ + 0.8f}, 180.0f);
            CityPropBuilder::LampPost(m_ctx, parent, {r.maxX - 0.8f, m_top, r.minZ + t}, 90.0f);
            CityPropBuilder::LampPost(m_ctx, parent, {r.minX + 0.8f, m_top, r.minZ + t}, 270.0f);
        }
    }

    const CityBuildContext& m_ctx;
    int m_index;
    const CityBlock& m_block;
    CityMeshBuilder m_mesh;
    GameObject* m_object = nullptr;
    float m_top = 0.0f;
};

}  // namespace

void CityBlockBuilder::Build(const CityBuildContext& ctx) {
    // The copy changes only the root. Its other members are references, so the blocks still
    // advance the caller's random stream and add to the caller's walk mesh.
    CityBuildContext blocks = ctx;
    blocks.root = GameObject::Create("Blocks", ctx.root)->transform();
    for (int i = 0; i < static_cast<int>(ctx.layout.blocks.size()); ++i) BlockWork(blocks, i).Run();
}

}  // namespace qv
