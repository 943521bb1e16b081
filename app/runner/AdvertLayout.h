#pragma once
#include "platform/services/AdMediationSdk.h"
#include "platform/ui/Rect.h"

namespace qv {

/// Where the desktop program draws the adverts, in pixels with y down from the
/// top-left, for a screen of `width` x `height`; the window's drawing and its pointer
/// use the same rects, so a click lands on what is drawn.
struct AdvertLayout {
    /// Pixels per density-independent point (1 on a 720-pixel-high landscape window).
    static float Scale(float width, float height);
    /// A banner (320 x 50 points, or the screen's width when adaptive) or a medium
    /// rectangle (300 x 250 points) at its position.
    static Rect View(const AdViewState& view, float width, float height);
    /// The card of a full-screen advert (the screen behind it is dimmed).
    static Rect Card(float width, float height);
    /// The close button, at the card's top-right corner.
    static Rect CloseButton(float width, float height);
};

}  // namespace qv
