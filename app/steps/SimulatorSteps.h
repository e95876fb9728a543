#pragma once

// Registers the scenario verbs of the gun simulator: "gun", "mode", "feature", "reload",
// "expect-bullets" and "simulator-status" (see SimulatorSteps.cpp for the forms).
void AddSimulatorSteps();
