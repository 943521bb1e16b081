#pragma once
#include <string>

#include "game/services/IAdvertManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The first screen of the game. On the very first launch it shows the advert consent
/// panel and waits for OK; once consent is stored, every launch goes straight to the
/// splash: music, the black cover lifted after 1 s, an app-open advert asked for at 9 s
/// and the main menu at 10 s. Its buttons also open the privacy policy and the maker's
/// other games in the browser (only while the device is online), and set or withdraw
/// the stored consent, which decides only whether the panel shows at the next launch.
class AdsConsentFirstController : public Component {
public:
    /// Seconds of splash before the black cover is lifted.
    static constexpr float kBlackScreenSeconds = 1.0f;
    /// Seconds of splash before the app-open advert is asked for.
    static constexpr float kAppOpenSeconds = 9.0f;
    /// Seconds from the app-open request to the main menu.
    static constexpr float kMainMenuDelay = 1.0f;

    /// Black cover shown at launch, removed after 1 s of splash.
    Ref<GameObject> Black_Screen;
    /// The splash picture.
    Ref<GameObject> userSplash;
    /// The consent panel.
    Ref<GameObject> consentadPanel;
    /// Splash music.
    Ref<GameObject> Music;
    /// The privacy policy (a setting).
    std::string PrivacyLink;
    /// The page of the maker's other games (a setting).
    std::string MoreLink;
    /// The advert manager, found when the screen starts; empty means no app-open advert.
    Ref<IAdvertManager> mediation;

    void Start() override;
    void OnDisable() override;

    /// Consent panel OK: stores consent, starts the music and the splash.
    void Okbutton();
    /// Stores consent.
    void On_consentokMainbutton();
    /// Withdraws consent: the next launch asks again.
    void On_withdraw();
    void PrivacyOpen();
    void MoreApps();
    /// Opens the city.
    void GamePlay();
    void LoadMainScene();
    /// Asks for the app-open advert and opens the main menu 1 s later.
    void Qorvan_MainMenu();
    void Black_Scree_Off();
    /// Shows the splash and schedules the rest of its timeline.
    void UserSplashScreen();
};

}  // namespace qv
