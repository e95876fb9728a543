#pragma once

#include <string>

#include "liveops/EnumRemoteVarible.h"

// Typed reads of the remote variables the ad code uses. A variable read before the remote-variable
// service exists, or holding another kind than the one asked for, gives `fallback`; numbers are taken
// from either numeric kind.
namespace AdsRemote {

bool Bool(EnumRemoteVarible variable, bool fallback);
double Number(EnumRemoteVarible variable, double fallback);
std::string Text(EnumRemoteVarible variable);

}  // namespace AdsRemote
