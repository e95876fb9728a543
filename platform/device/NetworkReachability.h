#pragma once

#include <string_view>

namespace engine {

// The engine's three-valued network state.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// What the device reports about its network; set by tests and the host's scenario. Thread-safe.
class Network {
  public:
    static NetworkReachability Reachability();
    static bool IsReachable() { return Reachability() != NetworkReachability::NotReachable; }
    // Recorded (trace "device" "network") when it changes. Starts as reachable over Wi-Fi.
    static void SetReachability(NetworkReachability reachability);
    static void Reset();
};

// "none", "carrier", "wifi"; empty for another value.
std::string_view ToString(NetworkReachability reachability);

}  // namespace engine
