#pragma once

// Registers the scenario verbs "backend", which scripts the simulated back end and the connectivity
// probe, and "notifications", which scripts and lists the phone's local notifications (see
// SdkSteps.cpp for the forms).
void AddSdkSteps();
