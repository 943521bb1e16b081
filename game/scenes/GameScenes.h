#pragma once

namespace qv {

/// Registers the builder of every game scene that has content with the engine.
/// Call once at start-up, before the first scene opens.
void RegisterGameScenes();

}  // namespace qv
