/*
 * Turns a CityLayout into a flat picture of the city, made of thin unlit slabs on the map layer
 * under one plane object. Slabs keep city coordinates as local positions, and PlaneFor supplies
 * the shift that carries the whole city to a fixed place. Adding the plane's position to a world x
 * and z therefore gives the map position, which is how MapIcons places its icons. Seen from above,
 * a slab's height decides what it covers.
 */
#include "game/map/MapLayer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/world/CityLayout.h"
#include "game/world/Layers.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace qv {
namespace {

/// metres: thickness of every slab; each kind lies a little over the one below it
constexpr float kSlab = 0.1f;
// Kinds are at least one slab thickness apart: a block centred at 0.4 ends at 0.45, where the road
// centred at 0.5 begins. A new kind that overlaps others needs a height of its own.
constexpr float kWaterY = 0.0f;
constexpr float kLandY = 0.2f;
constexpr float kBlockY = 0.4f;
constexpr float kRoadY = 0.5f;
constexpr float kBuildingY = 0.6f;
/// metres of land drawn round the city, beyond what the big map can show
constexpr float kCountryside = 1500.0f;

std::shared_ptr<Material> Flat(const char* name, Color color) {
    auto material = Material::Create(ShaderKind::Unlit, std::string("Map_") + name);
    material->SetColor(color);
    return material;
}

GameObject* Slab(Transform* parent, const char* name, PrimitiveType shape, const CityRect& rect, float y,
                 const std::shared_ptr<Material>& material) {
    GameObject* slab = GameObject::Create(name, parent);
    slab->SetLayer(kLayerMap);
    const Vector3 centre = rect.center(y);
    slab->transform()->SetLocalPosition(centre);
    // The floor of 0.1 keeps an empty rectangle from collapsing to a zero scale: 0 by 20 is drawn
    // as 0.1 by 20.
    slab->transform()->SetLocalScale({std::max(rect.width(), 0.1f), kSlab, std::max(rect.depth(), 0.1f)});
    auto* renderer = slab->AddComponent<MeshRenderer>();
    renderer->SetMesh(Primitives::Shared(shape));
    renderer->SetSharedMaterial(material);
    renderer->SetCastShadows(false);
    renderer->SetReceiveShadows(false);
    return slab;
}

// The square that encloses the circle: radius 50 about x = 10 runs from -40 to 60.
CityRect Around(const Vector3& centre, float radius) {
    return {centre.x - radius, centre.z - radius, centre.x + radius, centre.z + radius};
}

}  // namespace

// Joins the city's bounds with the island's square, if there is an island, and returns the shift
// that puts the middle of both on the fixed centre. If the joined area runs from x = -200 to 600,
// its middle is 200, the shift is kBoundsCentreX - 200, and a slab at local x = 200 lands on
// kBoundsCentreX.
Vector3 MapLayer::PlaneFor(const CityLayout& layout) {
    CityRect all = layout.bounds;
    if (layout.islandRadius > 0.0f) {
        const CityRect island = Around(layout.islandCenter, layout.islandRadius);
        all = {std::min(all.minX, island.minX), std::min(all.minZ, island.minZ), std::max(all.maxX, island.maxX),
               std::max(all.maxZ, island.maxZ)};
    }
    const Vector3 middle = all.center();
    return {kBoundsCentreX - middle.x, kHeight, kBoundsCentreZ - middle.z};
}

GameObject* MapLayer::Build(const CityLayout& layout) {
    GameObject* plane = GameObject::Create("MapPlane");
    plane->SetLayer(kLayerMap);
    plane->transform()->SetPosition(PlaneFor(layout));
    Transform* root = plane->transform();

    // Static, so the materials are made once and shared by all slabs of a kind, also across later
    // builds.
    static const auto water = Flat("Water", Color(0.16f, 0.3f, 0.48f));
    static const auto land = Flat("Land", Color(0.36f, 0.42f, 0.33f));
    static const auto pavement = Flat("Pavement", Color(0.55f, 0.55f, 0.53f));
    static const auto building = Flat("Building", Color(0.8f, 0.77f, 0.7f));
    static const auto park = Flat("Park", Color(0.3f, 0.58f, 0.3f));
    static const auto plaza = Flat("Plaza", Color(0.78f, 0.72f, 0.56f));
    static const auto road = Flat("Road", Color(0.2f, 0.2f, 0.23f));
    static const auto sand = Flat("Sand", Color(0.8f, 0.74f, 0.52f));

    // The sea reaches well past what the big map can show at its widest.
    Slab(root, "Water", PrimitiveType::Box, layout.bounds.Grown(3000.0f), kWaterY, water);
    // The countryside runs on west, north and east of the city; the harbour's water lies south.
    const CityRect countryside{layout.bounds.minX - kCountryside, layout.bounds.minZ, layout.bounds.maxX + kCountryside,
                               layout.bounds.maxZ + kCountryside};
    Slab(root, "Land", PrimitiveType::Box, countryside, kLandY, land);
    if (layout.islandRadius > 0.0f) {
        Slab(root, "Island", PrimitiveType::Cylinder, Around(layout.islandCenter, layout.islandRadius), kLandY, sand);
    }
    for (const CityBlock& block : layout.blocks) {
        const auto& look = block.kind == CityBlockKind::Park    ? park
                           : block.kind == CityBlockKind::Plaza ? plaza
                                                                : pavement;
        Slab(root, "Block", PrimitiveType::Box, block.rect, kBlockY, look);
    }
    const float halfRoad = 0.5f * layout.roadWidth;
    for (const CityRoad& r : layout.roads) {
        // Taking min and max makes the road's direction irrelevant, and half a width is added at
        // the ends too, so crossing roads fill their corner. With width 12, a road from (0, 0) to
        // (100, 0) covers x -6 to 106 and z -6 to 6. A slanted road would become its whole
        // bounding box.
        const CityRect rect{std::min(r.start.x, r.end.x) - halfRoad, std::min(r.start.z, r.end.z) - halfRoad,
                            std::max(r.start.x, r.end.x) + halfRoad, std::max(r.start.z, r.end.z) + halfRoad};
        Slab(root, "Road", PrimitiveType::Box, rect, kRoadY, road);
    }
    for (const CityBuilding& b : layout.buildings)
        Slab(root, "Building", PrimitiveType::Box, b.rect, kBuildingY, building);
    return plane;
}

}  // namespace qv
