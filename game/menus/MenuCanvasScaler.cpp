/*
 * Rewrites the canvas's match value from the window and reference sizes on waking and in each late
 * update, and keeps no state of its own.
 */
#include "game/menus/MenuCanvasScaler.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiScreen.h"

namespace qv {

float MenuCanvasScaler::MatchFor(float width, float height, float referenceWidth, float referenceHeight) {
    if (width <= 0.0f || height <= 0.0f || referenceWidth <= 0.0f || referenceHeight <= 0.0f) return 1.0f;
    // Cross-multiplied to compare shapes without dividing: 1920x1080 gives 1382400 on both sides,
    // so 1; 800x1280 gives 576000 against 1638400, so 0.
    return width * referenceHeight >= height * referenceWidth ? 1.0f : 0.0f;
}

void MenuCanvasScaler::Awake() { Apply(); }

// After the frame's updates, before drawing and the next frame's pointer events.
void MenuCanvasScaler::LateUpdate() { Apply(); }

void MenuCanvasScaler::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    canvas->matchWidthOrHeight =
        MatchFor(UiScreen::width(), UiScreen::height(), canvas->referenceResolution.x, canvas->referenceResolution.y);
}

}  // namespace qv
