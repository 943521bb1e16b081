/*
 * Chooses between a shake that weakens with distance and a uniform one; the source's position is
 * read at each press.
 */
#include "game/combat/ShakeButton.h"

#include "platform/shake/Shaker.h"

namespace qv {

void ShakeButton::UIShakeOnce() {
    if (GameObject* source = fromPosition.Get()) {
        Shaker::ShakeAllFromPoint(shakePreset, source->transform()->position(), fromPositionDistance);
    } else {
        Shaker::ShakeAll(shakePreset);
    }
}

}  // namespace qv
