#pragma once

namespace qv {

class Scene;

/// "EngineDemo": a few city blocks with the hero standing on the road, to show what
/// the renderer, the UI drawing and the on-screen controls do. N cycles the hero's poses.
class EngineDemoScene {
public:
    static constexpr const char* kName = "EngineDemo";
    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
