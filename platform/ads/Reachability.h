#pragma once

#include <functional>

#include "platform/device/NetworkReachability.h"

namespace engine::ads {

// Where a simulator learns whether the device is online: the engine's NetworkReachability as an int.
// Empty: the device's own network state (engine::Network), which the host's scenarios drive.
using ReachabilityProvider = std::function<int()>;

inline bool IsReachable(const ReachabilityProvider& provider) {
    if (!provider) return Network::IsReachable();
    return provider() != static_cast<int>(NetworkReachability::NotReachable);
}

}  // namespace engine::ads
