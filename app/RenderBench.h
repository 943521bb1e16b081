#pragma once
#include <string>

#include "app/runner/Options.h"

namespace qv {

/// The scene the render benchmark opens when no --scene is given: the gameplay scene,
/// on the city path.
inline constexpr const char* kRenderBenchScene = "GamePlayScene";

/// `qorvan --bench-render FRAMES`: a 1280x720 window with vsync off, the camera driven
/// down an avenue at street level (RenderBenchPath), the simulation running; after
/// FRAMES frames (the first 30 not counted) prints `us_per_frame=X` and exits. With the
/// automatic render scale (QORVAN_RENDER_SCALE unset or "auto") the run is made twice,
/// first at a fixed scale of 1, and the line reads `us_per_frame=X us_per_frame_scale1=Y`:
/// the automatic figure partly measures the scale controller. The progress store is
/// kept in memory, with the intro marked as played, so the scene opens on the city and
/// the player's own progress is never touched.
int RunRenderBench(const Options& options, long frames);

}  // namespace qv
