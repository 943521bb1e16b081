#pragma once
#include <string_view>

namespace qv {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// Whether the game believes it can reach the network. Nothing here probes the
/// network: the desktop program, `--offline`, tests and automation set the value,
/// and the web request service reads it before sending anything.
class Reachability {
public:
    static NetworkReachability Current();
    /// Anything but NotReachable.
    static bool IsOnline();
    static void Set(NetworkReachability value);
    /// The desktop default: ReachableViaLocalAreaNetwork.
    static void Reset();

    static std::string_view Name(NetworkReachability value);

    static constexpr NetworkReachability kDefault = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace qv
