/*
 * Stores the believed network state in one process-wide atomic, so it can be read and set from
 * different threads without a lock. Set logs changes only, and Reset puts the default back without
 * logging.
 */
#include "platform/services/Reachability.h"

#include <atomic>
#include <string>

#include "platform/services/Log.h"

namespace qv {
namespace {

std::atomic<NetworkReachability>& State() {
    static std::atomic<NetworkReachability> state{Reachability::kDefault};
    return state;
}

}  // namespace

NetworkReachability Reachability::Current() { return State().load(); }

bool Reachability::IsOnline() { return Current() != NetworkReachability::NotReachable; }

void Reachability::Set(NetworkReachability value) {
    // Exchange stores the value and returns the old one in a single step, so setting the current
    // value again logs nothing.
    if (State().exchange(value) != value) {
        Log::Info("network reachability: " + std::string(Name(value)));
    }
}

void Reachability::Reset() { State().store(kDefault); }

std::string_view Reachability::Name(NetworkReachability value) {
    switch (value) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "NotReachable";
}

}  // namespace qv
