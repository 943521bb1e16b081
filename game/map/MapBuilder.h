#pragma once

namespace qv {

class Qorvan_GameManager;
class levelmanager;
struct CityLayout;

/// Puts the map and the vehicle HUD into the gameplay scene: the map layer with its
/// two cameras and icons, the mini-map on the HUD, the full-screen map, the car's
/// dashboard, the HUD manager and each hero's guide line. Runs after the HUD, the
/// heroes, their cameras and the city's markers have been built.
class MapBuilder {
public:
    /// Texture names the two map cameras draw into and the HUD's images show.
    static constexpr const char* kMiniMapTexture = "MiniMap";
    static constexpr const char* kBigMapTexture = "BigMap";
    /// The control that opens and closes the big map (M); Escape closes it through
    /// UiManager::kMapCloseControl.
    static constexpr const char* kMapControl = "Map";
    /// Orthographic sizes: the mini-map's, and the big map's when the scene opens (kept
    /// negative, as the map's zoom limits are; see the camera rigs in the builder).
    static constexpr float kMiniMapSize = -130.0f;
    static constexpr float kBigMapSize = -400.0f;
    /// How much one press of the zoom buttons changes the big map's size.
    static constexpr float kZoomStep = 50.0f;

    static void Build(Qorvan_GameManager* game, levelmanager* level, const CityLayout& layout);
};

}  // namespace qv
