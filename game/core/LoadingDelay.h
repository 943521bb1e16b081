#pragma once
#include "game/services/IAdvertManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qv {

/// The short loading panel shown before an advert. The owner sets IsInterStitial
/// or IsRewardVideo and shows the panel; its bar fills (about 1.43 s at the default
/// speed), then, when the advert manager is there and the network is up, the
/// interstitial or the rewarded video is shown and the panel hides itself. Hiding
/// clears both flags, so the owner sets one again before every showing.
class LoadingDelay : public Component {
public:
    static constexpr float kDefaultLoadingTime = 7.0f;

    /// The advert manager, looked up each time the panel is shown; empty means no advert.
    Ref<IAdvertManager> mediation;
    /// The bar has filled during this showing.
    bool once = false;
    /// The bar: its fill amount.
    Ref<Image> SliderBar;
    Ref<Text> loadingText;
    /// Show an interstitial when the bar is full.
    bool IsInterStitial = false;
    /// Show a rewarded video when the bar is full (the interstitial wins when both are set).
    bool IsRewardVideo = false;
    /// Fill speed: the bar grows by a tenth of this per second.
    float Loading_Time = kDefaultLoadingTime;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    /// The rewarded video was watched to its end: hands the reward to the game's
    /// rewarded-video dispatcher.
    void GiveReward();

private:
    static void PayReward();

    float m_fill = 0.0f;
};

}  // namespace qv
