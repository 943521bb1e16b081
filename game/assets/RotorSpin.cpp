/*
 * Turns its object by speed times frame time, independent of frame rate.
 */
#include "game/assets/RotorSpin.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace qv {

void RotorSpin::Update() { transform()->Rotate(axis, degreesPerSecond * Time::deltaTime()); }

}  // namespace qv
