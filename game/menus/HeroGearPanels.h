#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class Qorvan_GunSelection;
class Qorvan_GunSelection1;

/// What the hero garage's panels share: the click, the coins pop-up and the screen.
struct GarageShared {
    Ref<AudioSource> clickSource;
    std::shared_ptr<AudioClip> click;
    /// "Not enough coins", on top of every panel.
    GameObject* coinsShort = nullptr;
    /// The object carrying the hero selection screen; its first child is the browsing interface.
    GameObject* screen = nullptr;
};

/// Builds the gear panel of one podium hero and the weapon panel of the hero garage.
class HeroGearPanels {
public:
    /// Scene prices of skins, masks, bands and guns.
    static constexpr int kSkinPrices[] = {0, 2000, 4000, 6000};
    static constexpr int kMaskPrices[] = {0, 1500, 3000};
    static constexpr int kBandPrices[] = {0, 1000, 2500};
    static constexpr int kGunPrices[] = {0, 3000, 7500};

    /// "Gear_Panel_<hero>" under `shared.screen`, hidden: the skin, mask and band tabs
    /// that dress `podiumHero` (a rig with its gear, standing at `spot`).
    static Qorvan_GunSelection* BuildGearPanel(int hero, GameObject* podiumHero, GameObject* spot,
                                               const GarageShared& shared);
    /// "Weapon_Panel" under `shared.screen`, hidden, paging the gun models under `guns`.
    static Qorvan_GunSelection1* BuildWeaponPanel(GameObject* guns, const GarageShared& shared);
};

}  // namespace qv
