#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/menus/MenuPeers.h"
#include "game/services/IAdvertManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace qv {

/// The coin store panel of the menu screens: one sideways scroll view with the coins,
/// gems and videos sections, a tab per section whose highlight (and the background's
/// tint) follows the scroll, and in the videos section a ladder of rewarded-video
/// buttons. Each watched video pays its rung (coins, diamonds or a hero) and opens the
/// next rung; the ladder's progress is the stored "UnlockedVideoBtns".
///
/// A ladder press only asks for the video (through the store's loading panel); the
/// payout comes later, when the rewarded-video dispatcher calls GiveReward after the
/// video was watched, so nothing is paid for a video that was closed early.
class StoreUI : public ICoinStore {
public:
    enum class Section { Coins, Gems, Videos };

    /// Right edges of the coins and gems sections on the scroll position (inclusive).
    static constexpr float kCoinsEnd = 0.28f;
    static constexpr float kGemsEnd = 0.68f;
    /// Seconds the coin burst shows after a coin reward.
    static constexpr float kCoinBurstSeconds = 3.0f;

    /// Held for the scene (the swipe hint).
    Ref<GameObject> indicator;
    /// Section tabs; the first child of each is its highlight.
    Ref<GameObject> coinBtn;
    Ref<GameObject> gemsBtn;
    Ref<GameObject> videosBtn;
    /// The three sections side by side.
    Ref<ScrollRect> shopSlider;
    /// The store's background, tinted per section.
    Ref<Image> BackGroud;
    /// The advert manager, looked up each time the store opens; empty means no videos.
    Ref<IAdvertManager> mediation;
    /// Key of the video reward waiting for its payout; empty when none.
    std::string rewardType;
    /// The loading panel (with its LoadingDelay) that shows the video when its bar fills.
    Ref<GameObject> loadingPanel;
    /// The reward ladder, in ladder order.
    std::vector<Ref<Button>> videoAdsBtns;
    /// Shown for a while after a coin reward.
    Ref<GameObject> Coin_Particles;
    /// Highest ladder index open, as last read from the store.
    int unlockBtns = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    /// A tab's handler: scrolls to `pos` (0 left end .. 1 right end) and shows that section.
    void SelectSection(float pos);
    /// Shows the highlight and tint of the section the scroll view is at.
    void AdjustScrollPoition();
    /// A ladder button's handler: asks for the video of reward `reward`.
    void ShowRewarded(std::string_view reward);
    void GiveReward() override;
    /// Makes ladder buttons 0 to the stored "UnlockedVideoBtns" pressable.
    void VideoBtnsStatus();
    void Coin_Particles_On();
    void Coin_Particles_Off();

    /// The section at scroll position `p`; none for a position that is not a number.
    static std::optional<Section> SectionAt(float p);
    /// The background tint of a section.
    static Color TintOf(Section section);
    /// The section whose highlight shows now, if one does.
    std::optional<Section> ShownSection() const;

private:
    void ShowSection(float p);
    /// Pays `key` by the store's table; true when it was a coin reward.
    bool Pay(const std::string& key);
};

}  // namespace qv
