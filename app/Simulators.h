#pragma once

#include "app/Host.h"

// Installs the settings and every SDK simulator the game talks to, before the first scene.
void InstallSimulators(const HostOptions& options);
// Drops them again when the host shuts down.
void RemoveSimulators();
