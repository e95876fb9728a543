#pragma once

#include <memory>

#include "app/Host.h"
#include "platform/backend/GameAdsStandIn.h"
#include "platform/http/HttpSimulator.h"
#include "platform/notifications/NotificationSimulator.h"

// The HTTP client and the local notifications the back-end SDK and the live-ops services talk to. With
// --backend the SDK talks to that address over the real client (and probes its "/generate_204" with the
// same trust as its post);
// otherwise the simulated client answers as the game-ads stand-in would.
void InstallSdkSimulators(const HostOptions& options);
void RemoveSdkSimulators();

// What the scenario scripts; empty while not installed (or, for the HTTP simulator, with --backend).
std::shared_ptr<engine::HttpSimulator> HttpSimulatorInUse();
std::shared_ptr<engine::NotificationSimulator> NotificationSimulatorInUse();
engine::GameAdsScript& BackendScript();
