#include "game/scenes/GameScenes.h"

namespace qv {

// One registration call per scene, in the order the player meets them.
void RegisterGameScenes() {}

}  // namespace qv
