/*
 * Keeps an element at one of two places by the window's shape, writing its rect and scale again
 * every frame, so changes made to them elsewhere do not last.
 */
#include "game/menus/MenuPortraitPlace.h"

#include "game/menus/MenuCanvasScaler.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"

namespace qv {

bool MenuPortraitPlace::IsPortrait(float width, float height) {
    // A match below one half means the width rules the layout.
    return MenuCanvasScaler::MatchFor(width, height) < 0.5f;
}

void MenuPortraitPlace::Awake() { Apply(); }

void MenuPortraitPlace::LateUpdate() { Apply(); }

void MenuPortraitPlace::Apply() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const bool upright = IsPortrait(UiScreen::width(), UiScreen::height());
    rect->Apply(upright ? portrait : landscape);
    const float scale = upright ? portraitScale : 1.0f;
    transform()->SetLocalScale({scale, scale, 1.0f});
}

}  // namespace qv
