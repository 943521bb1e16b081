#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qv {

/// The scene's rewarded videos: screens ask for a video by reward name, and the
/// advert panel that showed it hands the watched video back for its payout. The
/// dispatcher publishes itself when it wakes; while a scene has none the pointer
/// reads empty.
class IRewardedVideo : public Component {
public:
    /// The live video player; empty while the scene has none.
    static inline Ref<IRewardedVideo> ins;

    /// Asks for a video of the reward type ("AddLaser", "SuperKick", "Robbery", "1500Coins", ...).
    virtual void ShowRewardedVideo(std::string_view rewardType) = 0;
    /// The video asked for last was watched to its end: pays its reward.
    virtual void GiveReward() = 0;

protected:
    IRewardedVideo() = default;
};

}  // namespace qv
