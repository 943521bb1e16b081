/*
 * Takes the UI elements under the middle of the screen and answers true at the first one whose
 * rectangle spans half the screen or more in both width and height.
 */
#include "app/runner/MouseCapture.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"

namespace qv {

bool MouseCapture::PanelOpen(float screenWidth, float screenHeight) {
    const Vector2 middle(screenWidth * 0.5f, screenHeight * 0.5f);
    for (GameObject* element : UiEventSystem::ElementsAt(middle, screenWidth, screenHeight)) {
        const RectTransform* rect = element->GetComponent<RectTransform>();
        // An element without a RectTransform has no size to judge.
        if (!rect) continue;
        const Rect r = rect->ComputeScreenRect(screenWidth, screenHeight);
        if (r.width >= screenWidth * 0.5f && r.height >= screenHeight * 0.5f) return true;
    }
    return false;
}

}  // namespace qv
