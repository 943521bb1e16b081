/*
 * Opens the web pages set in GameSettings, reading the address anew at each call.
 */
#include "game/menus/MenuLinks.h"

#include "game/core/GameSettings.h"
#include "platform/services/Platform.h"

namespace qv {

void MenuLinks::RateUs() { Platform::OpenUrl(GameSettings::Get().rateUsUrl); }

void MenuLinks::MoreGames() { Platform::OpenUrl(GameSettings::Get().moreGamesUrl); }

}  // namespace qv
