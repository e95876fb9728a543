#pragma once

#include "app/Host.h"

// The analytics, remote-config, attribution and social SDK simulators the live-ops services talk to.
// The remote-config source is the host's --remote-config when given, else the settings'.
void InstallLiveopsSimulators(const HostOptions& options);
void RemoveLiveopsSimulators();
