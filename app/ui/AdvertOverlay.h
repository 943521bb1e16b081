#pragma once

namespace qv {

class UiDrawer;

/// Draws the adverts of the mediation service over everything else: banners and the
/// medium rectangle where they are placed (over the HUD), and a full-screen advert as a
/// house advert card for one of the game's heroes or cars with its countdown and close
/// button, on a dark screen that hides the game behind it. Rects from AdvertLayout.
struct AdvertOverlay {
    static void Draw(const UiDrawer& ui, int width, int height);
};

}  // namespace qv
