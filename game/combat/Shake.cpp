/*
 * Forwards a button press or effect to the shared camera shaker.
 */
#include "game/combat/Shake.h"

#include "platform/shake/Shaker.h"

namespace qv {

void Shake::UIShakeOnce() { Shaker::ShakeAll(shakePreset); }

}  // namespace qv
