#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// The main menu's side-missions panel: three story missions replayed straight from
/// the menu (bank robbery, gangster chase, police chase), each under a lock button
/// that a rewarded video opens. Choosing an open one stores its side-mission flag and
/// loads the city, where Side_Missions starts that mission at once and its reward
/// panel's NEXT comes back here. The first time the panel shows after the menu opens
/// it clears all three flags, so the one chosen is the only one set. The locks are
/// not stored: every time the menu opens they are back.
class Qorvan_Side_Missions_Menu : public Component {
public:
    /// Lock buttons over the bank robbery, gangster chase and police chase entries.
    std::vector<Ref<GameObject>> Buttons;

    /// The live panel, set when it wakes; empty once the menu has gone.
    static inline Ref<Qorvan_Side_Missions_Menu> ins;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    /// The three entries: store the flag and load "GamePlayScene". An entry still under
    /// its lock, or any entry once one has been chosen, changes nothing.
    void Bank_Robbery_Mission();
    void Gangster_Chase();
    void Police_Chase();

    /// Rewards of the videos watched for the locks: each opens lock 0, 1 or 2.
    void Robbery_Reward();
    void Gangster_Reward();
    void Police_Chase_Reward();

    /// A lock button: asks the rewarded videos for `rewardType` ("Robbery", "Gangster",
    /// "PoliceChase"). With no video to show, the player is told so and nothing opens.
    void Watch_Video(std::string_view rewardType);

    /// Pays a watched video's side-mission reward to the live panel; true when
    /// `rewardType` is one of the three, whether or not a panel was there to open.
    static bool GiveReward(std::string_view rewardType);

    /// Whether lock `index` still covers its entry.
    bool Locked(int index) const;

private:
    void Choose(int index, std::string_view flag);
    void Unlock(int index);
    void ClearFlags();

    bool m_flagsCleared = false;
    bool m_chosen = false;
};

}  // namespace qv
