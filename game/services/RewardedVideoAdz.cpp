/*
 * Handles a rewarded video in two steps: ShowRewarded checks that a video is possible, remembers
 * the reward's name and opens the loading panel, and GiveReward later pays the remembered name and
 * forgets it. Pay turns the name into coins, power charges or a side-mission reward and returns
 * whether anything was paid. Awake publishes this object under its own type and under its
 * interface.
 */
#include "game/services/RewardedVideoAdz.h"

#include "game/core/GameSettings.h"
#include "game/core/LoadingDelay.h"
#include "game/core/PeerSeams.h"
#include "game/core/ProgressRules.h"
#include "game/core/RewardNames.h"
#include "game/menus/MenuPeers.h"
#include "game/menus/Qorvan_CarSelection.h"
#include "game/menus/Qorvan_Side_Missions_Menu.h"
#include "game/menus/StoreUI.h"
#include "game/powers/Abilities_on_Video.h"
#include "platform/services/Log.h"
#include "platform/services/Notices.h"
#include "platform/services/Reachability.h"

namespace qv {
namespace {

constexpr const char* kNoVideo = "No video to watch right now. Try again later.";
constexpr int kBigCoinVideo = 1500;
/// "100Coins" pays as much as "1000Coins".
constexpr int kCoinVideo = 1000;

using Refill = void (Abilities_on_Video::*)();

// Null means that the name is not a power reward, which lets Pay go on to the side missions. Names
// must match exactly, case included.
Refill RefillOf(std::string_view reward) {
    if (reward == RewardNames::kAddLaser) return &Abilities_on_Video::AddLaser;
    if (reward == RewardNames::kSuperKick) return &Abilities_on_Video::AddKick;
    if (reward == RewardNames::kAddRock) return &Abilities_on_Video::AddRock;
    if (reward == RewardNames::kAddRoll) return &Abilities_on_Video::AddRoll;
    return nullptr;
}

}  // namespace

void RewardedVideoAdz::Awake() {
    ins = this;
    IRewardedVideo::ins = this;
    // Looked up once; ShowRewarded and Claim_Skip both rely on this result.
    mediation = Peers::Anywhere<IAdvertManager>(this);
}

void RewardedVideoAdz::ShowRewarded(std::string_view reward) {
    const std::string wanted(reward);
    std::string why;
    // The tests form a chain, so only the first obstacle is logged even when several apply.
    if (!GameSettings::Get().rewardedAds) {
        why = "rewarded videos are switched off in the settings";
    } else if (!mediation) {
        why = "no advert manager";
    } else if (!Reachability::IsOnline()) {
        why = "no network";
    }
    if (!why.empty()) {
        Log::Info("RewardedVideoAdz: " + why + ", so the \"" + wanted + "\" video is not shown");
        // The button did nothing else, so the player hears why.
        Notices::Post(kNoVideo);
        return;
    }
    GameObject* panel = loadingPanel.Get();
    LoadingDelay* delay = panel ? panel->GetComponent<LoadingDelay>() : nullptr;
    if (!delay) {
        Log::Warning("RewardedVideoAdz '" + name() + "': loadingPanel has no LoadingDelay; the \"" + wanted +
                     "\" video can't be shown");
        return;
    }
    // The name and the flag are set before the panel is activated, so code that activation runs
    // already sees them.
    rewardType = wanted;
    delay->IsRewardVideo = true;
    panel->SetActive(true);
    Log::Info("LoadRewarded");
}

bool RewardedVideoAdz::Pay(std::string_view reward) {
    if (reward == RewardNames::k1500Coins) {
        ProgressRules::AddCoins(kBigCoinVideo);
        // The coins are paid whether or not the car screen is live; only the skip needs it.
        if (Qorvan_CarSelection* cars = Qorvan_CarSelection::ins.Get()) cars->Skip();
        return true;
    }
    if (reward == RewardNames::k1000Coins || reward == RewardNames::k100Coins) {
        ProgressRules::AddCoins(kCoinVideo);
        return true;
    }
    if (Refill refill = RefillOf(reward)) {
        Abilities_on_Video* charges = Abilities_on_Video::_instance.Get();
        if (!charges) {
            Log::Info("RewardedVideoAdz: the \"" + std::string(reward) + "\" reward came with no power charges live");
            return false;
        }
        (charges->*refill)();
        return true;
    }
    // A recognised name is not enough: it counts as paid only while the side-missions menu is
    // live.
    if (Qorvan_Side_Missions_Menu::GiveReward(reward)) return Qorvan_Side_Missions_Menu::ins.Get() != nullptr;
    return false;
}

void RewardedVideoAdz::GiveReward() {
    if (!rewardType.empty()) {
        if (Pay(rewardType)) {
            Log::Info("RewardedVideoAdz: paid \"" + rewardType + "\"");
        } else {
            Log::Info("RewardedVideoAdz: \"" + rewardType + "\" pays nothing here");
        }
    }
    // Whatever this dispatcher paid, a live coin store pays its own pending reward.
    if (ICoinStore* store = Peers::Published<ICoinStore::instance, StoreUI>()) store->GiveReward();
    // Cleared even when nothing was paid, so a second call cannot pay the same name again.
    rewardType.clear();
}

// Skips without a video, but only when no advert manager was found; with one present this does
// nothing.
void RewardedVideoAdz::Claim_Skip() {
    if (mediation) return;
    if (Qorvan_CarSelection* cars = Qorvan_CarSelection::ins.Get()) cars->Skip();
}

}  // namespace qv
