/*
 * Shows one weapon at a time and sells it for coins. Arrows, purchases and the panel's opening all
 * end in gunselected, which reads the lock, stores the index if the gun is owned, shows that model
 * alone and has ShowSpecs fill in the name and bars. The index stays in i even for a locked gun,
 * because paging and buygun continue from it.
 */
#include "game/menus/Qorvan_GunSelection1.h"

#include <string>

#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "game/core/RefHelpers.h"
#include "game/menus/GaragePrices.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Format.h"

namespace qv {
namespace {

namespace Keys = ProgressKeys;

template <typename T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

void Qorvan_GunSelection1::OnEnable() {
    Time::SetTimeScale(1.0f);
    gunselected(0);
}

void Qorvan_GunSelection1::Start() {
    i = 0;
    if (!Guns.empty()) selectedgun = Guns.front();
    SetText(guncost, !cost.empty() && cost.front() != 0 ? "$" + std::to_string(cost.front()) : "");
    Prefs::SetInt(Keys::kGunz, 0);
    ShowSpecs(0);
    if (Prefs::GetInt(Keys::kFirstTimeWeapon) < 0) Prefs::SetInt(Keys::kFirstTimeWeapon, 0);
    // Logs the scene prices, so it has to run before Load, which may replace them.
    if (Prefs::GetInt(Keys::kFirstTimeWeapon) == 0) {
        for (std::size_t n = 0; n < cost.size(); ++n) Log::Info(std::to_string(cost[n]));
    }
    GaragePrices::Load("Qorvan_GunSelection1 '" + name() + "'", Keys::kFirstTimeWeapon, Keys::kCostGunz, cost,
                       SeedFlagRepair::ResetNegative, LockTest::NonZero);
    SetActive(buybutton, false);
}

void Qorvan_GunSelection1::gunselected(int index) {
    if (AudioSource* source = clickSource.Get(); source && buttonSound) source->PlayOneShot(buttonSound);
    if (ProgressRules::IsLocked(Keys::kCostGunz, index)) {
        SetText(guncost, InRange(cost, index) ? Format::N0(cost[static_cast<std::size_t>(index)]) : "");
        SetActive(buybutton, true);
    } else {
        Prefs::SetInt(Keys::kGunz, index);
        SetText(guncost, "");
        SetActive(buybutton, false);
    }
    i = index;
    // One pass switches the chosen model on and the rest off; an index outside the list hides them
    // all, while selectedgun keeps its last value.
    for (std::size_t n = 0; n < Guns.size(); ++n) SetActive(Guns[n], static_cast<int>(n) == index);
    if (InRange(Guns, index)) selectedgun = Guns[static_cast<std::size_t>(index)];
    ShowSpecs(index);
}

void Qorvan_GunSelection1::right() {
    const int count = static_cast<int>(Guns.size());
    if (count == 0) return;
    // With 4 guns, 3 goes on to 0.
    i = i + 1 >= count ? 0 : i + 1;
    gunselected(i);
}

void Qorvan_GunSelection1::left() {
    const int count = static_cast<int>(Guns.size());
    // Without this, an empty list would give an index of -1 below.
    if (count == 0) return;
    // With 4 guns, 0 goes back to 3.
    i = i - 1 < 0 ? count - 1 : i - 1;
    gunselected(i);
}

void Qorvan_GunSelection1::buygun() {
    if (AudioSource* source = clickSource.Get(); source && buttonSound) source->PlayOneShot(buttonSound);
    if (GaragePrices::Buy(Keys::kCostGunz, i, Keys::kGunz, LockTest::NonZero) == BuyResult::NotEnoughCoins) {
        SetActive(nocash, true);
        return;
    }
    // Reads the lock again, so a bought gun loses its price and buy button and becomes the stored
    // choice.
    gunselected(i);
}

// A name or rating list too short for the index leaves that text or bar as it was.
void Qorvan_GunSelection1::ShowSpecs(int index) {
    if (InRange(gunnames, index)) SetText(guntext, gunnames[static_cast<std::size_t>(index)]);
    const std::vector<int>* ratings[] = {&Damage, &Range, &Stability};
    // The second bound protects ratings, which has three entries however many sliders the scene
    // supplies.
    for (std::size_t bar = 0; bar < specs.size() && bar < 3; ++bar) {
        Slider* slider = specs[bar].Get();
        if (slider && InRange(*ratings[bar], index)) {
            slider->SetValue(static_cast<float>((*ratings[bar])[static_cast<std::size_t>(index)]));
        }
    }
}

}  // namespace qv
