/*
 * Each late update slides the camera along its current line from the centre to the wanted
 * distance, keeping the viewing direction.
 */
#include "game/menus/ShowroomFraming.h"

#include <algorithm>

#include "platform/ui/UiScreen.h"

namespace qv {

float ShowroomFraming::DistanceFactor(float width, float height) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative sizes.
    if (!(width > 0.0f) || !(height > 0.0f)) return 1.0f;
    // A 1920x1080 window gives 0.56, raised to 1; 1080x1920 gives about 1.78, so 9.5 becomes
    // roughly 16.9.
    return std::clamp(height / width, 1.0f, 2.5f);
}

void ShowroomFraming::LateUpdate() {
    const GameObject* target = centre.Get();
    if (!target) return;
    const Vector3 middle = target->transform()->position();
    const Vector3 offset = transform()->position() - middle;
    const float length = offset.Magnitude();
    // A camera sitting on the centre has no direction to scale, and dividing by its length would
    // blow up.
    if (length < 1e-3f) return;
    const float wanted = distance * DistanceFactor(UiScreen::width(), UiScreen::height());
    transform()->SetPosition(middle + offset * (wanted / length));
}

}  // namespace qv
