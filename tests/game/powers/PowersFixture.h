#pragma once
#include <string>
#include <vector>

#include "game/combat/CombatScript.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/powers/Abilities_on_Video.h"
#include "game/powers/PowerPeers.h"
#include "game/powers/Powers.h"
#include "game/powers/WeaponController.h"
#include "game/weapons/WeaponLauncher.h"
#include "tests/game/hero/HeroFixture.h"

namespace qv::test {

/// Counts the hero's close-combat strikes.
class CombatStandIn : public ICombatAttack {
public:
    int attacks = 0;
    void OnAttack() override { ++attacks; }
};

/// Records the rewarded videos asked for.
class VideosStandIn : public IRewardedVideo {
public:
    std::vector<std::string> asked;
    void ShowRewardedVideo(std::string_view reward) override { asked.emplace_back(reward); }
    void GiveReward() override {}
};

/// The ground hero with its powers, the charge counters on the HUD and a stand-in
/// close combat, on the wide floor of HeroTest. The view looks down at the floor a
/// few metres ahead of the hero.
class PowersTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        BeforePowers();
        // The stand-in takes the real close combat's place, so strikes can be counted.
        if (auto* real = hero->GetComponent<CombatScript>()) Engine::Get().DestroyImmediate(real);
        combat = hero->AddComponent<CombatStandIn>();
        powers = Powers::Equip(hero, parts, rig);
        counters = Powers::BuildHud(canvas, controls);
        Frames(3);
    }

    /// Runs after the hero is built and before its powers are: stored progress goes here.
    virtual void BeforePowers() {}

    WeaponController* controller() const { return powers.controller; }
    Animator* animator() const { return parts.animator; }
    FreeLookCam* view() const { return rig->GetComponent<FreeLookCam>(); }
    WeaponLauncher* launcher(int i) const { return controller()->WeaponLists[static_cast<std::size_t>(i)].Get(); }

    /// Presses `names` together in one frame, then releases them the next.
    static void PressTogether(const std::vector<std::string>& names) {
        for (const std::string& n : names) TouchControls::PressButton(n);
        Frames(1);
        for (const std::string& n : names) TouchControls::ReleaseButton(n);
        Frames(1);
    }

    /// Slots shown now, in order.
    std::vector<int> ShownSlots() const {
        std::vector<int> shown;
        for (int i = 0; i < HeroBuilder::kSlotCount; ++i) {
            if (Shown(i)) shown.push_back(i);
        }
        return shown;
    }
    /// Every slot but the gun-only ones: the normal ground layout.
    static std::vector<int> NormalSlots() {
        std::vector<int> slots;
        for (int i = 0; i < HeroBuilder::kSlotCount; ++i) {
            if (i != 10 && i != 15 && i != 16) slots.push_back(i);
        }
        return slots;
    }

    /// Points the view straight up, where nothing can be hit.
    void AimAtSky() const { controller()->cam->transform()->SetRotation(Quaternion::LookRotation(Vector3::Up())); }

    CombatStandIn* combat = nullptr;
    PowerParts powers;
    Abilities_on_Video* counters = nullptr;
};

}  // namespace qv::test
