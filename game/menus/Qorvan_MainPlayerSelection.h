#pragma once
#include <string>
#include <vector>

#include "game/services/IAdvertManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace qv {

/// The hero selection screen: one hero at a time on the podium, paged through with
/// the hero buttons or the arrows (which wrap round), bought with coins, and dressed
/// in the gear panel of the hero on show. Every owned hero that is shown becomes the
/// hero of play ("Hero"); a locked one leaves the last owned hero chosen, and the
/// screen writes 5 ("none shown yet") as it starts.
///
/// Prices live under "costhero" + index (the price while locked, 0 once owned),
/// seeded once from `Cost` under "firsttimeH".
class Qorvan_MainPlayerSelection : public Component {
public:
    /// Heroes on the podium; "Hero" indexes them.
    static constexpr int kHeroCount = 5;
    /// "Hero" while no owned hero has been shown since the screen started.
    static constexpr int kNoHeroShown = 5;
    /// seconds the appearance effect stays on
    static constexpr float kVfxSeconds = 2.0f;

    /// The screen that woke last; the coin store's video reward unlocks a hero through it.
    static inline Ref<Qorvan_MainPlayerSelection> ins;

    /// Hero models; index = hero number.
    std::vector<Ref<GameObject>> Hero;
    /// One gear panel per hero, same indexing.
    std::vector<Ref<GameObject>> Hero_Selection_Panel;
    Ref<GameObject> Spider_Hero_Button;
    Ref<GameObject> Spider_Hero_Selection;
    Ref<GameObject> Iron_Hero_Button;
    Ref<GameObject> Iron_Hero_Selection;
    Ref<GameObject> Super_Hero_Button;
    Ref<GameObject> Super_Hero_Selection;
    Ref<GameObject> Hulk_Hero_Button;
    Ref<GameObject> Hulk_Hero_Selection;
    Ref<GameObject> Joker_Hero_Button;
    Ref<GameObject> Joker_Hero_Selection;
    /// Entry 0 plays when a hero is shown.
    std::vector<Ref<GameObject>> Vfx;
    /// Price of each hero in coins, from the scene; reloaded from the store at start.
    std::vector<int> Cost;
    /// Price of the hero on show; empty when owned.
    Ref<Text> Hero_Price;
    Ref<GameObject> Selected_Hero;
    /// The hero on show.
    int i = 0;
    Ref<GameObject> Select_Button;
    Ref<GameObject> buybutton;
    Ref<GameObject> Customize_Button;
    Ref<Text> Cash_Text;
    Ref<Text> Diamond_Text;
    Ref<IAdvertManager> mediation;
    /// Shown when the coins fall short of a price.
    Ref<GameObject> Mini_Store_Panel;
    /// Names the hero on show, from `heroNames`; may be empty.
    Ref<Text> Hero_Name;
    std::vector<std::string> heroNames;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// Shows the buy or select state of hero `index`; an owned hero becomes the choice.
    void Hero_Selected(int index);
    void Spider_Hero();
    void Iron_Hero();
    void Super_Hero();
    void Hulk_Hero();
    void Joker_Hero();
    /// The arrows: the next or previous hero, round from the last to the first and back.
    void Next_Hero();
    void Previous_Hero();
    /// Buys the hero on show with coins.
    void buygun();
    /// Opens the gear panel of the hero on show and hides the browsing interface.
    void Customize();
    void Next();
    void Back();
    void VFX_ON();
    void VFX_Off();
    /// Hero 3 becomes owned (the coin store's video reward); the labels stay as they are.
    void Unlock_Jacky_Hero();

private:
    void ShowHero(int index);
};

}  // namespace qv
