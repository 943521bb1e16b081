#pragma once
#include <string>

#include "app/runner/Options.h"

namespace qv {

/// The scene the render benchmark opens when no --scene is given.
inline constexpr const char* kRenderBenchScene = "RenderBenchCity";

/// `qorvan --bench-render FRAMES`: a 1280x720 window with vsync off, the camera driven
/// down an avenue at street level, the simulation running; after FRAMES frames (the
/// first 30 not counted) prints `us_per_frame=X` and exits.
int RunRenderBench(const Options& options, long frames);

}  // namespace qv
