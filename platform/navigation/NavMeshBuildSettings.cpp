/*
 * Checks the build settings in a fixed order and returns a text for the first one that fails, or
 * an empty string when all pass.
 */
#include "platform/navigation/NavMeshBuildSettings.h"

#include <cmath>

namespace qv {

namespace {
// NaN compares false with every number, so without this test it would slip through the range
// checks below.
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

std::string NavMeshBuildSettings::Problem() const {
    if (!Finite(agentRadius) || agentRadius < 0.0f) return "agent radius must be 0 or more metres";
    if (!Finite(agentHeight) || agentHeight <= 0.0f) return "agent height must be above 0 metres";
    if (!Finite(maxClimb) || maxClimb < 0.0f) return "max climb must be 0 or more metres";
    if (maxClimb >= agentHeight) return "max climb must be lower than the agent height";
    if (!Finite(maxSlope) || maxSlope < 0.0f || maxSlope >= 90.0f) return "max slope must be 0 to under 90 degrees";
    if (!Finite(cellSize) || cellSize < 0.05f) return "cell size must be at least 0.05 metres";
    if (!Finite(cellHeight) || cellHeight < 0.02f) return "cell height must be at least 0.02 metres";
    // The default 1.8 / 0.2 gives 9 and passes; a cell height of 0.7 gives about 2.6 and fails.
    if (agentHeight / cellHeight < 3.0f) return "cell height must be at most a third of the agent height";
    if (tileSize < 16 || tileSize > 1024) return "tile size must be 16 to 1024 cells";
    if (workerThreads < 0 || workerThreads > 256) return "worker threads must be 0 (every core but one) to 256";
    return {};
}

}  // namespace qv
