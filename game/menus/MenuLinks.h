#pragma once
#include "platform/core/Component.h"

namespace qv {

/// The link buttons of the menu screens: the game's own page and the maker's developer
/// page in the app store, opened in the system browser with the addresses of the
/// settings file (GameSettings). No reachability test: the browser says when offline.
class MenuLinks : public Component {
public:
    void RateUs();
    void MoreGames();
};

}  // namespace qv
