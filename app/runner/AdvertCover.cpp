/*
 * Moves a showing full-screen advert on by real time, keeping no state itself.
 */
#include "app/runner/AdvertCover.h"

#include "platform/services/AdMediationSdk.h"

namespace qv {

bool AdvertCover::Step(double realSeconds) {
    if (!AdMediationSdk::FullScreenShowing()) return false;
    AdMediationSdk::Advance(realSeconds);
    return true;
}

}  // namespace qv
