/*
 * Sets up the hero garage: the lit stage with its heroes and guns, the canvases over it, and the
 * links between them. Build creates the stage objects first, then the shared click and pop-up,
 * then the gear and weapon panels that use both, and finally the browsing interface.
 * Qorvan_MainPlayerSelection receives heroes, panels, prices and names as lists in the same hero
 * order, so index k must mean the same hero in each. Browsing, gear and weapon panels all hang
 * from one screen object, where browsing has to be child 0.
 */
#include "game/menus/HeroSelectionScene.h"

#include <functional>
#include <string>
#include <vector>

#include "game/assets/HeroWardrobe.h"
#include "game/assets/MenuSounds.h"
#include "game/assets/PodiumAnimatorController.h"
#include "game/assets/PropBuilder.h"
#include "game/assets/RotorSpin.h"
#include "game/menus/GarageUi.h"
#include "game/menus/HeroGearPanels.h"
#include "game/menus/MenuLook.h"
#include "game/menus/Qorvan_GunSelection.h"
#include "game/menus/Qorvan_GunSelection1.h"
#include "game/menus/Qorvan_MainPlayerSelection.h"
#include "game/menus/StorePanel.h"
#include "game/menus/StoreUI.h"
#include "game/services/AdsBuilder.h"
#include "game/weapons/WeaponLauncher.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"

namespace qv {
namespace {

using Screen = Qorvan_MainPlayerSelection;

/// The heroes face the camera.
constexpr float kHeroYaw = 180.0f;

// Binds a screen method to a button through a Ref, so a press does nothing once Get() gives null.
std::function<void()> Call(Screen* screen, void (Screen::*method)()) {
    return [ref = Ref<Screen>(screen), method] {
        if (Screen* s = ref.Get()) (s->*method)();
    };
}

// The heroes on the podium, each as the city builds it, standing for the garage.
std::vector<GameObject*> BuildHeroes(GameObject* spot) {
    GameObject* heroes = GameObject::Create("Heroes");
    std::vector<GameObject*> built;
    for (int i = 0; i < HeroWardrobe::kHeroCount; ++i) {
        GameObject* hero =
            HumanoidRig::Build("Hero_" + std::to_string(i), HeroWardrobe::Looks()[static_cast<std::size_t>(i)],
                               spot->transform()->position(), kHeroYaw);
        hero->transform()->SetParent(heroes->transform());
        hero->AddComponent<Animator>()->SetController(PodiumAnimatorController::Shared());
        // All heroes are built on the same spot and would stand inside each other, so each one
        // starts hidden.
        hero->SetActive(false);
        // The position in this list is the hero's number, used later for his gear panel, price and
        // name.
        built.push_back(hero);
    }
    return built;
}

// The appearance effect: a glowing ring and sparks rising round the hero.
GameObject* BuildVfx(Vector3 at) {
    GameObject* vfx = GameObject::Create("Hero_Vfx");
    vfx->transform()->SetPosition(at);
    // A very flat cylinder, lifted by 0.02 so that it lies just above the podium's surface instead
    // of in it.
    PropBuilder::Part(vfx->transform(), "Ring", PrimitiveType::Cylinder, {0.0f, 0.02f, 0.0f}, {1.3f, 0.01f, 1.3f},
                      PropBuilder::Glow(Color(0.4f, 0.8f, 1.0f)));
    PropBuilder::Burst(vfx, 40, 2.0f, 1.2f, 0.05f, Color(0.6f, 0.9f, 1.0f));
    // Starts hidden, so building the scene doesn't show the effect.
    vfx->SetActive(false);
    return vfx;
}

// The guns of the weapon panel, turning beside the hero; shown with the panel.
GameObject* BuildGunDisplay() {
    GameObject* display = GameObject::Create("Gun_Display");
    display->transform()->SetPosition({-0.55f, 1.6f, -2.4f});
    display->transform()->SetLocalScale({1.1f, 1.1f, 1.1f});
    // The spin is on the parent, so the guns turn with it, one full turn in 8 seconds.
    display->AddComponent<RotorSpin>()->degreesPerSecond = 45.0f;
    // The order must match the names, stats and prices in BuildWeaponPanel, which takes these guns
    // by child index.
    const Prefab guns[] = {WeaponTemplates::Pistol(), WeaponTemplates::Rifle(), WeaponTemplates::RocketLauncher()};
    for (const Prefab& prefab : guns) {
        GameObject* gun = Engine::Get().Instantiate(prefab, display->transform());
        // Each gun is moved to the parent's centre, so it turns in place. They all share that
        // point, so they are meant to be seen one at a time.
        gun->transform()->SetLocalPosition(Vector3::Zero());
        // Shown, never fired.
        for (WeaponLauncher* launcher : gun->GetComponentsInChildren<WeaponLauncher>(true)) launcher->SetEnabled(false);
    }
    display->SetActive(false);
    return display;
}

// The hero browsing interface: the screen object's first child.
void BuildBrowse(Screen* screen, const Ref<AudioSource>& click, GameObject* weaponPanel, GameObject* gunDisplay,
                 Button*& next) {
    // Added as the newest child of the screen; Build moves it to the front afterwards.
    GameObject* browse = UiFactory::Element(screen, "Browse", UiPlace::Fill())->gameObject();
    screen->Hero_Name =
        GarageUi::Label(browse, "Hero_Name", UiPlace::At(UiAnchor::Top, {0.0f, -106.0f}, {600.0f, 64.0f}), "", 52);
    MenuLook::BackButton(browse, "Back", UiPlace::At(UiAnchor::TopLeft, {20.0f, -112.0f}, {180.0f, 70.0f}),
                         GarageUi::Clicking(click, Call(screen, &Screen::Back)));
    MenuLook::ArrowButton(browse, "Previous", UiPlace::At(UiAnchor::Left, {40.0f, 30.0f}, {100.0f, 120.0f}), false,
                          GarageUi::Clicking(click, Call(screen, &Screen::Previous_Hero)));
    MenuLook::ArrowButton(browse, "Next_Hero", UiPlace::At(UiAnchor::Right, {-40.0f, 30.0f}, {100.0f, 120.0f}), true,
                          GarageUi::Clicking(click, Call(screen, &Screen::Next_Hero)));

    // Entry k of this table and of the next belong together: the button stored in entry k calls
    // the method in entry k. Both need kHeroCount entries.
    void (Screen::*paging[])() = {&Screen::Spider_Hero, &Screen::Iron_Hero, &Screen::Super_Hero, &Screen::Hulk_Hero,
                                  &Screen::Joker_Hero};
    // Pointers to the screen's fields, so that the loop below can fill them in by index.
    Ref<GameObject>* buttons[] = {&screen->Spider_Hero_Button, &screen->Iron_Hero_Button, &screen->Super_Hero_Button,
                                  &screen->Hulk_Hero_Button, &screen->Joker_Hero_Button};
    constexpr float kWidth = 200.0f, kGap = 14.0f;
    for (int k = 0; k < HeroWardrobe::kHeroCount; ++k) {
        // The 2 is the middle index of five buttons, which centres the row: button 0 lies at -428,
        // button 2 at 0 and button 4 at 428. Another number of heroes needs another middle.
        const float x = (static_cast<float>(k) - 2.0f) * (kWidth + kGap);
        *buttons[k] = GarageUi::Tile(browse, "Hero_Button_" + std::to_string(k),
                                     UiPlace::At(UiAnchor::Bottom, {x, 20.0f}, {kWidth, 62.0f}),
                                     HeroWardrobe::HeroNames()[static_cast<std::size_t>(k)],
                                     GarageUi::Clicking(click, Call(screen, paging[k])))
                          ->gameObject();
    }

    // SELECT and the buy tag share this place and cover each other, so just one of them should be
    // active at a time.
    const UiPlace action = UiPlace::At(UiAnchor::Bottom, {0.0f, 100.0f}, {300.0f, 84.0f});
    Button* select = MenuLook::PrimaryButton(browse, "Select", action, "SELECT",
                                             GarageUi::Clicking(click, Call(screen, &Screen::Next)));
    select->GetComponent<Image>()->color = GarageUi::kSelect;
    screen->Select_Button = select->gameObject();
    // The hero's price is the buy tag's own label.
    Button* buy =
        MenuLook::PriceTag(browse, "Buy", action, 0, GarageUi::Clicking(click, Call(screen, &Screen::buygun)));
    screen->buybutton = buy->gameObject();
    screen->Hero_Price = GarageUi::LabelOf(buy);
    screen->Customize_Button =
        MenuLook::SecondaryButton(browse, "Customize",
                                  UiPlace::At(UiAnchor::BottomLeft, {20.0f, 100.0f}, {200.0f, 76.0f}), "GEAR",
                                  GarageUi::Clicking(click, Call(screen, &Screen::Customize)))
            ->gameObject();
    // Swaps browsing for the weapon panel without going through the screen component. The guns
    // stand on the stage, outside the canvas, so they have to be shown separately; the panel's
    // Back reverses all three steps.
    MenuLook::SecondaryButton(
        browse, "Weapons", UiPlace::At(UiAnchor::BottomLeft, {20.0f, 188.0f}, {200.0f, 76.0f}), "WEAPONS",
        GarageUi::Clicking(click, [browseRef = Ref<GameObject>(browse), panel = Ref<GameObject>(weaponPanel),
                                   guns = Ref<GameObject>(gunDisplay)] {
            if (GameObject* b = browseRef.Get()) b->SetActive(false);
            if (GameObject* g = guns.Get()) g->SetActive(true);
            if (GameObject* p = panel.Get()) p->SetActive(true);
        }));
    // Runs the same Screen::Next as SELECT. The button is handed out through `next` because Build
    // passes it on to the menu navigation.
    next =
        MenuLook::PrimaryButton(browse, "Next", UiPlace::At(UiAnchor::BottomRight, {-20.0f, 100.0f}, {200.0f, 84.0f}),
                                "NEXT", GarageUi::Clicking(click, Call(screen, &Screen::Next)));
}

}  // namespace

// Both names must be registered before either scene is loaded. They are string views, hence the
// copies into std::string.
void HeroSelectionScene::Register() {
    Engine::Get().RegisterScene(std::string(kName), &HeroSelectionScene::Build);
    Engine::Get().RegisterScene(std::string(kBackName), &HeroSelectionScene::Build);
}

// The order matters: gear panels need the finished heroes and the pop-up, the browsing interface
// needs the weapon panel, and the navigation needs the browsing interface's NEXT button.
void HeroSelectionScene::Build(Scene& /*scene*/) {
    // The city's sticks stay registered across scenes; the garage has no use for them.
    for (const std::string& stick : TouchControls::JoystickNames()) TouchControls::HideJoystick(stick);
    const MenuBackdrop backdrop = MenuLook::Backdrop(Vector3::Zero(), 1.1f, 6.6f);
    // A little above the heroes' middle, so they stand clear of the buttons below.
    backdrop.camera->transform()->LookAt({0.0f, 1.2f, 0.0f});
    // A bare marker on top of the podium: the heroes are placed by its position, and the gear
    // panels keep it as their Transform_Pos.
    GameObject* spot = GameObject::Create("Hero_Spot");
    spot->transform()->SetPosition(backdrop.top);
    spot->transform()->SetEulerAngles({0.0f, kHeroYaw, 0.0f});
    const std::vector<GameObject*> heroes = BuildHeroes(spot);
    GameObject* vfx = BuildVfx(backdrop.top);
    GameObject* gunDisplay = BuildGunDisplay();

    Canvas* canvas = MenuLook::MenuCanvas("Qorvan_MainPlayerSelection", 1);
    GameObject* screenObject = canvas->gameObject();
    auto* screen = screenObject->AddComponent<Screen>();
    GarageShared shared;
    // The click source gets an object of its own, apart from the panels that buttons hide while
    // clicking.
    shared.clickSource = MenuLook::ClickSource(GameObject::Create("Menu_Audio"));
    shared.click = MenuSounds::ButtonClick();
    shared.screen = screenObject;
    Canvas* popups = MenuLook::MenuCanvas("Popups", 5);
    // The coin store, from the title bar's STORE or the short-of-coins pop-up.
    StoreUI* store = StorePanel::Build(popups);
    // Must come before the panels are built, since each copies this pointer out of `shared`; a
    // later change would not reach them. The store's opener gives the pop-up its GET COINS button.
    shared.coinsShort = GarageUi::CoinsShortPanel(popups, shared.clickSource, StorePanel::Opener(store));

    std::vector<Qorvan_GunSelection*> gear;
    for (int k = 0; k < HeroWardrobe::kHeroCount; ++k) {
        // Panel k dresses hero k, and the panels are stored in that order for the screen.
        gear.push_back(HeroGearPanels::BuildGearPanel(k, heroes[static_cast<std::size_t>(k)], spot, shared));
    }
    // Hero 0 steps onto the podium in what he wears in the city.
    gear.front()->WearStored();
    GameObject* weaponPanel = HeroGearPanels::BuildWeaponPanel(gunDisplay, shared)->gameObject();
    // The browsing interface goes first: the screen and its panels hide and show it as child 0.
    Button* next = nullptr;
    // Needs the weapon panel for its WEAPONS button, so it runs after the panels although its
    // element belongs in front of them.
    BuildBrowse(screen, shared.clickSource, weaponPanel, gunDisplay, next);
    // The weapon panel's Back shows whatever is child 0; without this move it would bring up a
    // gear panel instead.
    screenObject->transform()->Find("Browse")->SetSiblingIndex(0);

    Canvas* top = MenuLook::MenuCanvas("Title_Bar", 2);
    const MenuTitleBar bar = MenuLook::TitleBar(top, "Hero garage");
    // The screen gets the title bar's own labels, so a balance it writes appears in the bar.
    screen->Cash_Text = bar.cash;
    screen->Diamond_Text = bar.diamond;
    StorePanel::OpenButton(bar.bar, store, [click = shared.clickSource] { MenuLook::PlayClick(click.Get()); });

    // Heroes, gear panels, prices and names go in by hero number: entry 1 is the second hero, his
    // panel and his price of 5000.
    for (GameObject* hero : heroes) screen->Hero.emplace_back(hero);
    for (Qorvan_GunSelection* panel : gear) screen->Hero_Selection_Panel.emplace_back(panel->gameObject());
    // A single effect is enough, as all heroes appear on the same spot.
    screen->Vfx.emplace_back(vfx);
    screen->Cost.assign(std::begin(kHeroPrices), std::end(kHeroPrices));
    // The same pop-up that the gear and weapon panels use.
    screen->Mini_Store_Panel = shared.coinsShort;
    for (const std::string& heroName : HeroWardrobe::HeroNames()) screen->heroNames.push_back(heroName);
    AdsBuilder::Menu(popups);
    MenuLook::Navigation(GameObject::Create("Navigation"), next);
}

}  // namespace qv
