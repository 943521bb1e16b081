/*
 * Gathers launchers from the child objects and passes fire requests to the one at CurrentWeapon.
 * OnEnable rebuilds the list and Start copies the settings into its entries. Both forms of
 * LaunchWeapon go through GetCurrentWeapon, so an index outside the list or an empty entry fires
 * nothing.
 */
#include "game/weapons/WeaponController1.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace qv {

void WeaponController1::OnEnable() {
    std::vector<Ref<WeaponLauncher>> found;
    for (const auto& child : gameObject()->children()) {
        for (WeaponLauncher* launcher : child->GetComponentsInChildren<WeaponLauncher>()) found.emplace_back(launcher);
    }
    // When the children hold no launcher, the list that was set before stays in use.
    if (!found.empty()) {
        WeaponLists = std::move(found);
        for (const Ref<WeaponLauncher>& launcher : WeaponLists) launcher->TargetTag = TargetTag;
    }
    if (auto* animator = GetComponent<Animator>()) charanim = animator;
}

void WeaponController1::Start() {
    for (const Ref<WeaponLauncher>& ref : WeaponLists) {
        if (WeaponLauncher* launcher = ref.Get()) {
            launcher->TargetTag = TargetTag;
            launcher->ShowCrosshair = ShowCrosshair;
        }
    }
}

WeaponLauncher* WeaponController1::GetCurrentWeapon() const {
    if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
    return WeaponLists[static_cast<std::size_t>(CurrentWeapon)].Get();
}

void WeaponController1::LaunchWeapon() {
    WeaponLauncher* launcher = GetCurrentWeapon();
    if (!launcher) return;
    launcher->OnActive = true;
    launcher->Shoot();
}

void WeaponController1::LaunchWeapon(int index) {
    // Stored unchecked: an index outside the list stays current, and nothing fires until it is
    // changed.
    CurrentWeapon = index;
    if (WeaponLauncher* launcher = GetCurrentWeapon()) launcher->Shoot();
}

void WeaponController1::SwitchWeapon() {
    const int count = static_cast<int>(WeaponLists.size());
    if (count == 0) return;
    CurrentWeapon = CurrentWeapon + 1;
    // With three launchers, index 2 steps to 3 and wraps to 0; a stray 7 or -5 also ends at 0.
    if (CurrentWeapon >= count || CurrentWeapon < 0) CurrentWeapon = 0;
    for (int i = 0; i < count; ++i) {
        WeaponLauncher* launcher = WeaponLists[static_cast<std::size_t>(i)].Get();
        if (!launcher) continue;
        const bool current = i == CurrentWeapon;
        launcher->OnActive = current;
        if (HideNoUse) HideWeapon(launcher->gameObject(), current);
    }
}

void WeaponController1::HideWeapon(GameObject* weapon, bool show) {
    if (!weapon) return;
    // Only the drawing changes. The launcher object stays active, so a reload under way goes on
    // while it is hidden.
    for (Renderer* renderer : weapon->GetComponentsInChildren<Renderer>(true)) renderer->SetEnabled(show);
}

}  // namespace qv
