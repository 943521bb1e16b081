/*
 * Passes its time, shared flag and label to CountdownClock::Step each frame.
 */
#include "game/core/TimeController.h"

#include "game/core/CountdownClock.h"

namespace qv {

void TimeController::Update() { CountdownClock::Step(timeToCompleteLevel, starttimer, timeTM.Get()); }

}  // namespace qv
