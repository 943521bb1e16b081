#pragma once

namespace qv {

class Scene;

/// "CityPreview": the generated city on its own, to look at. The main camera
/// looks down over the skyline towards the harbour and the island; C switches to
/// a second view standing on a pavement at street level. Sun, sky and haze as in
/// the game.
class CityPreviewScene {
public:
    static constexpr const char* kName = "CityPreview";
    /// Seed of the previewed city.
    static constexpr unsigned kSeed = 20260101u;
    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
