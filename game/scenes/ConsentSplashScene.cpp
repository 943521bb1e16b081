/*
 * Builds the opening screen around one AdsConsentFirstController on the camera object. The
 * controller is made first, because the buttons call its methods and the builders store what they
 * make in its fields: the splash, the black cover, the consent panel and the music. Splash and
 * music are left switched off here, and no code below switches them on. The advert, analytics and
 * identifier objects are added once the canvas is filled, and the OK button goes last to the menu
 * navigation.
 */
#include "game/scenes/ConsentSplashScene.h"

#include <functional>
#include <string>

#include "game/assets/Sounds.h"
#include "game/core/GameSettings.h"
#include "game/menus/MenuLook.h"
#include "game/services/AdsConsentFirstController.h"
#include "game/services/CreateAdvertManager.h"
#include "game/services/GAnalytics.h"
#include "game/services/GameId.h"
#include "game/services/Qorvan_FirebaseHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

using ScreenMethod = void (AdsConsentFirstController::*)();

// Wraps a screen method as a button callback. The Ref is resolved again at each press, so a press
// that finds no screen does nothing instead of calling through a stale pointer.
std::function<void()> Call(AdsConsentFirstController* screen, ScreenMethod method) {
    return [target = Ref<AdsConsentFirstController>(screen), method] {
        if (AdsConsentFirstController* s = target.Get()) (s->*method)();
    };
}

constexpr Color kSplashBack{0.03f, 0.04f, 0.1f, 1.0f};

GameObject* BuildSplash(Canvas* canvas, AdsConsentFirstController* screen) {
    Image* splash = UiFactory::Image(canvas, "Splash", UiPlace::Fill(), {}, kSplashBack);
    // Both anchors sit at half height, so the band spans the full width and only the offsets give
    // its height: from -10 to 150 is 160 units, centred at 70, the height of the title's own
    // centre.
    Image* band =
        UiFactory::Image(splash, "Band", UiPlace::Stretch({0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, -10.0f}, {0.0f, 150.0f}),
                         {}, Color(0.98f, 0.55f, 0.1f, 0.18f));
    // The band is decoration, so it must not catch presses.
    band->raycastTarget = false;
    Text* title = UiFactory::Text(splash, "Title", UiPlace::Centered({1000.0f, 170.0f}, {0.0f, 70.0f}), "QORVAN", 96,
                                  TextAnchor::MiddleCenter, MenuLook::kPrimary);
    title->bold = true;
    UiFactory::Text(splash, "Tagline", UiPlace::Centered({1000.0f, 60.0f}, {0.0f, -50.0f}), "THE CITY NEEDS A HERO", 38,
                    TextAnchor::MiddleCenter, MenuLook::kLabel);
    // Three buttons of 320 take 960 of the 1020 units, which leaves gaps of 30 between them.
    RectTransform* links =
        UiFactory::Element(splash, "Links", UiPlace::At(UiAnchor::Bottom, {0.0f, 36.0f}, {1020.0f, 70.0f}));
    MenuLook::SecondaryButton(links, "Privacy", UiPlace::At(UiAnchor::Left, {0.0f, 0.0f}, {320.0f, 70.0f}),
                              "PRIVACY POLICY", Call(screen, &AdsConsentFirstController::PrivacyOpen));
    MenuLook::SecondaryButton(links, "More_Games", UiPlace::At(UiAnchor::Center, {0.0f, 0.0f}, {320.0f, 70.0f}),
                              "MORE GAMES", Call(screen, &AdsConsentFirstController::MoreApps));
    // The longest of the three captions gets a smaller font to fit the same width. This relies on
    // SecondaryButton putting a Text inside the button.
    MenuLook::SecondaryButton(links, "Withdraw", UiPlace::At(UiAnchor::Right, {0.0f, 0.0f}, {320.0f, 70.0f}),
                              "WITHDRAW CONSENT", Call(screen, &AdsConsentFirstController::On_withdraw))
        ->GetComponentInChildren<Text>(true)
        ->fontSize = 24;
    splash->gameObject()->SetActive(false);
    return splash->gameObject();
}

// The panel of the first launch; it stays until OK.
Button* BuildConsent(Canvas* canvas, AdsConsentFirstController* screen) {
    Image* box = MenuLook::ModalPanel(canvas, "Consent_Panel", {920.0f, 480.0f}, "BEFORE YOU PLAY");
    // The controller gets the parent of the box, so switching that object off takes the box and
    // whatever else the parent holds with it.
    screen->consentadPanel = box->transform()->parent()->gameObject();
    // The insets keep the text clear of the buttons: OK reaches 30 + 84 = 114 units up from the
    // bottom edge, and the text starts at 130.
    UiFactory::Text(box, "Body",
                    UiPlace::Stretch(UiAnchor::BottomLeft, UiAnchor::TopRight, {50.0f, 130.0f}, {-50.0f, -110.0f}),
                    "Qorvan is free to play because it shows adverts. With your OK, our advertising partners may use "
                    "an identifier of this device to choose the adverts you see and to count how they do. You can "
                    "withdraw your consent on this opening screen at any time.",
                    28, TextAnchor::MiddleCenter, MenuLook::kLabel);
    Button* ok = MenuLook::PrimaryButton(box, "Ok", UiPlace::At(UiAnchor::Bottom, {0.0f, 30.0f}, {240.0f, 84.0f}), "OK",
                                         Call(screen, &AdsConsentFirstController::Okbutton));
    // On a box 920 wide this button ends at 300 and OK starts at 340; More_Games mirrors it on the
    // right.
    MenuLook::SecondaryButton(box, "Privacy", UiPlace::At(UiAnchor::BottomLeft, {40.0f, 36.0f}, {260.0f, 72.0f}),
                              "PRIVACY POLICY", Call(screen, &AdsConsentFirstController::PrivacyOpen))
        ->GetComponentInChildren<Text>(true)
        ->fontSize = 24;
    MenuLook::SecondaryButton(box, "More_Games", UiPlace::At(UiAnchor::BottomRight, {-40.0f, 36.0f}, {260.0f, 72.0f}),
                              "MORE GAMES", Call(screen, &AdsConsentFirstController::MoreApps))
        ->GetComponentInChildren<Text>(true)
        ->fontSize = 24;
    return ok;
}

}  // namespace

void ConsentSplashScene::Register() { Engine::Get().RegisterScene(std::string(kName), &ConsentSplashScene::Build); }

void ConsentSplashScene::Build(Scene& /*scene*/) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 1.0f));
    auto* screen = eye->AddComponent<AdsConsentFirstController>();
    screen->PrivacyLink = GameSettings::Get().privacyUrl;
    screen->MoreLink = GameSettings::Get().moreGamesUrl;

    GameObject* music = GameObject::Create("Music");
    auto* tune = music->AddComponent<AudioSource>();
    tune->SetClip(Sounds::MusicLoop());
    tune->SetLoop(true);
    tune->SetVolume(0.35f);
    tune->SetPlayOnAwake(true);
    // Switched off at once, so the loop set to play on awake waits until the object is activated.
    music->SetActive(false);
    screen->Music = music;

    // Later siblings draw on top: the splash, the black cover over it, the consent panel over both.
    Canvas* canvas = MenuLook::MenuCanvas("Splash_Canvas");
    screen->userSplash = BuildSplash(canvas, screen);
    screen->Black_Screen =
        UiFactory::Image(canvas, "Black_Screen", UiPlace::Fill(), {}, Color(0.0f, 0.0f, 0.0f, 1.0f))->gameObject();
    Button* ok = BuildConsent(canvas, screen);

    CreateAdvertManager();
    GameObject* analytics = GameObject::Create("Analytics");
    analytics->AddComponent<GAnalytics>();
    GameObject* firebase = GameObject::Create("Firebase");
    firebase->AddComponent<Qorvan_FirebaseHandler>();
    firebase->AddComponent<GameId>()->gameid = std::string(kGameId);

    // Needs the OK button, so it can only run after BuildConsent.
    MenuLook::Navigation(eye, ok);
}

}  // namespace qv
