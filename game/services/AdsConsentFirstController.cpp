/*
 * Runs the launch screen as a small timeline driven by one stored consent value. Start either
 * enters the splash at once or shows the consent panel, and then Okbutton enters the same splash.
 * UserSplashScreen schedules the later steps by Invoke, and disabling the component cancels those
 * still pending.
 */
#include "game/services/AdsConsentFirstController.h"

#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/RefHelpers.h"
#include "game/core/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/services/Platform.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

namespace qv {

void AdsConsentFirstController::Start() {
    Time::SetTimeScale(1.0f);
    mediation = Peers::Anywhere<IAdvertManager>(this);
    if (Prefs::GetInt(ProgressKeys::kConsentAd) != 0) {
        SetActive(Music, true);
        UserSplashScreen();
    } else {
        SetActive(Music, false);
        SetActive(userSplash, false);
        SetActive(consentadPanel, true);
    }
}

// Leaving the screen (or switching it off) drops the rest of the splash timeline.
void AdsConsentFirstController::OnDisable() { CancelInvoke(); }

void AdsConsentFirstController::Okbutton() {
    Prefs::SetInt(ProgressKeys::kConsentAd, 1);
    SetActive(Music, true);
    UserSplashScreen();
}

void AdsConsentFirstController::On_consentokMainbutton() { Prefs::SetInt(ProgressKeys::kConsentAd, 1); }

// Zero is the value Start tests for, so this brings the panel back at the next launch; the current
// screen does not change.
void AdsConsentFirstController::On_withdraw() { Prefs::SetInt(ProgressKeys::kConsentAd, 0); }

void AdsConsentFirstController::PrivacyOpen() {
    if (Reachability::IsOnline()) Platform::OpenUrl(PrivacyLink);
}

void AdsConsentFirstController::MoreApps() {
    if (Reachability::IsOnline()) Platform::OpenUrl(MoreLink);
}

void AdsConsentFirstController::GamePlay() { Engine::Get().LoadScene(std::string(SceneNames::kGamePlay)); }

void AdsConsentFirstController::LoadMainScene() { Engine::Get().LoadScene(std::string(SceneNames::kMainMenu)); }

// The menu is scheduled whether or not there is a manager, so a missing advert never holds the
// player on the splash.
void AdsConsentFirstController::Qorvan_MainMenu() {
    if (IAdvertManager* ads = mediation.Get()) ads->ShowAppOpen();
    Invoke(&AdsConsentFirstController::LoadMainScene, kMainMenuDelay);
}

void AdsConsentFirstController::Black_Scree_Off() { SetActive(Black_Screen, false); }

// Both delays count from this call: the cover goes at 1 s and Qorvan_MainMenu runs at 9 s, which
// adds its own 1 s and loads the menu at 10 s.
void AdsConsentFirstController::UserSplashScreen() {
    SetActive(userSplash, true);
    SetActive(consentadPanel, false);
    Invoke(&AdsConsentFirstController::Black_Scree_Off, kBlackScreenSeconds);
    Invoke(&AdsConsentFirstController::Qorvan_MainMenu, kAppOpenSeconds);
}

}  // namespace qv
