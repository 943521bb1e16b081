/*
 * Reads the stored side-mission flags once at scene start and hands each one that is set to its
 * quota mission. The managers are found through their static ins references, which their Awake
 * must have filled before this Start runs.
 */
#include "game/missions/Side_Missions.h"

#include <string>
#include <string_view>

#include "game/core/ProgressKeys.h"
#include "game/missions/QuotaMissions.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

void StartIfChosen(std::string_view flag, QuotaMissionManager* mission) {
    // The flag is only read, not cleared: the mission's next button reads it again to choose the
    // main menu over the city.
    if (Prefs::GetInt(flag) != 1) return;
    if (!mission) {
        Log::Warning("side missions: \"" + std::string(flag) + "\" is set but its mission is not in this scene");
        return;
    }
    Log::Info("side missions: starting " + mission->name() + " for \"" + std::string(flag) + "\"");
    mission->Start_Mission();
}

}  // namespace

void Side_Missions::Start() {
    const bool chosen = Prefs::GetInt(ProgressKeys::kRobbery) == 1 ||
                        Prefs::GetInt(ProgressKeys::kGangsterChase) == 1 ||
                        Prefs::GetInt(ProgressKeys::kPoliceChase) == 1;
    if (!chosen) return;
    if (Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) == 0) {
        Log::Info("side missions: the intro comes first; the side mission starts once the city opens");
        return;
    }
    StartIfChosen(ProgressKeys::kRobbery, Bank_manager::ins.Get());
    StartIfChosen(ProgressKeys::kGangsterChase, Bomb_Blast_manager::ins.Get());
    StartIfChosen(ProgressKeys::kPoliceChase, Club_manager::ins.Get());
}

}  // namespace qv
