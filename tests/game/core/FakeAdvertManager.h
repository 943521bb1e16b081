#pragma once
#include <string>
#include <vector>

#include "game/services/IAdvertManager.h"

namespace qv::test {

/// Stands in for the advert mediation manager: records every request in order
/// ("ShowInterstitial", "ShowRewarded", "LoadRewardedAd", "HideBannerLovin") and
/// keeps the last reward callback so a test can play the end of the video.
class FakeAdvertManager : public IAdvertManager {
public:
    std::vector<std::string> calls;
    RewardUserDelegate reward;

    void ShowInterstitial() override { calls.emplace_back("ShowInterstitial"); }
    void ShowRewarded(RewardUserDelegate callback) override {
        calls.emplace_back("ShowRewarded");
        reward = std::move(callback);
    }
    void LoadRewardedAd() override { calls.emplace_back("LoadRewardedAd"); }
    void HideBannerLovin() override { calls.emplace_back("HideBannerLovin"); }
};

}  // namespace qv::test
