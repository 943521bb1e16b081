#pragma once
#include <string>
#include <string_view>

#include "game/services/IAdvertManager.h"
#include "game/services/RewardedVideoPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The scene's rewarded videos and what each pays. A button asks for a video by its
/// reward name; the name waits in `rewardType` while the loading panel fills and the
/// advert manager plays the video. Only when the player has watched it to the end does
/// the manager hand it back (through the panel's reward callback) and GiveReward pay:
///
///   "1500Coins"                  1500 coins (and closes the car screen's short-of-coins pop-up)
///   "1000Coins", "100Coins"      1000 coins each
///   "AddLaser", "SuperKick",
///   "AddRock", "AddRoll"         refill that power to 2 charges, in the city
///   "Robbery", "Gangster",
///   "PoliceChase"                open that side mission's lock, on the main menu
///
/// After its own payout it always lets a live coin store pay the store's own pending
/// reward. Without an advert manager, a network or the rewarded placement switched on,
/// a request does nothing.
class RewardedVideoAdz : public IRewardedVideo {
public:
    Ref<IAdvertManager> mediation;
    /// The reward waiting for its video; empty when none.
    std::string rewardType;
    /// The advert loading panel (with its LoadingDelay) that plays the video.
    Ref<GameObject> loadingPanel;

    /// The dispatcher that woke last.
    static inline Ref<RewardedVideoAdz> ins;

    void Awake() override;

    /// A reward button: asks for the video that pays `reward`.
    void ShowRewarded(std::string_view reward);
    void ShowRewardedVideo(std::string_view rewardType) override { ShowRewarded(rewardType); }
    /// The video was watched to its end: pays `rewardType`, then the coin store's reward.
    void GiveReward() override;
    /// A claim button without adverts: closes the car screen's pop-up when there is no
    /// advert manager at all.
    void Claim_Skip();

    /// Pays one reward name by the table above; false for a name it does not know
    /// (or one whose screen is not live).
    static bool Pay(std::string_view reward);
};

}  // namespace qv
