/*
 * Drives the coin store along two paths. A tab press moves the scroll view, then the position read
 * back from it picks the section whose highlight and tint show. A ladder press records the reward
 * key and opens the loading panel; GiveReward later takes that key, Pay writes the balance and the
 * ladder index to Prefs, and VideoBtnsStatus reads the index back to open buttons. The ladder's
 * progress therefore lives in Prefs, while the shown section lives in the highlight objects
 * themselves.
 */
#include "game/menus/StoreUI.h"

#include <algorithm>
#include <cmath>

#include "game/core/LoadingDelay.h"
#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/RewardNames.h"
#include "game/menus/Qorvan_MainPlayerSelection.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

/// What a store video pays: coins or diamonds, and the ladder index it opens up to.
struct LadderReward {
    std::string_view key;
    std::string_view balance;
    int amount;
    // Written to kUnlockedVideoBtns as it stands: 1 opens buttons 0 and 1, 6 opens buttons 0 to 6.
    int unlocks;
};

constexpr LadderReward kRewards[] = {
    {RewardNames::k500Coins, ProgressKeys::kCash, 500, 1},
    {RewardNames::k1500Coins, ProgressKeys::kCash, 1500, 2},
    {RewardNames::k3000Coins, ProgressKeys::kCash, 3000, 3},
    {RewardNames::k5000Coins, ProgressKeys::kCash, 5000, 4},
    {RewardNames::k100Diamonds, ProgressKeys::kDiamond, 100, 5},
    {RewardNames::k1500Diamonds, ProgressKeys::kDiamond, 1500, 6},
};

void Highlight(const Ref<GameObject>& tab, bool on) {
    GameObject* button = tab.Get();
    if (!button || button->childCount() == 0) return;
    button->GetChild(0)->SetActive(on);
}

// The highlight child's active flag is the sole record of the shown section, so a tab without a
// child reads as not shown.
bool Highlighted(const Ref<GameObject>& tab) {
    GameObject* button = tab.Get();
    return button && button->childCount() > 0 && button->GetChild(0)->activeSelf();
}

}  // namespace

void StoreUI::Awake() {
    if (!instance) instance = this;
}

void StoreUI::Start() {
    // Default for a store with no scroll view or no usable position, where the adjustment below
    // changes nothing.
    Highlight(coinBtn, true);
    Highlight(gemsBtn, false);
    Highlight(videosBtn, false);
    // A tab pressed in the frame the store opened has already moved the view.
    AdjustScrollPoition();
}

void StoreUI::OnEnable() {
    mediation = Peers::Anywhere<IAdvertManager>(this);
    VideoBtnsStatus();
}

std::optional<StoreUI::Section> StoreUI::SectionAt(float p) {
    // Both comparisons below are false for NaN, so without this check it would count as Videos.
    if (std::isnan(p)) return std::nullopt;
    // The edges are inclusive: 0.28 is Coins, 0.5 is Gems, 0.7 is Videos. Overscroll needs no
    // clamping, as -0.1 falls in Coins and 1.1 in Videos.
    if (p <= kCoinsEnd) return Section::Coins;
    if (p <= kGemsEnd) return Section::Gems;
    return Section::Videos;
}

Color StoreUI::TintOf(Section section) {
    if (section == Section::Gems) return Color32(104, 83, 0, 255).ToColor();
    return Color32(255, 255, 255, 255).ToColor();
}

std::optional<StoreUI::Section> StoreUI::ShownSection() const {
    if (Highlighted(coinBtn)) return Section::Coins;
    if (Highlighted(gemsBtn)) return Section::Gems;
    if (Highlighted(videosBtn)) return Section::Videos;
    return std::nullopt;
}

void StoreUI::SelectSection(float pos) {
    if (ScrollRect* slider = shopSlider.Get()) {
        // A tab press ends a flick still under way, or it would carry the view off again.
        slider->StopMovement();
        slider->SetHorizontalNormalizedPosition(pos);
    }
    AdjustScrollPoition();
}

void StoreUI::AdjustScrollPoition() {
    if (ScrollRect* slider = shopSlider.Get()) ShowSection(slider->horizontalNormalizedPosition());
}

void StoreUI::ShowSection(float p) {
    const std::optional<Section> section = SectionAt(p);
    if (!section) return;
    Highlight(coinBtn, *section == Section::Coins);
    Highlight(gemsBtn, *section == Section::Gems);
    Highlight(videosBtn, *section == Section::Videos);
    if (Image* background = BackGroud.Get()) background->color = TintOf(*section);
}

void StoreUI::ShowRewarded(std::string_view reward) {
    // Tested before rewardType is touched, so a refused press leaves no new payout waiting.
    if (!mediation || !Reachability::IsOnline()) {
        Log::Info("StoreUI '" + name() + "': " + (mediation ? "no network" : "no advert manager") + ", so the \"" +
                  std::string(reward) + "\" video was not offered");
        return;
    }
    rewardType = std::string(reward);
    GameObject* panel = loadingPanel.Get();
    if (LoadingDelay* delay = panel ? panel->GetComponent<LoadingDelay>() : nullptr) {
        // Set before the panel is activated, so code that runs on activation already sees a reward
        // video.
        delay->IsRewardVideo = true;
        panel->SetActive(true);
    } else {
        Log::Warning("StoreUI '" + name() + "': loadingPanel has no LoadingDelay; the video can't be shown");
    }
    Log::Info("LoadRewarded");
}

void StoreUI::GiveReward() {
    if (!rewardType.empty()) {
        const std::string key = rewardType;
        // Cleared before paying: a burst or a hero screen called from here must not pay twice.
        rewardType.clear();
        // Only coin rewards return true; diamonds and the hero pay without the burst.
        if (Pay(key)) Coin_Particles_On();
    }
    // Runs after Pay, so a rung it just opened becomes pressable at once, and also when no reward
    // was waiting.
    VideoBtnsStatus();
}

bool StoreUI::Pay(const std::string& key) {
    for (const LadderReward& reward : kRewards) {
        if (key != reward.key) continue;
        Prefs::SetInt(reward.balance, Prefs::GetInt(reward.balance) + reward.amount);
        // The rung's own value, not the highest seen: watching an earlier rung again lowers it.
        Prefs::SetInt(ProgressKeys::kUnlockedVideoBtns, reward.unlocks);
        Log::Info("StoreUI: paid \"" + key + "\"");
        return reward.balance == ProgressKeys::kCash;
    }
    // Not in the table, because it unlocks a hero instead of adding to a balance; the stored
    // ladder index stays as it is.
    if (key == RewardNames::kJoker) {
        if (Qorvan_MainPlayerSelection* heroes = Qorvan_MainPlayerSelection::ins.Get()) {
            heroes->Unlock_Jacky_Hero();
            Log::Info("StoreUI: paid \"Joker\"");
        } else {
            Log::Info("StoreUI: \"Joker\" pays only in the hero garage; nothing paid");
        }
        return false;
    }
    Log::Warning("StoreUI: no store reward is called \"" + key + "\"; nothing paid");
    return false;
}

void StoreUI::VideoBtnsStatus() {
    unlockBtns = Prefs::GetInt(ProgressKeys::kUnlockedVideoBtns);
    if (unlockBtns < 0) {
        // Only an edited or damaged file holds this; the first rung stays open, or the
        // ladder could never move again.
        Log::Warning("StoreUI: the stored \"UnlockedVideoBtns\" was " + std::to_string(unlockBtns) +
                     "; the ladder opens from its first video");
        unlockBtns = 0;
    }
    // The size is cast to int before subtracting, so an empty list gives -1 and the loop is
    // skipped. With 7 buttons, a stored 3 opens 0 to 3 and a stored 9 stops at 6.
    const int last = std::min(unlockBtns, static_cast<int>(videoAdsBtns.size()) - 1);
    for (int k = 0; k <= last; ++k) {
        Button* button = videoAdsBtns[static_cast<std::size_t>(k)].Get();
        if (!button) continue;
        button->interactable = true;
        // The padlock drawn over a rung that is not open yet.
        if (Transform* lock = button->transform()->Find("Lock")) lock->gameObject()->SetActive(false);
    }
}

void StoreUI::Coin_Particles_On() {
    if (GameObject* burst = Coin_Particles.Get()) burst->SetActive(true);
    Invoke(&StoreUI::Coin_Particles_Off, kCoinBurstSeconds);
}

void StoreUI::Coin_Particles_Off() {
    if (GameObject* burst = Coin_Particles.Get()) burst->SetActive(false);
    CancelInvoke();
}

}  // namespace qv
