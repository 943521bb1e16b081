#include "game/menus/HeroSelectionScene.h"

#include <functional>
#include <string>
#include <vector>

#include "game/assets/HeroWardrobe.h"
#include "game/assets/PodiumAnimatorController.h"
#include "game/assets/PropBuilder.h"
#include "game/assets/RotorSpin.h"
#include "game/assets/Sounds.h"
#include "game/menus/GarageUi.h"
#include "game/menus/HeroGearPanels.h"
#include "game/menus/Qorvan_GunSelection.h"
#include "game/menus/Qorvan_GunSelection1.h"
#include "game/menus/Qorvan_MainPlayerSelection.h"
#include "game/weapons/WeaponLauncher.h"
#include "game/weapons/WeaponTemplates.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace qv {
namespace {

using Screen = Qorvan_MainPlayerSelection;

/// Where the heroes stand: on top of the podium, facing the camera.
constexpr Vector3 kSpot{0.0f, 0.36f, 0.0f};
constexpr float kHeroYaw = 180.0f;

std::function<void()> Call(Screen* screen, void (Screen::*method)()) {
    return [ref = Ref<Screen>(screen), method] {
        if (Screen* s = ref.Get()) (s->*method)();
    };
}

void PointLight(const char* name, Vector3 at, Color color, float intensity, float range) {
    GameObject* lamp = GameObject::Create(name);
    lamp->transform()->SetPosition(at);
    auto* light = lamp->AddComponent<Light>();
    light->SetType(LightType::Point);
    light->SetColor(color);
    light->SetIntensity(intensity);
    light->SetRange(range);
}

// The stage: a dark floor, a back wall with glowing strips, the podium with its rim,
// a key light and two coloured fills.
void BuildStage() {
    RenderSettings::SetFog(false);
    RenderSettings::SetAmbientLight(Color(0.32f, 0.34f, 0.42f));
    RenderSettings::SetSkybox(Material::SkyGradient(Color(0.05f, 0.07f, 0.16f), Color(0.16f, 0.2f, 0.36f),
                                                    Color(0.03f, 0.03f, 0.05f), "GarageSky"));
    GameObject* sun = GameObject::Create("Key_Light");
    sun->transform()->SetEulerAngles({40.0f, 160.0f, 0.0f});
    auto* key = sun->AddComponent<Light>();
    key->SetType(LightType::Directional);
    key->SetColor(Color(1.0f, 0.96f, 0.9f));
    key->SetShadows(LightShadows::Soft);
    PointLight("Fill_Left", {-3.0f, 2.5f, -2.0f}, Color(0.3f, 0.55f, 1.0f), 2.0f, 9.0f);
    PointLight("Fill_Right", {3.0f, 2.5f, -2.0f}, Color(1.0f, 0.45f, 0.25f), 2.0f, 9.0f);

    GameObject* stage = GameObject::Create("Stage");
    Transform* at = stage->transform();
    PropBuilder::Part(at, "Floor", PrimitiveType::Box, {0.0f, -0.05f, 2.0f}, {30.0f, 0.1f, 30.0f},
                      PropBuilder::Lit(Color(0.1f, 0.11f, 0.14f), 0.5f));
    PropBuilder::Part(at, "Back_Wall", PrimitiveType::Box, {0.0f, 4.0f, 4.0f}, {30.0f, 8.0f, 0.2f},
                      PropBuilder::Lit(Color(0.12f, 0.14f, 0.2f)));
    const auto strip = PropBuilder::Glow(Color(0.25f, 0.6f, 1.0f));
    for (int s = -3; s <= 3; ++s) {
        PropBuilder::Part(at, "Strip", PrimitiveType::Box, {1.6f * static_cast<float>(s), 3.0f, 3.85f},
                          {0.06f, 5.0f, 0.05f}, strip);
    }
    PropBuilder::Part(at, "Podium", PrimitiveType::Cylinder, {0.0f, 0.17f, 0.0f}, {1.8f, 0.17f, 1.8f},
                      PropBuilder::Lit(Color(0.22f, 0.24f, 0.3f), 0.6f));
    PropBuilder::Part(at, "Podium_Rim", PrimitiveType::Cylinder, {0.0f, 0.01f, 0.0f}, {2.1f, 0.01f, 2.1f},
                      PropBuilder::Glow(Color(1.0f, 0.75f, 0.2f)));

    GameObject* camera = GameObject::Create("Garage_Camera");
    camera->transform()->SetPosition({0.0f, 1.5f, -5.6f});
    camera->transform()->LookAt({0.0f, 1.05f, 0.0f});
    auto* lens = camera->AddComponent<Camera>();
    lens->SetFieldOfView(50.0f);
    lens->SetFarClipPlane(100.0f);
    camera->SetTag("MainCamera");
    camera->AddComponent<AudioListener>();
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
        hero->SetActive(false);
        built.push_back(hero);
    }
    return built;
}

// The appearance effect: a glowing ring and sparks rising round the hero.
GameObject* BuildVfx() {
    GameObject* vfx = GameObject::Create("Hero_Vfx");
    vfx->transform()->SetPosition(kSpot);
    PropBuilder::Part(vfx->transform(), "Ring", PrimitiveType::Cylinder, {0.0f, 0.02f, 0.0f}, {1.3f, 0.01f, 1.3f},
                      PropBuilder::Glow(Color(0.4f, 0.8f, 1.0f)));
    PropBuilder::Burst(vfx, 40, 2.0f, 1.2f, 0.05f, Color(0.6f, 0.9f, 1.0f));
    vfx->SetActive(false);
    return vfx;
}

// The guns of the weapon panel, turning beside the hero; shown with the panel.
GameObject* BuildGunDisplay() {
    GameObject* display = GameObject::Create("Gun_Display");
    display->transform()->SetPosition({-0.95f, 1.3f, -1.4f});
    display->transform()->SetLocalScale({2.2f, 2.2f, 2.2f});
    display->AddComponent<RotorSpin>()->degreesPerSecond = 45.0f;
    const Prefab guns[] = {WeaponTemplates::Pistol(), WeaponTemplates::Rifle(), WeaponTemplates::RocketLauncher()};
    for (const Prefab& prefab : guns) {
        GameObject* gun = Engine::Get().Instantiate(prefab, display->transform());
        gun->transform()->SetLocalPosition(Vector3::Zero());
        // Shown, never fired.
        for (WeaponLauncher* launcher : gun->GetComponentsInChildren<WeaponLauncher>(true)) launcher->SetEnabled(false);
    }
    display->SetActive(false);
    return display;
}

void BuildBalanceBar(Screen* screen) {
    Canvas* bar = UiFactory::Canvas("Balance_Bar", 2);
    Image* coins = UiFactory::Image(bar, "Coins", UiPlace::At(UiAnchor::TopRight, {-20.0f, -20.0f}, {250.0f, 60.0f}),
                                    {}, GarageUi::kPanel);
    UiFactory::Image(coins, "Coin", UiPlace::At(UiAnchor::Left, {12.0f, 0.0f}, {36.0f, 36.0f}), {}, GarageUi::kGold);
    screen->Cash_Text =
        GarageUi::Label(coins, "Cash_Text", UiPlace::At(UiAnchor::Right, {-14.0f, 0.0f}, {180.0f, 52.0f}), "0", 32,
                        TextAnchor::MiddleRight, GarageUi::kGold);
    Image* gems = UiFactory::Image(bar, "Gems", UiPlace::At(UiAnchor::TopRight, {-290.0f, -20.0f}, {190.0f, 60.0f}), {},
                                   GarageUi::kPanel);
    UiFactory::Image(gems, "Gem", UiPlace::At(UiAnchor::Left, {12.0f, 0.0f}, {30.0f, 30.0f}), {},
                     Color(0.4f, 0.85f, 1.0f));
    screen->Diamond_Text =
        GarageUi::Label(gems, "Diamond_Text", UiPlace::At(UiAnchor::Right, {-14.0f, 0.0f}, {130.0f, 52.0f}), "0", 32,
                        TextAnchor::MiddleRight, Color(0.6f, 0.9f, 1.0f));
}

// The hero browsing interface: the screen object's first child.
void BuildBrowse(Screen* screen, GameObject* weaponPanel, GameObject* gunDisplay) {
    GameObject* browse = UiFactory::Element(screen, "Browse", UiPlace::Fill())->gameObject();
    GarageUi::Label(browse, "Title", UiPlace::At(UiAnchor::TopLeft, {220.0f, -20.0f}, {400.0f, 70.0f}),
                    "Choose your hero", 34, TextAnchor::MiddleLeft, Color(0.8f, 0.87f, 1.0f));
    screen->Hero_Name =
        GarageUi::Label(browse, "Hero_Name", UiPlace::At(UiAnchor::Top, {0.0f, -96.0f}, {600.0f, 70.0f}), "", 56);
    GarageUi::Button(browse, "Back", UiPlace::At(UiAnchor::TopLeft, {20.0f, -20.0f}, {180.0f, 70.0f}), "BACK",
                     Call(screen, &Screen::Back), GarageUi::kGrey);
    GarageUi::Button(browse, "Previous", UiPlace::At(UiAnchor::Left, {40.0f, 40.0f}, {100.0f, 120.0f}), "<",
                     Call(screen, &Screen::Previous_Hero), GarageUi::kBlue, 56);
    GarageUi::Button(browse, "Next_Hero", UiPlace::At(UiAnchor::Right, {-40.0f, 40.0f}, {100.0f, 120.0f}), ">",
                     Call(screen, &Screen::Next_Hero), GarageUi::kBlue, 56);

    void (Screen::*paging[])() = {&Screen::Spider_Hero, &Screen::Iron_Hero, &Screen::Super_Hero, &Screen::Hulk_Hero,
                                  &Screen::Joker_Hero};
    Ref<GameObject>* buttons[] = {&screen->Spider_Hero_Button, &screen->Iron_Hero_Button, &screen->Super_Hero_Button,
                                  &screen->Hulk_Hero_Button, &screen->Joker_Hero_Button};
    constexpr float kWidth = 200.0f, kGap = 14.0f;
    for (int k = 0; k < HeroWardrobe::kHeroCount; ++k) {
        const float x = (static_cast<float>(k) - 2.0f) * (kWidth + kGap);
        *buttons[k] = GarageUi::Button(browse, "Hero_Button_" + std::to_string(k),
                                       UiPlace::At(UiAnchor::Bottom, {x, 20.0f}, {kWidth, 62.0f}),
                                       HeroWardrobe::HeroNames()[static_cast<std::size_t>(k)], Call(screen, paging[k]),
                                       GarageUi::kGrey, 26)
                          ->gameObject();
    }

    screen->Hero_Price =
        GarageUi::Label(browse, "Hero_Price", UiPlace::At(UiAnchor::Bottom, {0.0f, 196.0f}, {320.0f, 52.0f}), "", 40,
                        TextAnchor::MiddleCenter, GarageUi::kGold);
    const UiPlace action = UiPlace::At(UiAnchor::Bottom, {0.0f, 104.0f}, {300.0f, 84.0f});
    screen->Select_Button =
        GarageUi::Button(browse, "Select", action, "SELECT", Call(screen, &Screen::Next), GarageUi::kGreen, 34)
            ->gameObject();
    screen->buybutton =
        GarageUi::Button(browse, "Buy", action, "BUY", Call(screen, &Screen::buygun), GarageUi::kOrange, 34)
            ->gameObject();
    screen->Customize_Button =
        GarageUi::Button(browse, "Customize", UiPlace::At(UiAnchor::BottomLeft, {20.0f, 104.0f}, {200.0f, 76.0f}),
                         "GEAR", Call(screen, &Screen::Customize))
            ->gameObject();
    GarageUi::Button(browse, "Weapons", UiPlace::At(UiAnchor::BottomLeft, {20.0f, 192.0f}, {200.0f, 76.0f}), "WEAPONS",
                     [browseRef = Ref<GameObject>(browse), panel = Ref<GameObject>(weaponPanel),
                      guns = Ref<GameObject>(gunDisplay)] {
                         if (GameObject* b = browseRef.Get()) b->SetActive(false);
                         if (GameObject* g = guns.Get()) g->SetActive(true);
                         if (GameObject* p = panel.Get()) p->SetActive(true);
                     });
    GarageUi::Button(browse, "Next", UiPlace::At(UiAnchor::BottomRight, {-20.0f, 104.0f}, {200.0f, 84.0f}), "NEXT",
                     Call(screen, &Screen::Next), GarageUi::kGreen, 34);
}

}  // namespace

void HeroSelectionScene::Register() {
    Engine::Get().RegisterScene(std::string(kName), &HeroSelectionScene::Build);
    Engine::Get().RegisterScene(std::string(kBackName), &HeroSelectionScene::Build);
}

void HeroSelectionScene::Build(Scene& /*scene*/) {
    // The city's sticks stay registered across scenes; the garage has no use for them.
    for (const std::string& stick : TouchControls::JoystickNames()) TouchControls::HideJoystick(stick);
    BuildStage();
    GameObject* spot = GameObject::Create("Hero_Spot");
    spot->transform()->SetPosition(kSpot);
    spot->transform()->SetEulerAngles({0.0f, kHeroYaw, 0.0f});
    const std::vector<GameObject*> heroes = BuildHeroes(spot);
    GameObject* vfx = BuildVfx();
    GameObject* gunDisplay = BuildGunDisplay();

    GameObject* audio = GameObject::Create("Menu_Audio");
    auto* clickSource = audio->AddComponent<AudioSource>();
    clickSource->SetPlayOnAwake(false);

    Canvas* canvas = UiFactory::Canvas("Qorvan_MainPlayerSelection", 1);
    GameObject* screenObject = canvas->gameObject();
    auto* screen = screenObject->AddComponent<Screen>();
    GarageShared shared;
    shared.clickSource = clickSource;
    shared.click = Sounds::Click();
    shared.screen = screenObject;
    Canvas* popups = UiFactory::Canvas("Popups", 5);
    shared.coinsShort = GarageUi::CoinsShortPanel(popups);

    std::vector<Qorvan_GunSelection*> gear;
    for (int k = 0; k < HeroWardrobe::kHeroCount; ++k) {
        gear.push_back(HeroGearPanels::BuildGearPanel(k, heroes[static_cast<std::size_t>(k)], spot, shared));
    }
    // Hero 0 steps onto the podium in what he wears in the city.
    gear.front()->WearStored();
    GameObject* weaponPanel = HeroGearPanels::BuildWeaponPanel(gunDisplay, shared)->gameObject();
    // The browsing interface goes first: the screen and its panels hide and show it as child 0.
    BuildBrowse(screen, weaponPanel, gunDisplay);
    screenObject->transform()->Find("Browse")->SetSiblingIndex(0);

    for (GameObject* hero : heroes) screen->Hero.emplace_back(hero);
    for (Qorvan_GunSelection* panel : gear) screen->Hero_Selection_Panel.emplace_back(panel->gameObject());
    screen->Vfx.emplace_back(vfx);
    screen->Cost.assign(std::begin(kHeroPrices), std::end(kHeroPrices));
    screen->Mini_Store_Panel = shared.coinsShort;
    for (const std::string& heroName : HeroWardrobe::HeroNames()) screen->heroNames.push_back(heroName);
    BuildBalanceBar(screen);
}

}  // namespace qv
