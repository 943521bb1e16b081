#pragma once
#include "platform/core/GameObject.h"
#include "platform/ui/UiFactory.h"

namespace qv {

class Qorvan_GameManager;

/// Puts the advert placements on the screens: the banner over the city's HUD and the
/// menus, the timed advert break and the rewarded videos in the city, the medium
/// rectangle on the menu's loading screens, an interstitial with the level's result.
class AdsBuilder {
public:
    /// Seconds of play before the city's first advert break.
    static constexpr float kFirstBreakAfter = 200.0f;

    /// Everything the city shows; the controller's panels and flight controls must be built.
    static void Gameplay(Qorvan_GameManager* game);
    /// A menu screen's banner and its rewarded videos, whose loading panel goes on top
    /// of `canvas` (so build it last).
    static void Menu(UiParent canvas);
    /// A menu screen's banner alone.
    static void Banner();
    /// The medium rectangle while `panel` shows.
    static void MediumRectangleOn(GameObject* panel);
    /// A loading panel for rewarded videos, hidden, as the last child of `parent`.
    static GameObject* VideoLoadingPanel(UiParent parent);
};

}  // namespace qv
