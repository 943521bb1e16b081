/*
 * Copies the scene's identifier into the stored preferences at each wake, replacing any earlier
 * value.
 */
#include "game/services/GameId.h"

#include "game/core/ProgressKeys.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {

void GameId::Awake() {
    Log::Info(gameid);
    Prefs::SetString(ProgressKeys::kGameId, gameid);
}

}  // namespace qv
