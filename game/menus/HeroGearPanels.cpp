/*
 * Builds the interface of the garage's gear panels and weapon panel and wires it to the components
 * that do the choosing and buying. Each builder makes a full-size element under the shared screen,
 * adds the selection component to it, creates the buttons with callbacks into that component, then
 * fills its public fields with models, prices and shared objects. The finished panel is left
 * inactive for other code to show. Buttons reach the components through Ref, so a press checks its
 * target first. Names, prices, stats and models are paired by index, so their orders must agree.
 */
#include "game/menus/HeroGearPanels.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/assets/HeroWardrobe.h"
#include "game/menus/GarageUi.h"
#include "game/menus/MenuLook.h"
#include "game/menus/Qorvan_GunSelection.h"
#include "game/menus/Qorvan_GunSelection1.h"
#include "platform/render/Renderer.h"

namespace qv {
namespace {

// Binds a method without arguments to a button. The target is looked up through the Ref at each
// press, so a press does nothing once Get() gives null.
template <typename T>
std::function<void()> Call(T* target, void (T::*method)()) {
    return [ref = Ref<T>(target), method] {
        if (T* t = ref.Get()) (t->*method)();
    };
}

// Like Call, with a number passed along. The index is captured by value, so each tile made in a
// loop keeps its own.
template <typename T>
std::function<void()> CallWith(T* target, void (T::*method)(int), int index) {
    return [ref = Ref<T>(target), method, index] {
        if (T* t = ref.Get()) (t->*method)(index);
    };
}

// N is deduced from the array, so the vector's length follows the price table without a separate
// count.
template <std::size_t N>
std::vector<int> Prices(const int (&prices)[N]) {
    return std::vector<int>(prices, prices + N);
}

// A tab's content: its item tiles down the right side.
template <std::size_t N>
GameObject* TabContent(GameObject* panel, const char* name, const std::array<std::string, N>& items,
                       Qorvan_GunSelection* gear, void (Qorvan_GunSelection::*select)(int), const char* itemName) {
    RectTransform* tab =
        UiFactory::Element(panel, name, UiPlace::At(UiAnchor::Right, {-20.0f, 10.0f}, {300.0f, 320.0f}));
    // Tiles are 70 high and 82 apart, leaving 12 between them: tile 0 starts at 0, tile 3 at -246
    // and ends at -316, just inside the 320 of the tab. A fifth tile would run out of it. The
    // position in `items` is also the index given to `select`, so reordering the names changes
    // what a tile picks.
    for (std::size_t n = 0; n < N; ++n) {
        GarageUi::Tile(tab, itemName + std::to_string(n),
                       UiPlace::At(UiAnchor::Top, {0.0f, -82.0f * static_cast<float>(n)}, {290.0f, 70.0f}), items[n],
                       CallWith(gear, select, static_cast<int>(n)));
    }
    return tab->gameObject();
}

// A price tag whose label is the price text the panel writes.
GameObject* BuyTag(GameObject* panel, const char* name, const UiPlace& place, std::function<void()> onClick,
                   Ref<Text>& price) {
    // `price` is an output: it refers to a field of the panel's component, such as `guncost`, and
    // is pointed at the tag's own label. The 0 is the tag's starting price.
    Button* tag = MenuLook::PriceTag(panel, name, place, 0, std::move(onClick));
    price = GarageUi::LabelOf(tag);
    return tag->gameObject();
}

// Adds the click itself, so callers pass the bare action; wrapping it beforehand would sound the
// click twice.
GameObject* BackButton(GameObject* panel, const GarageShared& shared, std::function<void()> onClick) {
    return MenuLook::BackButton(panel, "Back", UiPlace::At(UiAnchor::BottomLeft, {20.0f, 24.0f}, {200.0f, 76.0f}),
                                GarageUi::Clicking(shared.clickSource, std::move(onClick)))
        ->gameObject();
}

}  // namespace

// Needs a `hero` that is a valid index into HeroNames and a non-null `podiumHero`, whose parts are
// searched below. The component lives on the panel object, so the returned pointer also leads to
// the panel through gameObject().
Qorvan_GunSelection* HeroGearPanels::BuildGearPanel(int hero, GameObject* podiumHero, GameObject* spot,
                                                    const GarageShared& shared) {
    RectTransform* root = UiFactory::Element(shared.screen, "Gear_Panel_" + std::to_string(hero), UiPlace::Fill());
    GameObject* panel = root->gameObject();
    auto* gear = panel->AddComponent<Qorvan_GunSelection>();
    const std::string& heroName = HeroWardrobe::HeroNames()[static_cast<std::size_t>(hero)];

    GarageUi::Label(panel, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -110.0f}, {800.0f, 60.0f}), heroName + "'s gear",
                    44);
    if (hero != 0) {
        GarageUi::Label(panel, "Note", UiPlace::At(UiAnchor::Bottom, {0.0f, 124.0f}, {900.0f, 40.0f}),
                        "In the city, " + HeroWardrobe::HeroNames()[0] + " wears the gear you pick.", 24,
                        TextAnchor::MiddleCenter, Color(0.85f, 0.9f, 1.0f));
    }
    // Three parallel tables read with the same `t`: entry 1 gives the label MASKS, the handler
    // Helmet_Button and the object Masks_Tab. A new tab needs an entry in each, and a higher loop
    // limit. The buttons stand at heights 110, 20 and -70.
    const char* tabNames[] = {"SKINS", "MASKS", "BANDS"};
    void (Qorvan_GunSelection::*tabHandlers[])() = {&Qorvan_GunSelection::Skins_Button,
                                                    &Qorvan_GunSelection::Helmet_Button,
                                                    &Qorvan_GunSelection::AttackGear_Button};
    const char* tabObjects[] = {"Skins_Tab", "Masks_Tab", "Bands_Tab"};
    for (int t = 0; t < 3; ++t) {
        MenuLook::SecondaryButton(
            panel, tabObjects[t],
            UiPlace::At(UiAnchor::Left, {20.0f, 110.0f - 90.0f * static_cast<float>(t)}, {220.0f, 76.0f}), tabNames[t],
            GarageUi::Clicking(shared.clickSource, Call(gear, tabHandlers[t])));
    }
    // The tab contents are kept in the component's fields; the tab buttons above know just the
    // handlers, never these objects.
    gear->Skins =
        TabContent(panel, "Skins", HeroWardrobe::SkinNames(), gear, &Qorvan_GunSelection::gunselected, "Skin_");
    gear->Helmet =
        TabContent(panel, "Helmet", HeroWardrobe::MaskNames(), gear, &Qorvan_GunSelection::headselected, "Mask_");
    gear->AttackGear =
        TabContent(panel, "AttackGear", HeroWardrobe::BandNames(), gear, &Qorvan_GunSelection::bandselected, "Band_");

    // One place shared by EQUIPPED and the three buy tags. They cover each other exactly, so no
    // more than one of them should be active at a time.
    const UiPlace action = UiPlace::At(UiAnchor::Bottom, {0.0f, 24.0f}, {300.0f, 84.0f});
    // Heroes other than hero 0 leave the panel in their own look, as the city shows them.
    std::function<void()> close = [ref = Ref<Qorvan_GunSelection>(gear), hero] {
        Qorvan_GunSelection* g = ref.Get();
        if (!g) return;
        // Undress follows Back_From_Customize and is skipped for hero 0, who keeps what he has on.
        g->Back_From_Customize();
        if (hero != 0) g->Undress();
    };
    // The same `close` is copied into this button and into Back, so both ways out of the panel
    // behave alike.
    Button* equipped =
        MenuLook::PrimaryButton(panel, "Select", action, "EQUIPPED", GarageUi::Clicking(shared.clickSource, close));
    equipped->GetComponent<Image>()->color = GarageUi::kSelect;
    gear->Select_Button = equipped->gameObject();
    gear->buybutton = BuyTag(panel, "Buy_Skin", action, Call(gear, &Qorvan_GunSelection::buygun), gear->guncost);
    gear->Buy_Button_Helmet =
        BuyTag(panel, "Buy_Mask", action, Call(gear, &Qorvan_GunSelection::buyhelmet), gear->helmet_Cost_t);
    gear->Buy_Button_Band =
        BuyTag(panel, "Buy_Band", action, Call(gear, &Qorvan_GunSelection::buyband), gear->bandcost);
    BackButton(panel, shared, close);

    gear->Guns = HeroWardrobe::BodyTextures();
    gear->capes = HeroWardrobe::CapeTextures();
    // The price lists follow the order of the item tiles; entry 2, for example, is 4000 for skins,
    // 3000 for masks and 2500 for bands.
    gear->cost = Prices(kSkinPrices);
    gear->cost_Helmet = Prices(kMaskPrices);
    gear->cost_Band = Prices(kBandPrices);
    gear->Player = podiumHero;
    gear->Transform_Pos = spot;
    // The rig's parts are found by name. If one is absent, its field simply keeps its default.
    if (GameObject* torso = podiumHero->FindInHierarchy("Torso")) gear->hero = torso->GetComponent<Renderer>();
    if (GameObject* cloth = podiumHero->FindInHierarchy("Cloth")) gear->cape = cloth->GetComponent<Renderer>();
    HeroWardrobe::AddGear(podiumHero, gear->heromasks, gear->herobands);
    // Only hero 0 trades his band for the one chosen; the others keep their own under the preview.
    if (hero != 0) {
        if (GameObject* stock = podiumHero->FindInHierarchy("Band")) stock->SetActive(true);
    }
    // One pop-up serves every panel, so `shared.coinsShort` has to be set before this builder
    // runs.
    gear->Buy_Pop_UP = shared.coinsShort;
    gear->Main_Hero_Selection_Panel = shared.screen;
    // Tiles and buy tags are bound without GarageUi::Clicking, so the component needs the sound
    // and the source to play the click itself.
    gear->buttonSound = shared.click;
    gear->clickSource = shared.clickSource;
    panel->SetActive(false);
    return gear;
}

// `guns` must not be null: its children become the weapon list, in child order. Its visibility is
// separate from the panel's, so whoever opens the panel must show `guns` too.
Qorvan_GunSelection1* HeroGearPanels::BuildWeaponPanel(GameObject* guns, const GarageShared& shared) {
    GameObject* panel = UiFactory::Element(shared.screen, "Weapon_Panel", UiPlace::Fill())->gameObject();
    auto* weapons = panel->AddComponent<Qorvan_GunSelection1>();
    GarageUi::Label(panel, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -110.0f}, {800.0f, 60.0f}), "Weapons", 44);
    weapons->guntext = GarageUi::Label(panel, "Gun_Name", UiPlace::At(UiAnchor::Top, {0.0f, -170.0f}, {700.0f, 56.0f}),
                                       "", 40, TextAnchor::MiddleCenter, MenuLook::kCoin);

    Image* specs = UiFactory::Image(panel, "Specs", UiPlace::At(UiAnchor::Right, {-20.0f, 20.0f}, {340.0f, 250.0f}), {},
                                    MenuLook::kBar);
    const char* names[] = {"Damage", "Range", "Stability"};
    for (int r = 0; r < 3; ++r) {
        // Rows are 78 apart: labels start at -16, -94 and -172, and each bar lies 36 below its
        // label. The last bar ends at -230, inside the box of 250.
        const float y = -16.0f - 78.0f * static_cast<float>(r);
        GarageUi::Label(specs, std::string(names[r]) + "_Label",
                        UiPlace::At(UiAnchor::TopLeft, {16.0f, y}, {300.0f, 32.0f}), names[r], 24,
                        TextAnchor::MiddleLeft);
        // A slider used as a read-only gauge from 0 to 100: input is switched off and the knob
        // hidden, leaving the coloured fill. The stats set below must stay within that range.
        Slider* bar = UiFactory::Slider(
            specs, names[r], UiPlace::At(UiAnchor::TopLeft, {16.0f, y - 36.0f}, {308.0f, 22.0f}), 0.0f, 100.0f, 0.0f);
        bar->interactable = false;
        if (auto* back = bar->GetComponent<Image>()) back->color = Color(0.15f, 0.15f, 0.2f, 0.9f);
        if (Transform* fill = bar->transform()->Find("Fill")) {
            if (auto* image = fill->gameObject()->GetComponent<Image>()) image->color = MenuLook::kCoin;
        }
        if (Transform* knob = bar->transform()->Find("Handle")) knob->gameObject()->SetActive(false);
        // Bars are added in the order damage, range, stability, so index 1 is the range bar.
        weapons->specs.emplace_back(bar);
    }

    weapons->buybutton = BuyTag(panel, "Buy", UiPlace::At(UiAnchor::Bottom, {0.0f, 24.0f}, {300.0f, 84.0f}),
                                Call(weapons, &Qorvan_GunSelection1::buygun), weapons->guncost);
    MenuLook::ArrowButton(panel, "Left", UiPlace::At(UiAnchor::Bottom, {-260.0f, 24.0f}, {110.0f, 84.0f}), false,
                          Call(weapons, &Qorvan_GunSelection1::left));
    MenuLook::ArrowButton(panel, "Right", UiPlace::At(UiAnchor::Bottom, {260.0f, 24.0f}, {110.0f, 84.0f}), true,
                          Call(weapons, &Qorvan_GunSelection1::right));
    // Undoes what the WEAPONS button does: panel and guns go, browsing returns. The guns are
    // hidden by themselves because they are not part of the panel. Browsing is found as the
    // screen's child 0, so that position must be kept.
    BackButton(
        panel, shared,
        [panelRef = Ref<GameObject>(panel), screen = Ref<GameObject>(shared.screen), guns = Ref<GameObject>(guns)] {
            if (GameObject* p = panelRef.Get()) p->SetActive(false);
            if (GameObject* g = guns.Get()) g->SetActive(false);
            if (GameObject* s = screen.Get(); s && s->childCount() > 0) s->GetChild(0)->SetActive(true);
        });

    // Names, stats and prices below are matched to these children by index. Child 1 is the rifle:
    // damage 55, range 75, stability 60, price 3000. A new gun needs an entry in every list and a
    // model in the same position.
    for (int g = 0; g < guns->childCount(); ++g) weapons->Guns.emplace_back(guns->GetChild(g));
    weapons->gunnames = {"Pistol", "Rifle", "Rocket Launcher"};
    weapons->Damage = {35, 55, 95};
    weapons->Range = {40, 75, 85};
    weapons->Stability = {80, 60, 30};
    weapons->cost = Prices(kGunPrices);
    weapons->nocash = shared.coinsShort;
    weapons->buttonSound = shared.click;
    weapons->clickSource = shared.clickSource;
    panel->SetActive(false);
    return weapons;
}

}  // namespace qv
