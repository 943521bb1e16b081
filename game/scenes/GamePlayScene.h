#pragma once
#include <string_view>

#include "game/assets/HeroWardrobe.h"
#include "game/core/SceneNames.h"

namespace qv {

class Scene;

/// "GamePlayScene": the open city with the gameplay hub (Qorvan_GameManager and
/// levelmanager on "GameManager"), the five ground heroes, the flying hero, the
/// cameras, the control, HUD and result canvases, the mission triggers, the level
/// targets, the parked vehicles, the intro's wrestling ring and the two skies.
class GamePlayScene {
public:
    static constexpr std::string_view kName = SceneNames::kGamePlay;
    /// Heroes the player can choose; "Hero" indexes them.
    static constexpr int kHeroCount = HeroWardrobe::kHeroCount;
    /// Mission start triggers under "Mission_triggers".
    static constexpr int kMissionTriggerCount = 21;
    /// Skins, masks and bands of hero 0.
    static constexpr int kSkinCount = HeroWardrobe::kSkinCount;
    static constexpr int kMaskCount = HeroWardrobe::kMaskCount;
    static constexpr int kBandCount = HeroWardrobe::kBandCount;
    /// Levels with a coin target.
    static constexpr int kLevelCount = 40;
    /// Seed of the city; every entry into the scene builds the same city.
    static constexpr unsigned kCitySeed = 20260101u;

    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
