/*
 * Turns three menu buttons into mission launches by way of stored flags. Each entry goes through
 * Choose, which refuses locked or repeated choices, sets one flag and loads the gameplay scene.
 * Each lock is opened by a reward that arrives through the static GiveReward, which finds the live
 * panel through the shared reference. Lock state is simply whether the lock object is active, so
 * it lasts no longer than the panel.
 */
#include "game/menus/Qorvan_Side_Missions_Menu.h"

#include <string>

#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/RewardNames.h"
#include "game/core/SceneNames.h"
#include "game/powers/PowerPeers.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Notices.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

// These are positions in Buttons, so whoever fills that list must add the locks in this order.
constexpr int kRobberyLock = 0;
constexpr int kGangsterLock = 1;
constexpr int kPoliceChaseLock = 2;

}  // namespace

void Qorvan_Side_Missions_Menu::Awake() { ins = this; }

void Qorvan_Side_Missions_Menu::Start() { ClearFlags(); }

void Qorvan_Side_Missions_Menu::OnDisable() {
    CancelInvoke();
    StopAllCoroutines();
}

void Qorvan_Side_Missions_Menu::ClearFlags() {
    // Runs once per panel object, whether Start or Choose gets here first, so a later Start cannot
    // wipe a flag that has just been set.
    if (m_flagsCleared) return;
    m_flagsCleared = true;
    Prefs::SetInt(ProgressKeys::kRobbery, 0);
    Prefs::SetInt(ProgressKeys::kGangsterChase, 0);
    Prefs::SetInt(ProgressKeys::kPoliceChase, 0);
}

bool Qorvan_Side_Missions_Menu::Locked(int index) const {
    // An index without a lock button counts as open, and so does an entry whose lock object is
    // gone.
    if (index < 0 || static_cast<std::size_t>(index) >= Buttons.size()) return false;
    const GameObject* lock = Buttons[static_cast<std::size_t>(index)].Get();
    // The lock's own active state is read, not its visibility, so hiding the whole panel does not
    // make an entry look unlocked.
    return lock && lock->activeSelf();
}

void Qorvan_Side_Missions_Menu::Choose(int index, std::string_view flag) {
    if (m_chosen) {
        Log::Info("side missions: a mission is already loading; \"" + std::string(flag) + "\" ignored");
        return;
    }
    if (Locked(index)) {
        Log::Info("side missions: \"" + std::string(flag) + "\" is still locked");
        return;
    }
    // A choice made before the panel's first frame must not be cleared by it.
    ClearFlags();
    // Nothing resets this, so one panel object launches at most one mission and a second click
    // cannot set a second flag while the scene loads.
    m_chosen = true;
    Prefs::SetInt(flag, 1);
    SceneManager::LoadScene(SceneNames::kGamePlay);
}

void Qorvan_Side_Missions_Menu::Bank_Robbery_Mission() { Choose(kRobberyLock, ProgressKeys::kRobbery); }

void Qorvan_Side_Missions_Menu::Gangster_Chase() { Choose(kGangsterLock, ProgressKeys::kGangsterChase); }

void Qorvan_Side_Missions_Menu::Police_Chase() { Choose(kPoliceChaseLock, ProgressKeys::kPoliceChase); }

void Qorvan_Side_Missions_Menu::Unlock(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Buttons.size()) return;
    if (GameObject* lock = Buttons[static_cast<std::size_t>(index)].Get()) lock->SetActive(false);
}

void Qorvan_Side_Missions_Menu::Robbery_Reward() { Unlock(kRobberyLock); }

void Qorvan_Side_Missions_Menu::Gangster_Reward() { Unlock(kGangsterLock); }

void Qorvan_Side_Missions_Menu::Police_Chase_Reward() { Unlock(kPoliceChaseLock); }

void Qorvan_Side_Missions_Menu::Watch_Video(std::string_view rewardType) {
    // The lock is not touched here even when a video is available; it opens only when the reward
    // comes back through GiveReward.
    if (IRewardedVideo* videos = Peers::Published<IRewardedVideo::ins>(this)) {
        videos->ShowRewardedVideo(rewardType);
        return;
    }
    Log::Info("side missions: no rewarded videos in this scene, so the \"" + std::string(rewardType) +
              "\" lock stays shut");
    Notices::Post("No video to watch right now. Try again later.");
}

bool Qorvan_Side_Missions_Menu::GiveReward(std::string_view rewardType) {
    void (Qorvan_Side_Missions_Menu::*reward)() = nullptr;
    if (rewardType == RewardNames::kRobbery) reward = &Qorvan_Side_Missions_Menu::Robbery_Reward;
    if (rewardType == RewardNames::kGangster) reward = &Qorvan_Side_Missions_Menu::Gangster_Reward;
    if (rewardType == RewardNames::kPoliceChase) reward = &Qorvan_Side_Missions_Menu::Police_Chase_Reward;
    // The type is settled before the panel is looked up, so false means only "not a side-mission
    // reward" and a missing panel still yields true.
    if (!reward) return false;
    if (Qorvan_Side_Missions_Menu* menu = ins.Get()) {
        (menu->*reward)();
    } else {
        Log::Info("side missions: the \"" + std::string(rewardType) +
                  "\" reward came after the menu closed; nothing opens");
    }
    return true;
}

}  // namespace qv
