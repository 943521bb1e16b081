/*
 * Holds the colour tables and names behind the heroes' looks and builds the textures and gear
 * parts that a hero can be dressed with. The tables are function-local statics, built on first use
 * and then shared, and are tied together by index alone: entry i of a name list belongs to entry i
 * of the matching colours, so both must be reordered together. Textures and gear are made anew on
 * each call, and AddGear hands its parts back through the caller's lists.
 */
#include "game/assets/HeroWardrobe.h"

#include <utility>

#include "game/assets/PropBuilder.h"
#include "platform/core/GameObject.h"

namespace qv {
namespace {

// Two colours per skin, in the order of SkinNames. Suit and cape both draw on this table, so a
// changed pair recolours both.
const std::array<std::pair<Color, Color>, HeroWardrobe::kSkinCount>& SkinColors() {
    static const std::array<std::pair<Color, Color>, HeroWardrobe::kSkinCount> skins = {{
        {{1.0f, 1.0f, 1.0f}, {0.85f, 0.85f, 0.85f}},
        {{0.3f, 0.3f, 0.35f}, {0.15f, 0.15f, 0.18f}},
        {{0.95f, 0.85f, 0.3f}, {0.8f, 0.55f, 0.15f}},
        {{0.4f, 0.9f, 1.0f}, {0.2f, 0.5f, 0.9f}},
    }};
    return skins;
}

}  // namespace

const std::array<HeroLook, HeroWardrobe::kHeroCount>& HeroWardrobe::Looks() {
    static const std::array<HeroLook, kHeroCount> looks = {{
        {{0.75f, 0.1f, 0.12f}, {0.1f, 0.2f, 0.65f}, {0.85f, 0.66f, 0.5f}, false, true, {0.95f, 0.8f, 0.15f}},
        {{0.7f, 0.12f, 0.08f}, {0.95f, 0.75f, 0.2f}, {0.85f, 0.66f, 0.5f}, true, false, {0.3f, 0.3f, 0.3f}},
        {{0.12f, 0.25f, 0.7f}, {0.8f, 0.1f, 0.1f}, {0.9f, 0.72f, 0.58f}, false, true, {0.95f, 0.85f, 0.2f}},
        {{0.25f, 0.55f, 0.2f}, {0.35f, 0.2f, 0.45f}, {0.35f, 0.6f, 0.3f}, false, false, {0.4f, 0.25f, 0.15f}},
        {{0.45f, 0.2f, 0.55f}, {0.3f, 0.65f, 0.25f}, {0.95f, 0.95f, 0.95f}, true, false, {0.9f, 0.5f, 0.1f}},
    }};
    return looks;
}

// Same order as Looks: index 3 is "Bulwark" here and the fourth row there.
const std::array<std::string, HeroWardrobe::kHeroCount>& HeroWardrobe::HeroNames() {
    static const std::array<std::string, kHeroCount> names = {"Vosk", "Forgeheart", "Skyward", "Bulwark", "Jester"};
    return names;
}

const std::array<std::string, HeroWardrobe::kSkinCount>& HeroWardrobe::SkinNames() {
    static const std::array<std::string, kSkinCount> names = {"Classic", "Shadow", "Gilded", "Frost"};
    return names;
}

const std::array<std::string, HeroWardrobe::kMaskCount>& HeroWardrobe::MaskNames() {
    static const std::array<std::string, kMaskCount> names = {"Visor", "Night", "Chrome"};
    return names;
}

const std::array<std::string, HeroWardrobe::kBandCount>& HeroWardrobe::BandNames() {
    static const std::array<std::string, kBandCount> names = {"Gold", "Jade", "Ruby"};
    return names;
}

std::vector<std::shared_ptr<Texture>> HeroWardrobe::BodyTextures() {
    std::vector<std::shared_ptr<Texture>> textures;
    for (const auto& [a, b] : SkinColors()) textures.push_back(Texture::Checker(32, 32, 4, a, b));
    return textures;
}

std::vector<std::shared_ptr<Texture>> HeroWardrobe::CapeTextures() {
    std::vector<std::shared_ptr<Texture>> textures;
    // The pair goes in swapped, b before a, unlike in the suit's checker.
    for (const auto& [a, b] : SkinColors()) textures.push_back(Texture::Gradient(8, 32, b, a));
    return textures;
}

// The rig must have parts named "Head" and "Hips", as both are used unchecked; "Band" may be
// absent. Parts are appended, so list index equals mask or band number only if the lists come in
// empty.
void HeroWardrobe::AddGear(GameObject* hero, std::vector<Ref<GameObject>>& masks, std::vector<Ref<GameObject>>& bands) {
    static const std::array<Color, kMaskCount> maskColors = {
        {{0.1f, 0.2f, 0.65f}, {0.05f, 0.05f, 0.05f}, {0.85f, 0.85f, 0.9f}}};
    static const std::array<Color, kBandCount> bandColors = {
        {{0.95f, 0.8f, 0.15f}, {0.2f, 0.7f, 0.3f}, {0.85f, 0.2f, 0.6f}}};
    GameObject* head = hero->FindInHierarchy("Head");
    GameObject* hips = hero->FindInHierarchy("Hips");
    if (GameObject* stock = hero->FindInHierarchy("Band")) stock->SetActive(false);
    // All masks share one place and size on the head, so showing two at once would make them
    // overlap. The same goes for the bands on the hips.
    for (int i = 0; i < kMaskCount; ++i) {
        GameObject* mask =
            PropBuilder::Part(head->transform(), "Mask_" + std::to_string(i), PrimitiveType::Box, {0.0f, 0.2f, 0.115f},
                              {0.22f, 0.07f, 0.05f}, PropBuilder::Lit(maskColors[static_cast<std::size_t>(i)], 0.4f));
        mask->SetActive(false);
        masks.emplace_back(mask);
    }
    for (int i = 0; i < kBandCount; ++i) {
        GameObject* band =
            PropBuilder::Part(hips->transform(), "Band_" + std::to_string(i), PrimitiveType::Box, {0.0f, 0.1f, 0.0f},
                              {0.39f, 0.08f, 0.25f}, PropBuilder::Lit(bandColors[static_cast<std::size_t>(i)], 0.5f));
        band->SetActive(false);
        bands.emplace_back(band);
    }
}

}  // namespace qv
