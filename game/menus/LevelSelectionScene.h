#pragma once
#include <string_view>

#include "game/core/SceneNames.h"

namespace qv {

class Scene;

/// "Level_Selection": the last menu before the city. A lit stage with a small city
/// model turning on its podium; the grid of numbered level buttons (levelselection
/// opens the unlocked ones and sets the chosen one breathing), the chosen mission's
/// number and typed heading, the rank (mode) list, PLAY into "GamePlayScene" and
/// BACK to "Car_Selection".
class LevelSelectionScene {
public:
    static constexpr std::string_view kName = SceneNames::kLevelSelection;
    /// Level buttons on the screen.
    static constexpr int kLevelButtons = 40;
    /// Columns of the level grid.
    static constexpr int kColumns = 8;

    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
