#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"

namespace qv {

/// A hero's gear panel on the hero selection screen, in three tabs: skins (suit, cape
/// and face textures), helmets (masks) and attack gear (bands). The podium hero wears
/// whatever is on show, owned or not; only owned items become the choice ("Gun",
/// "heads", "bands"), which level set-up puts on hero 0 in the city. Leaving a tab or
/// the panel with a locked item on show falls back to item 0 of that category.
///
/// The price keys are shared by every hero's panel: an item bought on one is owned on
/// all, and the first panel to start seeds them (under "firsttime"). A stored skin or
/// helmet price other than 0 reads as locked; a band is owned at 0 or below.
class Qorvan_GunSelection : public Component {
public:
    /// The podium hero's pose while it shows off a skin.
    static constexpr const char* kShowOffState = "Flying@Escape_F";

    /// The panel that started last.
    static inline Ref<Qorvan_GunSelection> ins;

    /// Skin textures; index = skin number.
    std::vector<std::shared_ptr<Texture>> Guns;
    /// Cape and face texture of each skin.
    std::vector<std::shared_ptr<Texture>> capes;
    std::vector<std::shared_ptr<Texture>> Face;
    std::vector<int> Damage;
    std::vector<int> Range;
    std::vector<int> Stability;
    /// Scene prices of skins, helmets and bands; reloaded from the store at start.
    std::vector<int> cost;
    std::vector<int> cost_Helmet;
    std::vector<int> cost_Band;
    /// Prices of the skin, band and helmet on show.
    Ref<Text> guncost;
    Ref<Text> bandcost;
    Ref<Text> helmet_Cost_t;
    Ref<GameObject> Buy_Button_Band;
    Ref<GameObject> Buy_Button_Helmet;
    /// The skin texture on show.
    std::shared_ptr<Texture> selectedgun;
    /// Select button of every tab, and the skin tab's buy button.
    Ref<GameObject> Select_Button;
    Ref<GameObject> buybutton;
    Ref<GameObject> mCam;
    std::shared_ptr<AudioClip> buttonSound;
    /// Body, cape and face of the podium hero; cape and face may be empty.
    Ref<Renderer> hero;
    Ref<Renderer> cape;
    Ref<Renderer> face;
    /// Helmet and band objects on the podium hero; index = item number.
    std::vector<Ref<GameObject>> heromasks;
    std::vector<Ref<GameObject>> herobands;
    /// The podium hero and its display spot.
    Ref<GameObject> Player;
    Ref<GameObject> Transform_Pos;
    /// Shown when the coins fall short of a price.
    Ref<GameObject> Buy_Pop_UP;
    /// The three tabs' contents.
    Ref<GameObject> Skins;
    Ref<GameObject> AttackGear;
    Ref<GameObject> Helmet;
    Ref<GameObject> selected_Head;
    Ref<GameObject> selected_Band;
    /// Optional second body material that follows the skin.
    std::shared_ptr<Material> Joker_Mat;
    /// The object carrying the hero selection screen.
    Ref<GameObject> Main_Hero_Selection_Panel;
    /// Skin, helmet and band on show.
    int i = 0;
    int j = 0;
    int k = 0;
    /// Plays `buttonSound`; a source that stays active while panels come and go.
    Ref<AudioSource> clickSource;

    void OnEnable() override;
    void Start() override;

    void gunselected(int index);
    void headselected(int index);
    void bandselected(int index);
    void buygun();
    void buyhelmet();
    void buyband();
    void Skins_Button();
    void Helmet_Button();
    void AttackGear_Button();
    /// Closes the panel and goes back to browsing the heroes.
    void Back_From_Customize();
    /// Dresses the podium hero in the stored skin, mask and band, as the city shows
    /// hero 0; a stored choice that names no item is logged and left off.
    void WearStored();
    /// Takes the panel's gear off the podium hero again: no mask, band or skin texture.
    /// For the heroes other than hero 0, who go into the city in their own look.
    void Undress();

private:
    void Click() const;
    void ShowTab(const Ref<GameObject>& shown);
    /// Whatever is on show and locked falls back to item 0 of its category.
    void LeaveTab();
    void ApplySkin(int index);
    void PoseOnPodium();
};

}  // namespace qv
