#pragma once
#include <string_view>

#include "game/core/SceneNames.h"

namespace qv {

class Scene;

/// "Qorvan_Splash", the scene every launch opens with: the consent panel (first launch
/// only; OK, PRIVACY POLICY, MORE GAMES), the splash with its music and its PRIVACY
/// POLICY, MORE GAMES and WITHDRAW CONSENT buttons, the black cover over both at
/// launch, and the services that outlive it or start here: the advert manager, the
/// analytics logger, the analytics start-up and the game identifier. AdsConsentFirstController sits on the
/// camera ("Main Camera").
class ConsentSplashScene {
public:
    static constexpr std::string_view kName = SceneNames::kSplash;
    /// The identifier stored as "GameId".
    static constexpr std::string_view kGameId = "qorvan";

    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
