/*
 * Runs a hero shop in which browsing and choosing are the same act. Paging goes through ShowHero,
 * which swaps the model and calls Hero_Selected; that method reads the lock state from the prefs,
 * sets the buttons and saves the hero if it is owned. The shared index follows the hero on view,
 * even a locked one, and both the arrows and the purchase work from it. Buying and the reward
 * unlock change the stored prices, and the next Hero_Selected call picks that up.
 */
#include "game/menus/Qorvan_MainPlayerSelection.h"

#include <string>

#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "game/core/RefHelpers.h"
#include "game/core/SceneNames.h"
#include "game/menus/GaragePrices.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Format.h"

namespace qv {
namespace {

namespace Keys = ProgressKeys;

}  // namespace

void Qorvan_MainPlayerSelection::Awake() {
    ins = this;
    mediation = Peers::Anywhere<IAdvertManager>(this);
    // Read before the screen shows its first hero, which replaces it.
    const int stored = Prefs::GetInt(Keys::kHero);
    // The value 5 passes this check because it is the regular "none shown yet" marker; -1 or 6
    // gets the warning. Nothing is rewritten here.
    if (stored < 0 || stored > kNoHeroShown) {
        Log::Warning("Qorvan_MainPlayerSelection '" + name() + "': stored \"Hero\" " + std::to_string(stored) +
                     " names no hero; the screen opens on hero 0");
    }
}

void Qorvan_MainPlayerSelection::OnEnable() { Hero_Selected(0); }

void Qorvan_MainPlayerSelection::Start() {
    // The advert is requested only with both a manager and a network; otherwise the screen simply
    // carries on.
    if (IAdvertManager* ads = mediation.Get(); ads && Reachability::IsOnline()) ads->ShowInterstitial();

    // This must come before hero 0 is shown below. If hero 0 is owned, showing it replaces the 5
    // with 0; if it is locked, the 5 stays.
    Prefs::SetInt(Keys::kHero, kNoHeroShown);
    Log::Info("Cash=" + std::to_string(Prefs::GetInt(Keys::kCash)));

    for (const Ref<GameObject>& model : Hero) SetActive(model, false);
    Spider_Hero();
    VFX_ON();

    i = 0;
    const int first = Cost.empty() ? 0 : Cost.front();
    SetText(Hero_Price, first != 0 ? "$" + std::to_string(first) : "");

    GaragePrices::Load("Qorvan_MainPlayerSelection '" + name() + "'", Keys::kFirstTimeHero, Keys::kCostHero, Cost,
                       SeedFlagRepair::AsStored, LockTest::NonZero);
}

void Qorvan_MainPlayerSelection::Update() {
    SetText(Cash_Text, Format::N0(Prefs::GetInt(Keys::kCash)));
    SetText(Diamond_Text, Format::N0(Prefs::GetInt(Keys::kDiamond)));
}

void Qorvan_MainPlayerSelection::Hero_Selected(int index) {
    if (index < 0 || index >= static_cast<int>(Hero.size())) return;
    // The locked branch never writes the hero pref, so looking at a locked hero leaves the earlier
    // choice in force.
    if (ProgressRules::IsLocked(Keys::kCostHero, index)) {
        const std::size_t n = static_cast<std::size_t>(index);
        // The price list may be shorter than the hero list; a hero without an entry gets an empty
        // label.
        SetText(Hero_Price, n < Cost.size() ? Format::N0(Cost[n]) : "");
        SetActive(Select_Button, false);
        SetActive(buybutton, true);
    } else {
        Prefs::SetInt(Keys::kHero, index);
        SetText(Hero_Price, "");
        SetActive(Select_Button, true);
        SetActive(buybutton, false);
    }
    // From here on both branches meet: the index and Selected_Hero describe the hero on view,
    // which is not necessarily the saved choice.
    i = index;
    Selected_Hero = Hero[static_cast<std::size_t>(index)];
    // A hero beyond the end of the name list leaves the label showing its previous text.
    if (static_cast<std::size_t>(index) < heroNames.size())
        SetText(Hero_Name, heroNames[static_cast<std::size_t>(index)]);
}

void Qorvan_MainPlayerSelection::ShowHero(int index) {
    if (index < 0 || index >= static_cast<int>(Hero.size())) return;
    // Every model is switched off first, so only one stands on the podium whichever hero was there
    // before.
    for (const Ref<GameObject>& model : Hero) SetActive(model, false);
    SetActive(Hero[static_cast<std::size_t>(index)], true);
    Hero_Selected(index);
    VFX_ON();
    // Restarts the buy button's entrance for a locked hero.
    GameObject* select = Select_Button.Get();
    if (select && !select->activeInHierarchy()) {
        SetActive(buybutton, false);
        SetActive(buybutton, true);
    }
}

void Qorvan_MainPlayerSelection::Spider_Hero() { ShowHero(0); }
void Qorvan_MainPlayerSelection::Iron_Hero() { ShowHero(1); }
void Qorvan_MainPlayerSelection::Super_Hero() { ShowHero(2); }
void Qorvan_MainPlayerSelection::Hulk_Hero() { ShowHero(3); }
void Qorvan_MainPlayerSelection::Joker_Hero() { ShowHero(4); }

void Qorvan_MainPlayerSelection::Next_Hero() {
    const int count = static_cast<int>(Hero.size());
    // With five heroes, index 4 gives 5 % 5 = 0. The count check also prevents a remainder by
    // zero.
    if (count > 0) ShowHero((i + 1) % count);
}

void Qorvan_MainPlayerSelection::Previous_Hero() {
    const int count = static_cast<int>(Hero.size());
    // Adding the count keeps the left operand from going negative: from index 0 of five, (0 + 5 -
    // 1) % 5 = 4.
    if (count > 0) ShowHero((i + count - 1) % count);
}

void Qorvan_MainPlayerSelection::buygun() {
    // Only a shortage of coins opens the mini store. Any other result falls through to
    // Hero_Selected, which reads the lock again and so redraws the buttons to match what is
    // stored.
    if (GaragePrices::Buy(Keys::kCostHero, i, Keys::kHero, LockTest::NonZero) == BuyResult::NotEnoughCoins) {
        SetActive(Mini_Store_Panel, true);
        return;
    }
    Hero_Selected(i);
}

void Qorvan_MainPlayerSelection::Customize() {
    for (std::size_t k = 0; k < Hero.size(); ++k) {
        // The hero is matched by object identity rather than by the index, and an empty selection
        // matches nothing, so the gear panels then stay as they were.
        if (!Selected_Hero || Selected_Hero.Get() != Hero[k].Get()) continue;
        for (const Ref<GameObject>& panel : Hero_Selection_Panel) SetActive(panel, false);
        if (k < Hero_Selection_Panel.size()) SetActive(Hero_Selection_Panel[k], true);
        break;
    }
    if (gameObject()->transform()->childCount() > 0)
        gameObject()->transform()->GetChild(0)->gameObject()->SetActive(false);
}

void Qorvan_MainPlayerSelection::Next() { SceneManager::LoadScene(SceneNames::kCarSelection); }

void Qorvan_MainPlayerSelection::Back() { SceneManager::LoadScene(SceneNames::kMainMenu); }

void Qorvan_MainPlayerSelection::VFX_ON() {
    if (Vfx.empty()) return;
    SetActive(Vfx.front(), true);
    Invoke(&Qorvan_MainPlayerSelection::VFX_Off, kVfxSeconds);
}

void Qorvan_MainPlayerSelection::VFX_Off() {
    // The list is checked again because this runs later, from the timer set in VFX_ON.
    if (!Vfx.empty()) SetActive(Vfx.front(), false);
}

// A stored price of 0 is what marks a hero as owned, so the next time hero 3 is selected it takes
// the owned branch.
void Qorvan_MainPlayerSelection::Unlock_Jacky_Hero() { Prefs::SetInt(ProgressRules::PriceKey(Keys::kCostHero, 3), 0); }

}  // namespace qv
