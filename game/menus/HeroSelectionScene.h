#pragma once
#include <string_view>

#include "game/core/SceneNames.h"

namespace qv {

class Scene;

/// The hero garage, opened as "VoskSelection" from the main menu and as
/// "HeroSelection" on the way back from the car selection; both names build this same
/// screen. A lit stage with the five heroes (the city's rigs and looks) on a podium,
/// the browsing interface of Qorvan_MainPlayerSelection, a gear panel per hero
/// (Qorvan_GunSelection), the weapon panel (Qorvan_GunSelection1), the balance bar and
/// the pop-up for coins that fall short.
class HeroSelectionScene {
public:
    static constexpr std::string_view kName = SceneNames::kVoskSelection;
    static constexpr std::string_view kBackName = SceneNames::kHeroSelection;
    /// Price of each hero in coins; hero 0 comes free.
    static constexpr int kHeroPrices[] = {0, 5000, 10000, 15000, 25000};

    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
