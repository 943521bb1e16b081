/*
 * Builds the whole main menu in one pass: the stage with its hero, then the canvas, its main panel
 * and the panels that open above it. The helpers make click handlers and single panels; Build ties
 * them to the Qorvan_MainMenu on the camera by filling its fields, so that the menu's methods can
 * reach the objects they act on. Click handlers hold a Ref instead of a plain pointer and test it
 * at the click. Creation order matters: later children of the canvas draw over earlier ones, and a
 * panel must exist before the button that opens it gets its handler.
 */
#include "game/menus/MainMenuScene.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/assets/HumanoidRig.h"
#include "game/assets/MenuSounds.h"
#include "game/assets/Sounds.h"
#include "game/core/GameSettings.h"
#include "game/core/Loading.h"
#include "game/core/LoadingDelay.h"
#include "game/core/ProgressKeys.h"
#include "game/menus/DailyReward.h"
#include "game/menus/DailyRewardPanels.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/MenuLook.h"
#include "game/menus/MenuMarkers.h"
#include "game/menus/NativeShareScrript.h"
#include "game/menus/Qorvan_MainMenu.h"
#include "game/menus/SideMissionsPanel.h"
#include "game/menus/StorePanel.h"
#include "game/menus/StoreUI.h"
#include "game/menus/crosspromoz.h"
#include "game/menus/feedback.h"
#include "game/menus/popuppanel.h"
#include "game/services/AdsBuilder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiNavigation.h"

namespace qv {
namespace {

using MenuMethod = void (Qorvan_MainMenu::*)();

// Binds a menu method that takes no arguments to a button. The Ref is resolved at click time, so a
// click that comes after the menu is gone does nothing instead of calling through a dead pointer.
std::function<void()> Call(Qorvan_MainMenu* menu, MenuMethod method) {
    return [target = Ref<Qorvan_MainMenu>(menu), method] {
        if (Qorvan_MainMenu* m = target.Get()) (m->*method)();
    };
}

// A button that opens (or closes) a panel after the menu's click.
std::function<void()> ShowPanel(Qorvan_MainMenu* menu, GameObject* panel, bool show) {
    // The two checks are independent: with the menu gone the panel still switches, and with the
    // panel gone the click still reaches the menu. The handler sets the state given by `show` and
    // doesn't toggle it, so a repeated click changes nothing.
    return [target = Ref<Qorvan_MainMenu>(menu), panel = Ref<GameObject>(panel), show] {
        if (Qorvan_MainMenu* m = target.Get()) m->Shop();
        if (GameObject* p = panel.Get()) p->SetActive(show);
    };
}

// One card of the carousel. The texts aren't owned: they point to string literals, which live as
// long as the program.
struct Offer {
    const char* title;
    const char* body;
    Color color;
};

// The size comes from kOfferCount, so the two change together: a surplus row fails to compile,
// while a missing one would leave a null title and body for BuildOffers to pass on.
constexpr Offer kOffers[MainMenuScene::kOfferCount] = {
    {"FIVE HEROES", "Unlock new heroes with your coins in hero selection.", Color(0.55f, 0.12f, 0.16f, 0.95f)},
    {"YOUR GARAGE", "Buy cars and paint body and wheels in the colours you like.", Color(0.1f, 0.3f, 0.6f, 0.95f)},
    {"40 LEVELS", "Win a level to unlock the next one and earn 1,000 coins.", Color(0.15f, 0.45f, 0.25f, 0.95f)},
};

// A loading screen that opens the city after its 7 s bar.
GameObject* LoadingScreen(Canvas* canvas, const char* name, const char* caption) {
    Image* shade = UiFactory::Image(canvas, name, UiPlace::Fill(), {}, Color(0.02f, 0.03f, 0.07f, 1.0f));
    UiFactory::Text(shade, "Caption", UiPlace::Centered({900.0f, 80.0f}, {0.0f, 80.0f}), caption, 48);
    Slider* bar = UiFactory::Slider(shade, "Bar", UiPlace::Centered({700.0f, 30.0f}, {0.0f, -20.0f}));
    // The slider serves as a progress bar here: the player can't drag it, and its handle is
    // hidden.
    bar->interactable = false;
    if (Transform* knob = bar->transform()->Find("Handle")) knob->gameObject()->SetActive(false);
    if (Transform* fill = bar->transform()->Find("Fill"))
        fill->gameObject()->GetComponent<Image>()->color = MenuLook::kPrimary;
    bar->GetComponent<Image>()->color = Color(0.2f, 0.22f, 0.3f, 1.0f);
    Text* percent = UiFactory::Text(shade, "Percent", UiPlace::Centered({300.0f, 60.0f}, {0.0f, -80.0f}), "0%", 36);
    // Loading sits on the full-screen image that is returned, so activating that one object brings
    // up the picture, the bar and the component together. Its fields are filled while the menu is
    // being built, and the object is switched off right after.
    auto* loading = shade->gameObject()->AddComponent<Loading>();
    loading->loadingSlider = bar;
    loading->loadingText = percent;
    loading->loadingscene = std::string(SceneNames::kGamePlay);
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

// The cards all take the same rectangle, so no more than one should be active at a time; the first
// one is at the start. menu->Offers receives them in the order of kOffers, and the arrows only
// call left and right on the menu.
void BuildOffers(Qorvan_MainMenu* menu, GameObject* mainPanel) {
    const UiPlace wide = UiPlace::At(UiAnchor::Left, {40.0f, 10.0f}, {400.0f, 330.0f});
    RectTransform* area = UiFactory::Element(mainPanel, "Offers", wide);
    // Upright, the cards and the buttons share the space under the stage.
    MenuLook::PortraitPlace(area, wide, UiPlace::At(UiAnchor::BottomLeft, {40.0f, 80.0f}, {400.0f, 330.0f}), 1.45f);
    for (int k = 0; k < MainMenuScene::kOfferCount; ++k) {
        const Offer& offer = kOffers[k];
        // The inset of 90 keeps the card clear of the arrows, which are 76 high: in the 330-high
        // area the card gets 240, with 14 to spare above the arrows.
        Image* card = UiFactory::Image(
            area, "Offer_" + std::to_string(k),
            UiPlace::Stretch(UiAnchor::BottomLeft, UiAnchor::TopRight, {0.0f, 90.0f}, {0.0f, 0.0f}), {}, offer.color);
        Text* title = UiFactory::Text(card, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -20.0f}, {360.0f, 60.0f}),
                                      offer.title, 38);
        title->bold = true;
        // The body begins 90 below the card's top because the title ends at 20 + 60 = 80. That
        // leaves 240 - 90 - 16 = 134 for the text, so a longer offer needs a smaller font or a
        // taller area.
        UiFactory::Text(card, "Body",
                        UiPlace::Stretch(UiAnchor::BottomLeft, UiAnchor::TopRight, {24.0f, 16.0f}, {-24.0f, -90.0f}),
                        offer.body, 26);
        card->gameObject()->SetActive(k == 0);
        menu->Offers.emplace_back(card->gameObject());
    }
    MenuLook::ArrowButton(area, "Left", UiPlace::At(UiAnchor::BottomLeft, {0.0f, 0.0f}, {80.0f, 76.0f}), false,
                          Call(menu, &Qorvan_MainMenu::left));
    MenuLook::ArrowButton(area, "Right", UiPlace::At(UiAnchor::BottomRight, {0.0f, 0.0f}, {80.0f, 76.0f}), true,
                          Call(menu, &Qorvan_MainMenu::right));
}

// The star panel: five stars, a confirm button for one to three; four or five send the
// player on to the store page.
GameObject* BuildRating(Canvas* canvas, MenuLinks* links) {
    Image* box = MenuLook::ModalPanel(canvas, "Rate_Panel", {760.0f, 400.0f}, "ENJOYING QORVAN?");
    // ModalPanel returns the inner box, and its parent is the object to show and hide: switching
    // only the box would leave the parent on screen. The other modal panels built here are handled
    // the same way.
    GameObject* shade = box->transform()->parent()->gameObject();
    auto* rating = shade->AddComponent<feedback>();
    for (int s = 1; s <= 5; ++s) {
        // Star s stands at (s - 3) * 120: star 1 at -240, star 3 at 0, star 5 at 240. The buttons
        // are 100 wide, which leaves gaps of 20.
        Button* star = UiFactory::Button(
            box, "Star_" + std::to_string(s),
            UiPlace::At(UiAnchor::Center, {(static_cast<float>(s) - 3.0f) * 120.0f, 20.0f}, {100.0f, 100.0f}));
        star->GetComponent<Image>()->color = Color(0.25f, 0.27f, 0.35f, 1.0f);
        Image* lit = UiFactory::Image(star, "Lit", UiPlace::Fill(12.0f), {}, MenuLook::kCoin);
        // Keeps the lit picture out of pointer hits, so the star button under it takes the click.
        lit->raycastTarget = false;
        // Added from left to right, so stars[s - 1] belongs to star s.
        rating->stars.emplace_back(lit);
        // `s` is copied into each handler; a reference would dangle, since the loop is long over
        // when a star is clicked. starfeedback gets the count first, and the store page follows
        // only from kReviewStars up.
        star->onClick += [target = Ref<feedback>(rating), link = Ref<MenuLinks>(links), s] {
            if (feedback* f = target.Get()) f->starfeedback(s);
            if (MenuLinks* l = link.Get(); l && s >= feedback::kReviewStars) l->RateUs();
        };
    }
    Button* ok = MenuLook::PrimaryButton(box, "Ok", UiPlace::At(UiAnchor::Bottom, {-130.0f, 30.0f}, {220.0f, 80.0f}),
                                         "OK", [panel = Ref<GameObject>(shade)] {
                                             if (GameObject* p = panel.Get()) p->SetActive(false);
                                         });
    rating->ok = ok->gameObject();
    MenuLook::BackButton(
        box, "Close", UiPlace::At(UiAnchor::Bottom, {130.0f, 30.0f}, {220.0f, 80.0f}),
        [panel = Ref<GameObject>(shade)] {
            if (GameObject* p = panel.Get()) p->SetActive(false);
        },
        "LATER");
    return shade;
}

// The promotion pop-up: two of the maker's other games, the store link, and a close
// button that shows after 3 s.
GameObject* BuildMoreGames(Canvas* canvas, MenuLinks* links, GameObject* music) {
    Image* box = MenuLook::ModalPanel(canvas, "MoreGames_Panel", {820.0f, 470.0f}, "MORE GAMES");
    GameObject* shade = box->transform()->parent()->gameObject();
    RectTransform* content = UiFactory::Element(box, "Content", UiPlace::Fill());
    auto* promo = content->gameObject()->AddComponent<crosspromoz>();
    // icons and gameurls have the same length, three, while only two placeholders are made below.
    // A game added to one list needs its entry in the other.
    promo->icons = {{"", Color(0.85f, 0.35f, 0.1f), "STREET RACER"},
                    {"", Color(0.2f, 0.5f, 0.85f), "SKY PATROL"},
                    {"", Color(0.35f, 0.7f, 0.3f), "HARBOUR HEIST"}};
    promo->gameurls = {GameSettings::Get().moreGamesUrl, GameSettings::Get().moreGamesUrl,
                       GameSettings::Get().moreGamesUrl};
    for (int k = 0; k < 2; ++k) {
        // At -170 and 170, the 280-wide pictures leave 60 between them.
        Image* icon =
            UiFactory::Image(content, "Icon_" + std::to_string(k),
                             UiPlace::At(UiAnchor::Center, {(k == 0 ? -170.0f : 170.0f), 20.0f}, {280.0f, 180.0f}));
        icon->raycastTarget = false;
        Text* caption = UiFactory::Text(icon, "Text", UiPlace::Fill(10.0f), "", 30);
        caption->bold = true;
        promo->placeholder.emplace_back(icon);
    }
    MenuLook::PrimaryButton(content, "Store", UiPlace::At(UiAnchor::Bottom, {0.0f, 30.0f}, {380.0f, 84.0f}),
                            "SEE THEM ALL", [link = Ref<MenuLinks>(links)] {
                                if (MenuLinks* l = link.Get()) l->MoreGames();
                            });
    auto* popup = shade->AddComponent<popuppanel>();
    popup->panel = content->gameObject();
    popup->titlesound = music;
    // The close button hangs on the box and not on `content`, so switching the panel that popup
    // holds doesn't take the button with it.
    Button* cross =
        MenuLook::BackButton(box, "Close", UiPlace::At(UiAnchor::TopRight, {-16.0f, -16.0f}, {70.0f, 70.0f}), {}, "X");
    cross->onClick += [target = Ref<popuppanel>(popup), panel = Ref<GameObject>(shade)] {
        // crossoff runs before the pop-up is switched off, so its component is still active while
        // it does its part.
        if (popuppanel* p = target.Get()) p->crossoff();
        if (GameObject* o = panel.Get()) o->SetActive(false);
    };
    popup->cross = cross->gameObject();
    return shade;
}

}  // namespace

// Hands Build to the engine under the scene's name; nothing is created until the engine calls it.
void MainMenuScene::Register() { Engine::Get().RegisterScene(std::string(kName), &MainMenuScene::Build); }

void MainMenuScene::Build(Scene& /*scene*/) {
    const MenuBackdrop backdrop = MenuLook::Backdrop(Vector3::Zero(), 1.3f, 6.5f);
    // Build never switches the camera object off, so the menu, its links and the click source
    // placed on it stay active whichever panel is shown.
    GameObject* eye = backdrop.camera->gameObject();
    // Hero 0 as the city shows him, on the podium, turned a little towards the camera.
    HeroLook look;
    look.mask = false;
    GameObject* hero = HumanoidRig::Build("Menu_Hero", look, backdrop.top, 200.0f);
    hero->AddComponent<uiplayer>();

    auto* menu = eye->AddComponent<Qorvan_MainMenu>();
    menu->buttonSound = MenuSounds::ButtonClick();
    MenuLook::ClickSource(eye);
    auto* links = eye->AddComponent<MenuLinks>();

    // The music has an object of its own so that BuildMoreGames can hand it to popuppanel as
    // titlesound, apart from the click sounds on the camera.
    GameObject* music = GameObject::Create("Title_Music");
    auto* tune = music->AddComponent<AudioSource>();
    tune->SetClip(Sounds::MusicLoop());
    tune->SetLoop(true);
    tune->SetVolume(0.35f);
    tune->SetPlayOnAwake(true);

    Canvas* canvas = MenuLook::MenuCanvas("Menu_Canvas");
    canvas->gameObject()->AddComponent<uGUITools>();
    const MenuTitleBar bar = MenuLook::TitleBar(canvas, "QORVAN");
    menu->Cash_Text = bar.cash;
    menu->Diamond_Text = bar.diamond;

    // Leaves the top 96 units to the title bar. The offers, the button column, DAILY and SHARE are
    // its children, so switching this one object off hides them together, while the title bar and
    // the pop-up panels, built on the canvas, are unaffected.
    RectTransform* mainPanel = UiFactory::Element(
        canvas, "MainMenu", UiPlace::Stretch(UiAnchor::BottomLeft, UiAnchor::TopRight, {0.0f, 0.0f}, {0.0f, -96.0f}));
    menu->MainMenu = mainPanel->gameObject();
    BuildOffers(menu, mainPanel->gameObject());

    const UiPlace beside = UiPlace::At(UiAnchor::Right, {-40.0f, 0.0f}, {380.0f, 520.0f});
    // Rows are 16 apart: PLAY takes 0 to 120, QUICK PLAY 136 to 216, and so on until LANGUAGE and
    // QUIT end at 496 of the 520. Two buttons share a row as 182 + 16 + 182 = 380.
    RectTransform* column = UiFactory::Element(mainPanel, "Buttons", beside);
    MenuLook::PortraitPlace(column, beside, UiPlace::At(UiAnchor::BottomRight, {-40.0f, 80.0f}, {380.0f, 520.0f}),
                            1.45f);
    Button* play = MenuLook::PrimaryButton(column, "Play", UiPlace::At(UiAnchor::Top, {0.0f, 0.0f}, {380.0f, 120.0f}),
                                           "PLAY", Call(menu, &Qorvan_MainMenu::Play));
    MenuLook::SecondaryButton(column, "Quick_Play", UiPlace::At(UiAnchor::Top, {0.0f, -136.0f}, {380.0f, 80.0f}),
                              "QUICK PLAY", Call(menu, &Qorvan_MainMenu::PlayDirect));
    // MISSIONS, SIDE MISSIONS, RATE US, MORE GAMES and LANGUAGE are made without a handler because
    // their panels are built further down; each gets its onClick once its panel exists.
    Button* missions = MenuLook::SecondaryButton(
        column, "Missions", UiPlace::At(UiAnchor::TopLeft, {0.0f, -232.0f}, {182.0f, 80.0f}), "MISSIONS");
    Button* sideMissions = MenuLook::SecondaryButton(
        column, "Side_Missions", UiPlace::At(UiAnchor::TopRight, {0.0f, -232.0f}, {182.0f, 80.0f}), "SIDE\nMISSIONS");
    sideMissions->GetComponentInChildren<Text>()->fontSize = 24;
    Button* rate = MenuLook::SecondaryButton(
        column, "Rate_Us", UiPlace::At(UiAnchor::TopLeft, {0.0f, -328.0f}, {182.0f, 76.0f}), "RATE US");
    Button* more = MenuLook::SecondaryButton(
        column, "More_Games", UiPlace::At(UiAnchor::TopRight, {0.0f, -328.0f}, {182.0f, 76.0f}), "MORE GAMES");
    more->GetComponentInChildren<Text>()->fontSize = 24;
    Button* language = MenuLook::SecondaryButton(
        column, "Language", UiPlace::At(UiAnchor::TopLeft, {0.0f, -420.0f}, {182.0f, 76.0f}), "LANGUAGE");
    language->GetComponentInChildren<Text>()->fontSize = 24;
    Button* quit =
        MenuLook::BackButton(column, "Quit", UiPlace::At(UiAnchor::TopRight, {0.0f, -420.0f}, {182.0f, 76.0f}),
                             Call(menu, &Qorvan_MainMenu::Quit), "QUIT");
    menu->exit_ = quit->gameObject();

    // The level panel: the level chosen in level selection, started through a loading screen.
    Image* levelBox = MenuLook::ModalPanel(canvas, "Level_Panel", {700.0f, 380.0f}, "MISSIONS");
    GameObject* levelPanel = levelBox->transform()->parent()->gameObject();
    // A stored 0 becomes 1 and a stored 57 becomes 40. The upper bound equals
    // LevelSelectionScene::kLevelButtons, so change both together. The value is read once, while
    // the scene is built, and the label doesn't follow later changes.
    const int level = std::clamp(Prefs::GetInt(ProgressKeys::kSelectedLevel), 1, 40);
    UiFactory::Text(levelBox, "Level", UiPlace::Centered({600.0f, 80.0f}, {0.0f, 30.0f}),
                    "Play level " + std::to_string(level), 36);
    MenuLook::PrimaryButton(levelBox, "Start", UiPlace::At(UiAnchor::Bottom, {-130.0f, 30.0f}, {220.0f, 90.0f}),
                            "START", Call(menu, &Qorvan_MainMenu::startmission));
    MenuLook::BackButton(levelBox, "Close", UiPlace::At(UiAnchor::Bottom, {130.0f, 30.0f}, {220.0f, 90.0f}),
                         ShowPanel(menu, levelPanel, false));
    menu->levelselection_ = levelPanel;

    // The advert loading panel shown on the way into the level panel.
    Image* adPanel = UiFactory::Image(canvas, "Loading_Ad", UiPlace::Fill(), {}, Color(0.0f, 0.0f, 0.0f, 0.8f));
    UiFactory::Text(adPanel, "Caption", UiPlace::Centered({700.0f, 70.0f}, {0.0f, 50.0f}), "Loading...", 40);
    Image* adBar =
        UiFactory::Image(adPanel, "Bar", UiPlace::Centered({600.0f, 24.0f}, {0.0f, -10.0f}), {}, MenuLook::kPrimary);
    // Filled lets the fill amount decide how much of the bar is drawn; at 0 it starts empty.
    adBar->type = ImageType::Filled;
    adBar->SetFillAmount(0.0f);
    Text* adText = UiFactory::Text(adPanel, "Percent", UiPlace::Centered({300.0f, 50.0f}, {0.0f, -60.0f}), "0", 30);
    auto* delay = adPanel->gameObject()->AddComponent<LoadingDelay>();
    delay->SliderBar = adBar;
    delay->loadingText = adText;
    adPanel->gameObject()->SetActive(false);
    menu->Loading_Ad = adPanel->gameObject();
    // The level panel is switched on within the same click, without waiting for the advert step.
    // Loading_Ad was created after it on the canvas, so while both are active the loading panel
    // draws over it.
    missions->onClick += [target = Ref<Qorvan_MainMenu>(menu), panel = Ref<GameObject>(levelPanel)] {
        if (Qorvan_MainMenu* m = target.Get()) {
            m->Shop();
            m->Loading_Inter();
        }
        if (GameObject* p = panel.Get()) p->SetActive(true);
    };

    // The panel is built now, with the scene, and the click only switches it on. The rating and
    // promotion panels below work the same way.
    sideMissions->onClick += ShowPanel(menu, SideMissionsPanel::Build(canvas, MenuLook::ClickSource(eye)), true);

    GameObject* ratePanel = BuildRating(canvas, links);
    rate->onClick += ShowPanel(menu, ratePanel, true);
    GameObject* morePanel = BuildMoreGames(canvas, links, music);
    more->onClick += ShowPanel(menu, morePanel, true);

    // The reward calendar opens by itself when a reward is waiting; the language panel
    // comes after it so that it shows on top on a first run.
    DailyReward* daily = DailyRewardPanels::Build(canvas, eye, mainPanel->gameObject());
    // With x at -110 and 110, the two 200-wide buttons stand 20 apart. Upright, they end at 6 + 64
    // = 70, just under the 80 where the cards and the column begin; the landscape place would
    // reach 24 + 70 = 94 and overlap them.
    const auto under = [](float x) { return UiPlace::At(UiAnchor::Bottom, {x, 24.0f}, {200.0f, 70.0f}); };
    // Upright, the offer cards and the column fill the bottom from 80 up: these go beneath.
    const auto underPortrait = [](float x) { return UiPlace::At(UiAnchor::Bottom, {x, 6.0f}, {200.0f, 64.0f}); };
    Button* dailyButton = MenuLook::SecondaryButton(mainPanel, "Daily_Reward", under(-110.0f), "DAILY",
                                                    [target = Ref<DailyReward>(daily), m = Ref<Qorvan_MainMenu>(menu)] {
                                                        if (Qorvan_MainMenu* mm = m.Get()) mm->Shop();
                                                        if (DailyReward* d = target.Get()) d->Open_Calendar();
                                                    });
    MenuLook::PortraitPlace(dailyButton->GetComponent<RectTransform>(), under(-110.0f), underPortrait(-110.0f));
    Button* share = MenuLook::SecondaryButton(mainPanel, "Share", under(110.0f), "SHARE");
    MenuLook::PortraitPlace(share->GetComponent<RectTransform>(), under(110.0f), underPortrait(110.0f));
    auto* sharing = share->gameObject()->AddComponent<NativeShareScrript>();
    share->onClick += [target = Ref<NativeShareScrript>(sharing), m = Ref<Qorvan_MainMenu>(menu)] {
        if (Qorvan_MainMenu* mm = m.Get()) mm->Shop();
        if (NativeShareScrript* s = target.Get()) s->shareImage();
    };

    // Language: shown when the menu opens until one has been picked; it closes by itself after 8 s.
    Image* languageBox = MenuLook::ModalPanel(canvas, "Language_Panel", {640.0f, 330.0f}, "LANGUAGE");
    GameObject* languagePanel = languageBox->transform()->parent()->gameObject();
    MenuLook::PrimaryButton(languageBox, "English", UiPlace::Centered({360.0f, 90.0f}, {0.0f, -30.0f}), "ENGLISH",
                            [target = Ref<Qorvan_MainMenu>(menu)] {
                                // The choice is saved before the menu is asked to close the panel,
                                // so it is kept even if the menu is gone. Once the language is no
                                // longer empty, the next Build skips the forced opening below.
                                GameSettings::Get().language = "en";
                                GameSettings::Save();
                                if (Qorvan_MainMenu* m = target.Get()) {
                                    m->Shop();
                                    m->Language_Panel_False();
                                }
                            });
    menu->Language_Panel = languagePanel;
    language->onClick += ShowPanel(menu, languagePanel, true);
    if (GameSettings::Get().language.empty()) {
        // The main panel is hidden as well here, unlike when the LANGUAGE button opens the panel.
        // A plain ShowPanel close button would leave it hidden, so closing has to go through the
        // menu.
        languagePanel->SetActive(true);
        mainPanel->gameObject()->SetActive(false);
    }

    // Opening and closing this panel both go through the menu's own methods, not through
    // ShowPanel; Build only hands the panel over in quitp.
    Image* quitBox = MenuLook::ModalPanel(canvas, "Quit_Panel", {640.0f, 320.0f}, "Quit the game?");
    MenuLook::PrimaryButton(quitBox, "Yes", UiPlace::At(UiAnchor::Bottom, {-130.0f, 40.0f}, {220.0f, 90.0f}), "YES",
                            Call(menu, &Qorvan_MainMenu::Yes));
    MenuLook::BackButton(quitBox, "No", UiPlace::At(UiAnchor::Bottom, {130.0f, 40.0f}, {220.0f, 90.0f}),
                         Call(menu, &Qorvan_MainMenu::No), "NO");
    menu->quitp = quitBox->transform()->parent()->gameObject();

    // Both screens load the same scene, kGamePlay, and differ in object name and caption. They
    // must be assigned before the advert calls, which read them back from the menu.
    menu->loadingpanel = LoadingScreen(canvas, "Loading_Mission", "Loading the mission...");
    menu->loadingpanel2 = LoadingScreen(canvas, "Loading_City", "Loading the city...");
    AdsBuilder::MediumRectangleOn(menu->loadingpanel.Get());
    AdsBuilder::MediumRectangleOn(menu->loadingpanel2.Get());

    // The coin store, opened from the title bar's STORE.
    StoreUI* store = StorePanel::Build(canvas);
    // The store is created after the other panels, so it draws over them when open.
    menu->store = store->gameObject();
    StorePanel::OpenButton(bar.bar, store, Call(menu, &Qorvan_MainMenu::Shop));
    AdsBuilder::Menu(canvas);

    MenuLook::Navigation(eye, play);
}

}  // namespace qv
