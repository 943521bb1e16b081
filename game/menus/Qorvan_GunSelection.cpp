/*
 * Previews skins, masks and bands on the podium hero, sells them for coins and stores the owned
 * picks. gunselected, headselected and bandselected are the centre: each reads the item's lock,
 * sets the price text and buttons, stores the index only when it is unlocked, and remembers it in
 * i, j or k either way. The buy methods and LeaveTab then work from those three indices and go
 * back through the selections to bring the display in line. ApplySkin takes the body texture from
 * selectedgun, so that member must be set before a skin is put on.
 */
#include "game/menus/Qorvan_GunSelection.h"

#include <array>
#include <string>
#include <string_view>

#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "game/core/RefHelpers.h"
#include "game/menus/GaragePrices.h"
#include "game/menus/Qorvan_MainPlayerSelection.h"
#include "platform/animation/Animator.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Format.h"

namespace qv {
namespace {

namespace Keys = ProgressKeys;

constexpr std::array<std::string_view, 3> kBodySlots = {"_MainTex", "_EmissionMap", "_DetailAlbedoMap"};
// ApplySkin writes one texture into each listed slot; the cape's list has no _EmissionMap, so a
// skin change leaves that slot of the cape as it was.
constexpr std::array<std::string_view, 2> kCapeSlots = {"_MainTex", "_DetailAlbedoMap"};
constexpr std::array<std::string_view, 3> kFaceSlots = {"_MainTex", "_DetailAlbedoMap", "_EmissionMap"};

// A list of 3 accepts 0 to 2 and refuses -1 and 3. The scene lists can differ in length, so an
// index that fits one may miss another.
template <typename T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// Does no range check: callers test the index first, with InRange or, in WearStored, against the
// list's size.
template <typename T>
const T& At(const std::vector<T>& list, int index) {
    return list[static_cast<std::size_t>(index)];
}

std::string PriceOf(const std::vector<int>& prices, int index) {
    return InRange(prices, index) ? Format::N0(At(prices, index)) : "";
}

// "$" and the plain price for an item that costs something, else nothing.
std::string StartPrice(const std::vector<int>& prices) {
    // A first price of 1500 gives "$1500"; an empty list or a price of 0 gives no text.
    return !prices.empty() && prices.front() != 0 ? "$" + std::to_string(prices.front()) : "";
}

// A null texture is written like any other, which is how a skin comes off. N is deduced, so the
// lists of two and three slots share this code.
template <std::size_t N>
void Dress(Material* material, const std::shared_ptr<Texture>& texture, const std::array<std::string_view, N>& slots) {
    if (!material) return;
    for (std::string_view slot : slots) material->SetTexture(slot, texture);
}

}  // namespace

// ShowTab comes first because it hides the buy buttons that the selections may have to show. All
// three selections write Select_Button, so the band, selected last, decides its state here.
void Qorvan_GunSelection::OnEnable() {
    Time::SetTimeScale(1.0f);
    ShowTab(Skins);
    gunselected(0);
    headselected(0);
    bandselected(0);
}

void Qorvan_GunSelection::Start() {
    ins = this;
    i = 0;
    selectedgun = Guns.empty() ? nullptr : Guns.front();
    // Reads the scene price, since the loads that may replace it come further down.
    SetText(guncost, StartPrice(cost));
    Prefs::SetInt(Keys::kGun, 0);

    if (InRange(heromasks, j)) selected_Head = At(heromasks, j);
    SetText(helmet_Cost_t, StartPrice(cost_Helmet));
    Prefs::SetInt(Keys::kHeads, j);
    if (InRange(herobands, k)) selected_Band = At(herobands, k);
    SetText(bandcost, StartPrice(cost_Band));
    Prefs::SetInt(Keys::kBands, k);

    ApplySkin(0);

    const std::string owner = "Qorvan_GunSelection '" + name() + "'";
    // One flag guards all three tables: the skins' reload below does the seeding, and
    // the masks and bands are seeded beside it while the flag still reads 0.
    if (Prefs::GetInt(Keys::kFirstTimeGear) < 0) Prefs::SetInt(Keys::kFirstTimeGear, 0);
    // This has to stay ahead of the first Load, which is handed the same flag. A stored flag of -1
    // was set to 0 just above, so it counts as not yet seeded.
    if (Prefs::GetInt(Keys::kFirstTimeGear) == 0) {
        for (std::size_t n = 0; n < cost_Helmet.size(); ++n) {
            Prefs::SetInt(ProgressRules::PriceKey(Keys::kCostHelmet, static_cast<int>(n)), cost_Helmet[n]);
        }
        for (std::size_t n = 0; n < cost_Band.size(); ++n) {
            Prefs::SetInt(ProgressRules::PriceKey(Keys::kCostBand, static_cast<int>(n)), cost_Band[n]);
        }
    }
    GaragePrices::Load(owner, Keys::kFirstTimeGear, Keys::kCostGun, cost, SeedFlagRepair::ResetNegative,
                       LockTest::NonZero);
    // Seeded by now, so these only reload (and check) the stored prices.
    GaragePrices::Load(owner, Keys::kFirstTimeGear, Keys::kCostHelmet, cost_Helmet, SeedFlagRepair::ResetNegative,
                       LockTest::NonZero);
    // Bands are tested with AboveZero here and in bandselected, buyband and LeaveTab: a stored -5
    // reads as owned, where NonZero would read it as locked. Keep the four alike, or a band could
    // look owned in one place and locked in another.
    GaragePrices::Load(owner, Keys::kFirstTimeGear, Keys::kCostBand, cost_Band, SeedFlagRepair::ResetNegative,
                       LockTest::AboveZero);

    SetActive(Select_Button, true);
    SetActive(buybutton, false);
    SetActive(Buy_Button_Band, false);
    SetActive(Buy_Button_Helmet, false);
}

// The lock comes from the stored price, while the text shows the figure in cost. A locked skin is
// still applied, so the player sees it before buying, but the stored choice keeps its earlier
// value.
void Qorvan_GunSelection::gunselected(int index) {
    PoseOnPodium();
    Click();
    if (ProgressRules::IsLocked(Keys::kCostGun, index)) {
        SetText(guncost, PriceOf(cost, index));
        SetActive(Select_Button, false);
        SetActive(buybutton, true);
    } else {
        Prefs::SetInt(Keys::kGun, index);
        SetText(guncost, "");
        SetActive(Select_Button, true);
        SetActive(buybutton, false);
    }
    i = index;
    // Must precede ApplySkin, which uses the index for cape and face only. Outside Guns this
    // becomes null, and the body slots are then emptied.
    selectedgun = InRange(Guns, index) ? At(Guns, index) : nullptr;
    ApplySkin(index);
}

void Qorvan_GunSelection::headselected(int index) {
    Click();
    if (ProgressRules::IsLocked(Keys::kCostHelmet, index)) {
        SetText(helmet_Cost_t, PriceOf(cost_Helmet, index));
        SetActive(Buy_Button_Helmet, true);
        SetActive(Select_Button, false);
    } else {
        Prefs::SetInt(Keys::kHeads, index);
        SetText(helmet_Cost_t, "");
        SetActive(Select_Button, true);
        SetActive(Buy_Button_Helmet, false);
    }
    // Set for a locked mask too, because buyhelmet buys whatever j points at.
    j = index;
    selected_Head = InRange(heromasks, index) ? At(heromasks, index) : Ref<GameObject>();
    // All masks go off before the chosen one comes on, so the previous one does not stay on the
    // hero; an index outside the list leaves them all off.
    for (const Ref<GameObject>& mask : heromasks) SetActive(mask, false);
    SetActive(selected_Head, true);
}

void Qorvan_GunSelection::bandselected(int index) {
    Click();
    if (!ProgressRules::IsLocked(Keys::kCostBand, index, LockTest::AboveZero)) {
        Prefs::SetInt(Keys::kBands, index);
        SetText(bandcost, "");
        SetActive(Buy_Button_Band, false);
        SetActive(Select_Button, true);
    } else {
        Log::Info("Else ");
        SetText(bandcost, PriceOf(cost_Band, index));
        SetActive(Buy_Button_Band, true);
        SetActive(Select_Button, false);
    }
    k = index;
    for (const Ref<GameObject>& band : herobands) SetActive(band, false);
    selected_Band = InRange(herobands, index) ? At(herobands, index) : Ref<GameObject>();
    SetActive(selected_Band, true);
    if (GameObject* shown = selected_Band.Get()) Log::Info("herobands=" + shown->name());
}

// A shortage of coins ends here with the pop-up, the skin still on show. Any other result selects
// the same skin again, which reads the lock afresh and updates the price, the buttons and the
// stored choice.
void Qorvan_GunSelection::buygun() {
    Click();
    if (GaragePrices::Buy(Keys::kCostGun, i, Keys::kGun, LockTest::NonZero) == BuyResult::NotEnoughCoins) {
        SetActive(Buy_Pop_UP, true);
        return;
    }
    gunselected(i);
}

void Qorvan_GunSelection::buyhelmet() {
    Click();
    if (GaragePrices::Buy(Keys::kCostHelmet, j, Keys::kHeads, LockTest::NonZero) == BuyResult::NotEnoughCoins) {
        SetActive(Buy_Pop_UP, true);
        return;
    }
    headselected(j);
}

// Works like buygun, but with the lock test that bandselected uses.
void Qorvan_GunSelection::buyband() {
    Click();
    if (GaragePrices::Buy(Keys::kCostBand, k, Keys::kBands, LockTest::AboveZero) == BuyResult::NotEnoughCoins) {
        SetActive(Buy_Pop_UP, true);
        return;
    }
    bandselected(k);
}

// LeaveTab runs after ShowTab and the Select button, so if an item falls back to 0, that selection
// has the last word on the buttons.
void Qorvan_GunSelection::Skins_Button() {
    ShowTab(Skins);
    SetActive(Select_Button, true);
    LeaveTab();
}

void Qorvan_GunSelection::Helmet_Button() {
    ShowTab(Helmet);
    LeaveTab();
}

void Qorvan_GunSelection::AttackGear_Button() {
    ShowTab(AttackGear);
    LeaveTab();
}

void Qorvan_GunSelection::Back_From_Customize() {
    if (GameObject* main = Main_Hero_Selection_Panel.Get()) {
        if (auto* screen = main->GetComponent<Qorvan_MainPlayerSelection>()) {
            for (const Ref<GameObject>& panel : screen->Hero_Selection_Panel) SetActive(panel, false);
        }
        // GetChild(0) needs at least one child, hence the count test.
        if (main->childCount() > 0) main->GetChild(0)->SetActive(true);
    }
    gameObject()->SetActive(false);
    LeaveTab();
}

void Qorvan_GunSelection::WearStored() {
    struct Choice {
        std::string_view key;
        std::size_t count;
    };
    // The order fixes the meaning of chosen below: 0 is the skin, 1 the mask, 2 the band.
    const Choice choices[] = {
        {Keys::kGun, Guns.size()}, {Keys::kHeads, heromasks.size()}, {Keys::kBands, herobands.size()}};
    int chosen[3] = {};
    for (int c = 0; c < 3; ++c) {
        const int stored = Prefs::GetInt(choices[c].key);
        chosen[c] = stored;
        // With 4 masks, 0 to 3 pass, while 4 or a negative number is logged and becomes -1, which
        // the steps below skip.
        if (stored < 0 || static_cast<std::size_t>(stored) >= choices[c].count) {
            Log::Warning("Qorvan_GunSelection '" + name() + "': stored \"" + std::string(choices[c].key) + "\" " +
                         std::to_string(stored) + " names no item; the podium hero goes without it");
            chosen[c] = -1;
        }
    }
    if (chosen[0] >= 0) {
        selectedgun = At(Guns, chosen[0]);
        ApplySkin(chosen[0]);
    }
    // Both lists are cleared first, so nothing worn earlier remains when a pick is -1.
    for (const Ref<GameObject>& mask : heromasks) SetActive(mask, false);
    for (const Ref<GameObject>& band : herobands) SetActive(band, false);
    if (chosen[1] >= 0) SetActive(At(heromasks, chosen[1]), true);
    if (chosen[2] >= 0) SetActive(At(herobands, chosen[2]), true);
}

// Changes no stored choice, so a later WearStored can put the same gear back.
void Qorvan_GunSelection::Undress() {
    for (const Ref<GameObject>& mask : heromasks) SetActive(mask, false);
    for (const Ref<GameObject>& band : herobands) SetActive(band, false);
    ApplySkin(-1);
}

void Qorvan_GunSelection::Click() const {
    if (AudioSource* source = clickSource.Get(); source && buttonSound) source->PlayOneShot(buttonSound);
}

// Compares the objects behind the references, so an object other than the three tabs would close
// them all.
void Qorvan_GunSelection::ShowTab(const Ref<GameObject>& shown) {
    for (const Ref<GameObject>* tab : {&Skins, &AttackGear, &Helmet}) SetActive(*tab, tab->Get() == shown.Get());
    SetActive(buybutton, false);
    SetActive(Buy_Button_Band, false);
    SetActive(Buy_Button_Helmet, false);
}

// Checks all three categories, whichever tab was open. With skin 2 on show and locked, i becomes 0
// and gunselected(0) redraws; if it is owned, 2 is stored and the price text cleared. The fallback
// stores 0 only if item 0 is itself unlocked.
void Qorvan_GunSelection::LeaveTab() {
    if (!ProgressRules::IsLocked(Keys::kCostBand, k, LockTest::AboveZero)) {
        Prefs::SetInt(Keys::kBands, k);
        SetText(bandcost, "");
    } else {
        k = 0;
        bandselected(0);
    }
    if (!ProgressRules::IsLocked(Keys::kCostHelmet, j, LockTest::AboveZero)) {
        Prefs::SetInt(Keys::kHeads, j);
        SetText(helmet_Cost_t, "");
    } else {
        j = 0;
        headselected(0);
    }
    if (ProgressRules::IsLocked(Keys::kCostGun, i)) {
        i = 0;
        gunselected(0);
    } else {
        Prefs::SetInt(Keys::kGun, i);
        SetText(guncost, "");
    }
}

void Qorvan_GunSelection::ApplySkin(int index) {
    // Index -1 takes the skin off: no texture in the slots.
    const bool off = index < 0;
    const std::shared_ptr<Texture> body = off ? nullptr : selectedgun;
    const std::shared_ptr<Texture> capeSkin = off || !InRange(capes, index) ? nullptr : At(capes, index);
    const std::shared_ptr<Texture> faceSkin = off || !InRange(Face, index) ? nullptr : At(Face, index);
    if (Renderer* r = hero.Get()) Dress(r->material().get(), body, kBodySlots);
    // Taking the skin off clears the cape, but a skin without a cape texture leaves the present
    // one: with two capes, index 3 changes the body and not the cape. The face follows the same
    // rule.
    if (Renderer* c = cape.Get(); c && (off || capeSkin)) Dress(c->material().get(), capeSkin, kCapeSlots);
    if (Renderer* f = face.Get(); f && (off || faceSkin)) Dress(f->material().get(), faceSkin, kFaceSlots);
    if (Joker_Mat && !off) Dress(Joker_Mat.get(), body, kBodySlots);
}

void Qorvan_GunSelection::PoseOnPodium() {
    GameObject* player = Player.Get();
    if (!player) return;
    // Without a display spot the hero restarts its pose where it stands.
    if (GameObject* spot = Transform_Pos.Get()) {
        player->transform()->SetPosition(spot->transform()->position());
        player->transform()->SetRotation(spot->transform()->rotation());
    }
    player->SetActive(false);
    player->SetActive(true);
    if (auto* animator = player->GetComponent<Animator>()) {
        // Root motion lets an animation move the object itself, so it is off while the animator
        // restarts and comes back once the pose is playing.
        animator->SetEnabled(false);
        animator->SetApplyRootMotion(false);
        animator->SetEnabled(true);
        animator->Play(kShowOffState);
        animator->SetApplyRootMotion(true);
    }
}

}  // namespace qv
