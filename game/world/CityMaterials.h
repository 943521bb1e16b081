#pragma once
#include <array>
#include <memory>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace qv {

class Material;

/// The city's shared materials: every renderer of the city uses one of these, so
/// the desktop program can batch them. Pieces that share a material get their
/// own colour from vertex colours (wall tints, prop paint).
struct CityMaterials {
    /// Facades with window grids; the wall texture holds kWindowCells x kWindowCells windows.
    std::shared_ptr<Material> concrete;
    std::shared_ptr<Material> brick;
    std::shared_ptr<Material> glass;
    std::shared_ptr<Material> roof;
    /// Parapets and the plant rooms and tanks on the roofs: the roof's looks and the
    /// props', drawn only within kRoofDetailDrawDistance.
    std::shared_ptr<Material> roofEdge;
    std::shared_ptr<Material> roofProps;
    std::shared_ptr<Material> pavement;
    std::shared_ptr<Material> plaza;
    std::shared_ptr<Material> asphalt;
    /// Lane marks and crossings (white, tinted yellow by vertex colour where needed).
    std::shared_ptr<Material> paint;
    std::shared_ptr<Material> grass;
    std::shared_ptr<Material> sand;
    std::shared_ptr<Material> water;
    std::shared_ptr<Material> stone;
    /// Trees, palms, boats, aerials and park fittings: plain lit white, coloured per
    /// vertex, drawn within kFarPropDrawDistance (deep in the fog, a few pixels).
    std::shared_ptr<Material> props;
    /// Lamp posts, benches and signal poles: the same, drawn only within
    /// kStreetPropDrawDistance (with the lamps' and signals' glass).
    std::shared_ptr<Material> streetProps;
    std::shared_ptr<Material> lampGlow;
    std::shared_ptr<Material> signalRed;
    std::shared_ptr<Material> signalYellow;
    std::shared_ptr<Material> signalGreen;

    /// Windows across (and floors up) one repeat of a facade texture.
    static constexpr int kWindowCells = 4;
    /// Metres one facade repeat covers: 3 m per window, 3.5 m per floor.
    static constexpr Vector2 kFacadeTile{3.0f * kWindowCells, 3.5f * kWindowCells};
    /// How far the thin and small things are drawn: beyond, a lane mark is a fraction of
    /// a pixel wide, a parapet or a lamp post a pixel or so, and already in the fog,
    /// while each costs a software GPU as much as a wall.
    static constexpr float kPaintDrawDistance = 250.0f;
    static constexpr float kRoofDetailDrawDistance = 350.0f;
    static constexpr float kStreetPropDrawDistance = 400.0f;
    static constexpr float kFarPropDrawDistance = 900.0f;
    /// Wall tints picked per building (CityBuilding::tint).
    static const std::array<Color, 8>& WallTints();
    static const std::array<Color, 8>& GlassTints();

    /// A fresh set; textures are generated from a fixed seed, so every set looks the same.
    static CityMaterials Create();
    /// Every material of the set, for counting and checks.
    std::array<std::shared_ptr<Material>, 20> All() const;
};

}  // namespace qv
