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
    std::shared_ptr<Material> pavement;
    std::shared_ptr<Material> plaza;
    std::shared_ptr<Material> asphalt;
    /// Lane marks and crossings (white, tinted yellow by vertex colour where needed).
    std::shared_ptr<Material> paint;
    std::shared_ptr<Material> grass;
    std::shared_ptr<Material> sand;
    std::shared_ptr<Material> water;
    std::shared_ptr<Material> stone;
    /// Street furniture and trees: plain lit white, coloured per vertex.
    std::shared_ptr<Material> props;
    std::shared_ptr<Material> lampGlow;
    std::shared_ptr<Material> signalRed;
    std::shared_ptr<Material> signalYellow;
    std::shared_ptr<Material> signalGreen;

    /// Windows across (and floors up) one repeat of a facade texture.
    static constexpr int kWindowCells = 4;
    /// Metres one facade repeat covers: 3 m per window, 3.5 m per floor.
    static constexpr Vector2 kFacadeTile{3.0f * kWindowCells, 3.5f * kWindowCells};
    /// Wall tints picked per building (CityBuilding::tint).
    static const std::array<Color, 8>& WallTints();
    static const std::array<Color, 8>& GlassTints();

    /// A fresh set; textures are generated from a fixed seed, so every set looks the same.
    static CityMaterials Create();
    /// Every material of the set, for counting and checks.
    std::array<std::shared_ptr<Material>, 17> All() const;
};

}  // namespace qv
