/*
 * Checks the menu components one by one on objects built by hand instead of loading the real menu
 * scene. The base fixture moves preferences to memory and resets the platform, reachability and
 * settings services, and a derived fixture adds a main menu wired to its panels and three offer
 * cards. A test fills the public fields first, lets frames or seconds pass where a Start or a
 * delayed call is involved, and then reads active flags, stored values and the log. Tests that
 * rebuild their objects within one body reset the engine in between, so that nothing from one
 * round answers for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/assets/MenuSounds.h"
#include "game/core/GameSettings.h"
#include "game/core/LoadingDelay.h"
#include "game/core/ProgressKeys.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/MenuLook.h"
#include "game/menus/Qorvan_MainMenu.h"
#include "game/menus/Qorvan_ModeSelection.h"
#include "game/menus/crosspromoz.h"
#include "game/menus/feedback.h"
#include "game/menus/panelsound.h"
#include "game/menus/popuppanel.h"
#include "game/menus/popuppanel1.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/services/Platform.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "tests/game/core/FakeAdvertManager.h"
#include "tests/support/EngineTest.h"

namespace qv::test {
namespace {

namespace Keys = ProgressKeys;

class MenuComponents : public EngineTest {
protected:
    // Preferences in memory keep a test from reading or changing balances stored on the machine.
    // The other resets matter because these services are static: an offline setting or a changed
    // link from an earlier test would otherwise still be in force.
    void SetUp() override {
        EngineTest::SetUp();
        Prefs::UseMemory();
        Platform::Reset();
        Reachability::Reset();
        GameSettings::Reset();
    }
    // Drops a recorded quit request or opened address before the engine itself is taken down, the
    // reverse of the order in SetUp.
    void TearDown() override {
        Platform::Reset();
        EngineTest::TearDown();
    }
    // The active flag is set before the caller adds components. A component added to an inactive
    // object is not enabled until SetActive(true), and the pop-up tests use that gap to fill its
    // fields first.
    static GameObject* Object(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent->transform() : nullptr);
        o->SetActive(active);
        return o;
    }
};

// A main menu as its scene wires it, with three offer cards.
class MainMenuFixture : public MenuComponents {
protected:
    // Builds the panels in the state a scene would give them, with either the language panel or
    // the main panel active, never both. The menu sits on an active object, so its fields must be
    // filled before the first frame, when Start reads them. The cards are appended to offers, so a
    // second call in one test needs offers.clear() first.
    Qorvan_MainMenu* Menu(bool languageShowing) {
        mainPanel = Object("MainMenu", !languageShowing);
        language = Object("Language_Panel", languageShowing);
        quit = Object("Quit_Panel", false);
        levels = Object("Level_Panel", true);
        loading = Object("Loading_Mission", false);
        for (int k = 0; k < 3; ++k) offers.push_back(Object("Offer_" + std::to_string(k), k == 0));
        menu = Object("Main Camera")->AddComponent<Qorvan_MainMenu>();
        menu->MainMenu = mainPanel;
        menu->Language_Panel = language;
        menu->quitp = quit;
        menu->levelselection_ = levels;
        menu->loadingpanel = loading;
        for (GameObject* o : offers) menu->Offers.emplace_back(o);
        return menu;
    }
    // Gives the index of the active card, or -1 when none is active. With two active cards the
    // expectation fails and the later index is returned, so a carousel that forgets to hide the
    // old card is caught here.
    int Visible() const {
        int shown = -1;
        for (std::size_t k = 0; k < offers.size(); ++k) {
            if (offers[k]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "one card at a time";
                shown = static_cast<int>(k);
            }
        }
        return shown;
    }
    Qorvan_MainMenu* menu = nullptr;
    GameObject* mainPanel = nullptr;
    GameObject* language = nullptr;
    GameObject* quit = nullptr;
    GameObject* levels = nullptr;
    GameObject* loading = nullptr;
    std::vector<GameObject*> offers;
};

// Rebuilds the whole menu for each balance, because the correction happens once, when the menu
// starts. The balance is then compared both in the store and in the label, so a fix that reached
// only one of them would fail.
TEST_F(MainMenuFixture, StartResetsOnlyANegativeBalance) {
    // The pairs -1 and 0 sit on either side of the limit: -1 becomes 0, while 0 and 1500 stay as
    // stored.
    for (const auto& [stored, after] : {std::pair{-250, 0}, std::pair{-1, 0}, std::pair{0, 0}, std::pair{1500, 1500}}) {
        Engine::Reset();
        Prefs::UseMemory();
        // The old pointers belong to objects from before the reset, and Menu() appends, so keeping
        // them would mix two sets of cards.
        offers.clear();
        Prefs::SetInt(Keys::kCash, stored);
        Prefs::SetInt(Keys::kDiamond, 1250000);
        // Time stands still, as after leaving a paused game, so the last check can only pass if
        // the menu sets the scale back to one.
        Time::SetTimeScale(0.0f);
        Text* cash = Object("Cash")->AddComponent<Text>();
        Text* gems = Object("Gems")->AddComponent<Text>();
        // The labels are attached after Menu() but before any frame runs, which is early enough
        // for Start to fill them.
        Menu(false);
        menu->Cash_Text = cash;
        menu->Diamond_Text = gems;
        Frames(2);
        EXPECT_EQ(Prefs::GetInt(Keys::kCash), after) << stored;
        EXPECT_EQ(cash->text(), MenuLook::FormatDigitGroups(after)) << stored;
        EXPECT_EQ(gems->text(), "1,250,000");
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the menu runs at normal speed";
    }
}

TEST_F(MainMenuFixture, CarouselWrapsBothWays) {
    Menu(false);
    Frames(1);
    // Starting from card 0 with three cards, each step adds one and the step after card 2 returns
    // to 0.
    const int rightward[] = {1, 2, 0, 1};
    for (int expected : rightward) {
        menu->right();
        EXPECT_EQ(Visible(), expected);
    }
    // The loop above ended on card 1, so the first step left gives 0, the next wraps to 2, and the
    // last one ends on card 2 again.
    const int leftward[] = {0, 2, 1, 0, 2};
    for (int expected : leftward) {
        menu->left();
        EXPECT_EQ(Visible(), expected);
    }
    // One card: both ways hide and show that same card.
    menu->Offers.resize(1);
    // The steps to the left ended on card 2, which the shortened list no longer holds. Both the
    // index and the active flags are therefore put back to card 0 by hand before paging again.
    menu->i = 0;
    offers[2]->SetActive(false);
    offers[0]->SetActive(true);
    menu->right();
    EXPECT_TRUE(offers[0]->activeSelf());
    menu->left();
    EXPECT_TRUE(offers[0]->activeSelf());
    EXPECT_EQ(menu->i, 0);
}

TEST_F(MainMenuFixture, LanguagePanelClosesItselfEightSecondsAfterTheMenuOpens) {
    Menu(true);
    Seconds(7.9);
    EXPECT_TRUE(language->activeSelf());
    EXPECT_FALSE(mainPanel->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(language->activeSelf());
    EXPECT_TRUE(mainPanel->activeSelf());
}

TEST_F(MainMenuFixture, NoLanguagePanelSchedulesNothing) {
    Menu(false);
    // The main panel is switched off against the usual state, so a delayed call that opened it by
    // mistake would show. Nine seconds then go past the eight after which the language panel would
    // have closed.
    mainPanel->SetActive(false);
    Frames(1);
    EXPECT_FALSE(menu->IsInvoking());
    Seconds(9.0);
    EXPECT_FALSE(mainPanel->activeSelf()) << "the main panel keeps the state the scene gave it";
}

TEST_F(MainMenuFixture, QuitAsksFirstAndYesLeavesTheGame) {
    Menu(false);
    // The source goes on the menu's own object, and the clip is assigned separately, before the
    // first handler is called.
    auto* source = menu->gameObject()->AddComponent<AudioSource>();
    menu->buttonSound = MenuSounds::ButtonClick();
    Frames(1);
    menu->Quit();
    EXPECT_TRUE(quit->activeSelf());
    EXPECT_TRUE(source->isPlaying()) << "every handler clicks";
    // No only hides the question. The platform records a quit request instead of ending the
    // process, so the test can tell this answer from Yes, which sets the record.
    menu->No();
    EXPECT_FALSE(quit->activeSelf());
    EXPECT_FALSE(Platform::QuitRequested());
    menu->Quit();
    menu->Yes();
    EXPECT_TRUE(Platform::QuitRequested());
}

TEST_F(MainMenuFixture, StartMissionSwapsTheLevelPanelForTheLoadingScreen) {
    Menu(false);
    Frames(1);
    menu->startmission();
    EXPECT_FALSE(levels->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
}

// Follows three ways out of the menu: the advert panel, the direct loading panel and the hero
// selection scene. Play comes last because it replaces the scene that holds the menu and its
// panels.
TEST_F(MainMenuFixture, PlayOpensHeroSelectionAndTheAdvertPanelIsArmedFirst) {
    Menu(false);
    GameObject* direct = Object("Loading_City", false);
    menu->loadingpanel2 = direct;
    GameObject* adPanel = Object("Loading_Ad", false);
    // The delay component goes on a panel that is still hidden, so the menu can mark it as an
    // interstitial before the panel does its work on being shown.
    auto* delay = adPanel->AddComponent<LoadingDelay>();
    menu->Loading_Ad = adPanel;
    // A nearly empty scene under the expected name is enough for Play to have somewhere to go,
    // without building the real selection screen.
    Engine::Get().RegisterScene("VoskSelection", [](Scene&) { GameObject::Create("Hero_Selection_Stand_In"); });
    Frames(1);

    menu->Loading_Inter();
    EXPECT_TRUE(adPanel->activeSelf());
    EXPECT_TRUE(delay->IsInterStitial);
    EXPECT_TRUE(Log::Contains("Inter=True"));
    menu->PlayDirect();
    EXPECT_TRUE(direct->activeSelf());

    menu->Play();
    // The scene change is looked at after a frame, not directly after the call.
    Frames(1);
    EXPECT_EQ(Engine::Get().activeScene()->name(), "VoskSelection");

    // A scene whose advert panel lacks its loading component: told, nothing shown.
    Engine::Reset();
    offers.clear();
    Menu(false);
    GameObject* bare = Object("Loading_Ad", false);
    menu->Loading_Ad = bare;
    menu->Loading_Inter();
    // Without a LoadingDelay the panel must stay hidden, since nothing on it would ever move the
    // player on; the log names the panel instead.
    EXPECT_FALSE(bare->activeSelf());
    EXPECT_TRUE(Log::Contains("Loading_Ad has no loading panel"));
}

TEST_F(MenuComponents, StarsCloseThePanelAtFourAndFive) {
    struct Case {
        int stars;
        int lit;
        bool panelOpen;
        bool ok;
    };
    // The number lit is capped at the five images, so 9 lights 5. Three stars light three, show
    // the ok button and leave the panel open; four light four, close the panel and log the review
    // without showing ok.
    const Case cases[] = {{0, 0, true, true},   {1, 1, true, true},   {3, 3, true, true},
                          {4, 4, false, false}, {5, 5, false, false}, {9, 5, false, false}};
    for (const Case& c : cases) {
        Engine::Reset();
        // The kept log is emptied for each round, as the line from the four-star round would
        // otherwise hide a missing one in the five-star round.
        Log::ClearKept();
        GameObject* panel = Object("Rate_Panel");
        GameObject* ok = Object("Ok", true, panel);
        auto* rating = panel->AddComponent<feedback>();
        std::vector<Image*> images;
        for (int s = 0; s < 5; ++s) {
            images.push_back(Object("Star", true, panel)->AddComponent<Image>());
            rating->stars.emplace_back(images.back());
        }
        rating->ok = ok;
        // The component was added to an active panel, before its stars and button were wired.
        // Hiding and showing the panel enables it once more, now with all its fields in place.
        panel->SetActive(false);
        panel->SetActive(true);
        EXPECT_FALSE(ok->activeSelf());
        EXPECT_FALSE(images[0]->enabled()) << "shown with no star lit";
        rating->starfeedback(c.stars);
        int lit = 0;
        for (Image* image : images) lit += image->enabled() ? 1 : 0;
        EXPECT_EQ(lit, c.lit) << c.stars;
        EXPECT_EQ(panel->activeSelf(), c.panelOpen) << c.stars;
        // activeSelf ignores the parent, so false here means the button itself is off, not merely
        // that its panel was closed.
        EXPECT_EQ(ok->activeSelf(), c.ok) << c.stars;
        EXPECT_EQ(Log::Contains("Review Given!!!"), !c.panelOpen) << c.stars;
    }
}

TEST_F(MenuComponents, PopupRevealsItsCloseButtonThreeSecondsInAndOnlyItBringsTheMusicBack) {
    GameObject* music = Object("Title_Music");
    auto* tune = music->AddComponent<AudioSource>();
    // Hidden at first so that the component is wired before it is enabled. The flags of the
    // content and the close button start opposite to what opening should give, which makes the
    // checks after SetActive meaningful.
    GameObject* popupObject = Object("Popup", false);
    GameObject* content = Object("Content", false, popupObject);
    GameObject* cross = Object("Close", true, popupObject);
    auto* popup = popupObject->AddComponent<popuppanel>();
    popup->panel = content;
    popup->cross = cross;
    popup->titlesound = music;
    popupObject->SetActive(true);
    EXPECT_TRUE(content->activeSelf());
    EXPECT_FALSE(tune->enabled());
    EXPECT_FALSE(cross->activeSelf());
    // The close button is checked at 2.9 and 3.1 seconds, on either side of the three-second
    // delay.
    Seconds(2.9);
    EXPECT_FALSE(cross->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(cross->activeSelf());
    popupObject->SetActive(false);
    EXPECT_FALSE(tune->enabled()) << "hiding the pop-up alone does not bring the music back";
    // Only the handler of the close button enables the tune again. It works here even though the
    // pop-up is already hidden.
    popup->crossoff();
    EXPECT_TRUE(tune->enabled());

    // Without title music nothing is missed.
    popup->titlesound = Ref<GameObject>();
    popupObject->SetActive(true);
    Seconds(3.1);
    EXPECT_TRUE(cross->activeSelf());
}

// The two delays follow one another: the loading part gives way at 5 seconds and the close button
// appears at 8. The checks fall at 4.9, 5.1, 7.9 and 8.1 seconds after opening.
TEST_F(MenuComponents, LoadingPopupWaitsFiveSecondsThenTheCloseButtonThreeMore) {
    GameObject* popupObject = Object("Popup1", false);
    GameObject* loading = Object("Loading", false, popupObject);
    // Main starts active and loading starts hidden, so the first checks prove that opening the
    // pop-up sets both.
    GameObject* main = Object("Main", true, popupObject);
    GameObject* content = Object("Content", false, main);
    GameObject* cross = Object("Close", true, main);
    auto* popup = popupObject->AddComponent<popuppanel1>();
    popup->loading = loading;
    popup->mainpanel = main;
    popup->panel = content;
    popup->cross = cross;
    popupObject->SetActive(true);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(main->activeSelf());
    Seconds(4.9);
    EXPECT_TRUE(loading->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_TRUE(main->activeSelf());
    EXPECT_TRUE(content->activeSelf());
    EXPECT_FALSE(cross->activeSelf());
    Seconds(2.8);
    EXPECT_FALSE(cross->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(cross->activeSelf());
    popupObject->SetActive(false);
    // Main is switched off by its own flag, not just hidden along with its parent, so it cannot
    // show before the loading part when the pop-up opens again.
    EXPECT_FALSE(main->activeSelf());
}

TEST_F(MenuComponents, PanelSoundSilencesTheGameMusicAndPlaysItsOwn) {
    GameObject* music = Object("Game_Music");
    GameObject* panelObject = Object("Panel", false);
    auto* own = panelObject->AddComponent<AudioSource>();
    // The source starts disabled, so finding it enabled shows that the panel turned it on.
    own->SetEnabled(false);
    panelObject->AddComponent<panelsound>()->gamesound = music;
    panelObject->SetActive(true);
    EXPECT_FALSE(music->activeSelf());
    EXPECT_TRUE(own->enabled());
    // Neither is required.
    GameObject* bare = Object("Bare", false);
    // With no game music assigned and no source on the object, enabling the component must pass
    // over both.
    bare->AddComponent<panelsound>();
    bare->SetActive(true);
    EXPECT_TRUE(bare->activeSelf());
}

TEST_F(MenuComponents, PromotionPairMovesOnByOneAndWraps) {
    GameObject* holder = Object("Promo", false);
    auto* promo = holder->AddComponent<crosspromoz>();
    promo->icons = {{"", Color::Red(), "A"}, {"", Color::Green(), "B"}, {"", Color::Blue(), "C"}};
    Image* left = Object("Left", true, holder)->AddComponent<Image>();
    Image* right = Object("Right", true, holder)->AddComponent<Image>();
    promo->placeholder = {Ref<Image>(left), Ref<Image>(right)};
    // With icons 0, 1 and 2 the pairs are (0,1), then (1,2), then (0,1) again. The start goes back
    // to 0 when the second icon would lie past the end, so a pair (2,0) is not shown.
    const std::pair<Color, Color> shows[] = {{Color::Red(), Color::Green()},
                                             {Color::Green(), Color::Blue()},
                                             {Color::Red(), Color::Green()},
                                             {Color::Green(), Color::Blue()}};
    for (const auto& [a, b] : shows) {
        // Each showing of the holder puts up one pair, so it has to be hidden again before the
        // next pair can come.
        holder->SetActive(true);
        EXPECT_EQ(left->color, a);
        EXPECT_EQ(right->color, b);
        holder->SetActive(false);
    }
    promo->icons.resize(2);
    // The list has just become shorter, so the position is put back inside it. Two icons allow
    // only the pair (0,1), which must then return at every opening.
    promo->current = 0;
    for (int k = 0; k < 3; ++k) {
        holder->SetActive(true);
        EXPECT_EQ(promo->first, 0);
        EXPECT_EQ(promo->second, 1);
        holder->SetActive(false);
    }
    promo->icons.resize(1);
    holder->SetActive(true);
    EXPECT_TRUE(Log::Contains("needs two icons")) << "one icon is a scene mistake, reported, not a crash";
}

// Runs the same screen online and offline. Only the number of advert calls may differ, one against
// none; the change from the modes to the loading panel has to work in both cases.
TEST_F(MenuComponents, ModeSelectionAsksForAnInterstitialOnlyOnline) {
    for (const bool online : {true, false}) {
        Engine::Reset();
        Reachability::Set(online ? Reachability::kDefault : NetworkReachability::NotReachable);
        // The fake manager exists before the screen starts, so the screen can find it, and it
        // records requests instead of showing adverts.
        auto* ads = Object("Ads")->AddComponent<FakeAdvertManager>();
        GameObject* modes = Object("Modes");
        GameObject* loadingPanel = Object("Loading_Panel", false);
        auto* screen = Object("Mode_Selection")->AddComponent<Qorvan_ModeSelection>();
        screen->Modes = modes;
        screen->Loading_Panel = loadingPanel;
        Frames(1);
        EXPECT_EQ(ads->calls.size(), online ? 1u : 0u);
        screen->ModeSelection();
        EXPECT_FALSE(modes->activeSelf());
        EXPECT_TRUE(loadingPanel->activeSelf());
    }
    // The last round left the network unreachable. Online again, the lack of an advert below can
    // only come from the missing manager.
    Reachability::Reset();
    Engine::Reset();
    auto* alone = Object("Mode_Selection")->AddComponent<Qorvan_ModeSelection>();
    Frames(1);
    EXPECT_FALSE(alone->mediation) << "no advert manager: no advert, no error";
    EXPECT_EQ(Engine::Get().errorCount(), 0);
}

TEST_F(MenuComponents, LinkButtonsOpenTheAddressesOfTheSettings) {
    auto* links = Object("Links")->AddComponent<MenuLinks>();
    links->RateUs();
    EXPECT_EQ(Platform::LastOpenedUrl(), GameSettings::kDefaultRateUsUrl);
    // The address changes after the component was created, which shows that it is read from the
    // settings at the press and not kept from the start.
    GameSettings::Get().moreGamesUrl = "https://example.org/dev";
    links->MoreGames();
    EXPECT_EQ(Platform::LastOpenedUrl(), "https://example.org/dev");
}

}  // namespace
}  // namespace qv::test
