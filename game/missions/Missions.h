#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace qv {

class Bank_manager;
class Club_manager;
class Bomb_Blast_manager;
class FightEnemy_Manager;
class Kill_Civilians_Manager;
class CheckPoint_Manager;
class Side_Missions;
class GameObject;
class Qorvan_GameManager;

/// What Missions::Build made, for the scene builder and the tests.
struct MissionSet {
    Bank_manager* bank = nullptr;
    Club_manager* club = nullptr;
    Bomb_Blast_manager* bombBlast = nullptr;
    FightEnemy_Manager* fightEnemy = nullptr;
    Kill_Civilians_Manager* killCivilians = nullptr;
    CheckPoint_Manager* checkPoint = nullptr;
    Side_Missions* sideMissions = nullptr;
};

/// The six story missions of the city. Build turns six of the hub's mission markers
/// (children of `Mission_triggers`, already placed) into mission triggers and builds
/// what each mission shows: the demo prop, the briefing with START and SKIP, the
/// mission area with its start point and gang, the destination marker, the live
/// counter and countdown, the checkpoint route and the reward panel with NEXT; and
/// last the side-mission starter, which starts after the hub. Every other marker
/// stays a plain marker.
///
/// Marker by child index: 0 bank robbery, 4 fight enemies, 8 kill civilians, 10 club,
/// 14 checkpoint drive, 20 bomb blast (the one a new player sees first).
class Missions {
public:
    static constexpr int kBankTrigger = 0;
    static constexpr int kFightEnemyTrigger = 4;
    static constexpr int kKillCiviliansTrigger = 8;
    static constexpr int kClubTrigger = 10;
    static constexpr int kCheckPointTrigger = 14;
    static constexpr int kBombBlastTrigger = 20;
    /// Fighters in a quota mission's gang and in the fight-enemies gang.
    static constexpr int kQuotaGangSize = 5;
    static constexpr int kFightGangSize = 6;

    /// Needs the hub with its `Mission_triggers` holding at least 21 markers; `hint`
    /// is the HUD's fight hint (may be null); `checkpointRoute` the points of the
    /// drive's checkpoint markers, in driving order. Markers that are missing are
    /// logged and their mission is left out.
    static MissionSet Build(Qorvan_GameManager* game, GameObject* hint, const std::vector<Vector3>& checkpointRoute);
};

}  // namespace qv
