#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/assets/HumanoidRig.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace qv {

class GameObject;

/// The five heroes' looks and hero 0's wardrobe (skins, masks, bands), one source for
/// the city and the garage, so the hero the player dresses on the podium is the one
/// that walks the streets.
class HeroWardrobe {
public:
    static constexpr int kHeroCount = 5;
    static constexpr int kSkinCount = 4;
    static constexpr int kMaskCount = 3;
    static constexpr int kBandCount = 3;

    /// Rig look of each hero; hero 0 wears the gear the player picks, so its own mask is left off.
    static const std::array<HeroLook, kHeroCount>& Looks();
    /// Name of each hero, skin, mask and band as the garage shows it.
    static const std::array<std::string, kHeroCount>& HeroNames();
    static const std::array<std::string, kSkinCount>& SkinNames();
    static const std::array<std::string, kMaskCount>& MaskNames();
    static const std::array<std::string, kBandCount>& BandNames();

    /// Suit and cape texture of each skin, indexed by skin.
    static std::vector<std::shared_ptr<Texture>> BodyTextures();
    static std::vector<std::shared_ptr<Texture>> CapeTextures();

    /// Puts every mask on the rig's head and every band round its hips, all hidden
    /// (whoever dresses the hero shows the chosen ones), and hides the rig's own band.
    static void AddGear(GameObject* hero, std::vector<Ref<GameObject>>& masks, std::vector<Ref<GameObject>>& bands);
};

}  // namespace qv
