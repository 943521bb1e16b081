/*
 * Recomputes the camera's vertical field of view from the window's current shape on waking and in
 * each late update, so a rotated or resized window is reframed without an event.
 */
#include "game/menus/MenuCameraFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiScreen.h"

namespace qv {
namespace {

constexpr float kWideAspect = 16.0f / 9.0f;
constexpr float kDegrees = 57.2957795f;
/// No wider than this, however tall the window.
constexpr float kMaxFieldOfView = 100.0f;

}  // namespace

float MenuCameraFit::FieldOfViewFor(float fieldOfView, float aspect, float widthKept) {
    if (!(aspect > 0.0f) || aspect >= kWideAspect) return fieldOfView;
    const float halfWidth = std::tan(fieldOfView * 0.5f / kDegrees) * kWideAspect * std::clamp(widthKept, 0.0f, 1.0f);
    // With 40 degrees and 0.7 kept, a 9:16 window gets 2 * atan(0.453 / 0.5625), about 77.7
    // degrees. At 4:3 the result is about 37.5, which the lower bound raises to 40.
    return std::clamp(2.0f * std::atan(halfWidth / aspect) * kDegrees, fieldOfView, kMaxFieldOfView);
}

void MenuCameraFit::Awake() { Apply(); }

void MenuCameraFit::LateUpdate() { Apply(); }

void MenuCameraFit::Apply() {
    Camera* camera = GetComponent<Camera>();
    if (!camera || UiScreen::height() <= 0.0f) return;
    camera->SetFieldOfView(FieldOfViewFor(fieldOfView, UiScreen::width() / UiScreen::height(), widthKept));
}

}  // namespace qv
