#pragma once

namespace qv {

class Scene;

/// "RenderBenchCity": the load of the real city for the render benchmark, a grid of
/// 2000 blocks on a 2 km ground with sun, shadows and fog.
class RenderBenchScene {
public:
    static constexpr const char* kName = "RenderBenchCity";
    static constexpr int kBlocks = 2000;
    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
