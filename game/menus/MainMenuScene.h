#pragma once
#include <string_view>

#include "game/core/SceneNames.h"

namespace qv {

class Scene;

/// "Qorvan_MainMenu": hero 0 on the lit podium, the title bar with the balances, the
/// offer carousel, PLAY (hero selection), QUICK PLAY (straight into the city through a
/// loading screen), MISSIONS (the chosen level through a loading screen), RATE US (the
/// star panel), MORE GAMES (the promotion pop-up), LANGUAGE, QUIT (asks first), DAILY
/// (the reward calendar, which also opens by itself when a reward is waiting) and SHARE.
/// The language panel shows when the menu opens until a language has been picked, and
/// closes itself after 8 s. Qorvan_MainMenu sits on the camera ("Main Camera").
/// SIDE MISSIONS, beside MISSIONS, opens the side-missions panel (SideMissionsPanel).
class MainMenuScene {
public:
    static constexpr std::string_view kName = SceneNames::kMainMenu;
    /// Offer cards in the carousel.
    static constexpr int kOfferCount = 3;

    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
