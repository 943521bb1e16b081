/*
 * Shifts the camera by one of two offsets from its resting place, chosen anew in each late update
 * from the window's shape.
 */
#include "game/menus/MenuCameraFraming.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiScreen.h"

namespace qv {

bool MenuCameraFraming::IsWide(float width, float height) { return width * 720.0f >= height * 1280.0f; }

void MenuCameraFraming::Awake() {
    // Taken once, before an offset is added; reading it again later would pile the offsets up.
    m_rest = transform()->position();
    LateUpdate();
}

void MenuCameraFraming::LateUpdate() {
    const Vector3 at = m_rest + (IsWide(UiScreen::width(), UiScreen::height()) ? wideOffset : narrowOffset);
    if ((transform()->position() - at).SqrMagnitude() > 1e-8f) transform()->SetPosition(at);
}

}  // namespace qv
