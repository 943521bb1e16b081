/*
 * Holds one process-wide flag, initially false, kept atomic so that reading it on one thread while
 * another sets it is well defined.
 */
#include "platform/services/ScreenSleep.h"

#include <atomic>

namespace qv {
namespace {

std::atomic<bool>& NeverSleep() {
    static std::atomic<bool> neverSleep{false};
    return neverSleep;
}

}  // namespace

void ScreenSleep::SetNeverSleep(bool neverSleep) { NeverSleep().store(neverSleep); }

bool ScreenSleep::neverSleep() { return NeverSleep().load(); }

void ScreenSleep::Reset() { NeverSleep().store(false); }

}  // namespace qv
