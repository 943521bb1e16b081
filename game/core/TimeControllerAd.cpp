/*
 * Advances the advert countdown each frame through the same CountdownClock::Step.
 */
#include "game/core/TimeControllerAd.h"

#include "game/core/CountdownClock.h"

namespace qv {

void TimeControllerAd::Update() { CountdownClock::Step(timeToCompleteLevel, starttimer, timeTM.Get()); }

}  // namespace qv
